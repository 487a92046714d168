// The baseline of the start-up benchmark: a bare Qt Widgets program with one
// window of the calculator's size, linked to Qt Widgets only.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(785, 740);
    window.show();
    return app.exec();
}
