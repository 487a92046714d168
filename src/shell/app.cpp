#include "shell/app.h"

#include "platform/core/files.h"
#include "platform/gui/font_configuration.h"
#include "version.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>

AppCorvaneRingsCalculator::AppCorvaneRingsCalculator(int& argc, char** argv)
    : QApplication(argc, argv),
      m_versions{CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_BUG, CORVANE_VERSION_NONRELEASE}
{
    QStringList args = arguments();
    if (!args.isEmpty())
        args.removeFirst();
    m_commandLine = args.join(u' ');

    // "System": one application-wide font at a fixed pixel size, so the
    // fixed label widths of the layouts hold on every desktop. The font comes
    // from the program's folder (see runApplication), whatever fonts the
    // machine has.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);

    // One size: the window system gets every size of the icon with the window,
    // decoded at start. The menu entry's larger icons are installed as files.
    setWindowIcon(QIcon(QStringLiteral(":/corvane/corvane-rings-calculator-48.png")));
    // Names the desktop entry, where the window system matches windows to it.
    setDesktopFileName(QStringLiteral("corvane-rings-calculator"));
}

void AppCorvaneRingsCalculator::setVersions(int major, int minor, int bug, int nonRelease)
{
    m_versions[0] = major;
    m_versions[1] = minor;
    m_versions[2] = bug;
    m_versions[3] = nonRelease;
}

QString AppCorvaneRingsCalculator::ExecutableFile() const { return applicationFilePath(); }

QString AppCorvaneRingsCalculator::CommandLine() const { return m_commandLine; }

void AppCorvaneRingsCalculator::setCommandLine(const QString& text) { m_commandLine = text; }

void AppCorvaneRingsCalculator::Quit(int code)
{
    if (m_quitting)
        return;
    m_quitting = true;
    exit(code);
}

void addFonts(const QString& folder)
{
    // By suffix rather than by a name filter, which would compile a pattern.
    const QDir fonts(folder);
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
            QFontDatabase::addApplicationFont(fonts.filePath(name));
}

AppCorvaneRingsCalculator* App() { return qobject_cast<AppCorvaneRingsCalculator*>(QCoreApplication::instance()); }

int runApplication(int& argc, char** argv, const std::function<void()>& makeDefaultView,
                   const std::function<void()>& startEarly)
{
    // The machine's font configuration is read while the window system is
    // reached; the fonts need it first.
    platform::FontConfigurationReader fontConfiguration;
    AppCorvaneRingsCalculator app(argc, argv);
    if (startEarly)
        startEarly();
    // Nothing before this line may use the font library: the reader's first
    // call must run alone (two first calls at once can crash it), so the
    // application object and startEarly make no font and measure no text.
    fontConfiguration.wait();
    addFonts(platform::applicationFolder() + QStringLiteral("fonts/"));
    app.Constructor();
    // The default window stays alive while open; closing it quits through Quit.
    app.setQuitOnLastWindowClosed(false);
    makeDefaultView();
    const int code = app.quitting() ? 0 : app.exec();
    // The windows go before the application object, the browser view among them.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            windows << widget;
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    return code;
}
