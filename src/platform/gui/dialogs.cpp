/*
 * Routes each modal question either to an installed DialogHandler or, when there is none, to the
 * Qt dialog. The choice is made anew at each call, so a handler takes effect from the next dialog
 * on.
 */
#include "platform/gui/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

DialogHandler*& installedHandler()
{
    static DialogHandler* handler = nullptr;
    return handler;
}

} // namespace

// Only the pointer is kept: the caller owns the handler and must uninstall it before destroying
// it.
void setDialogHandler(DialogHandler* handler) { installedHandler() = handler; }

QString programName() { return QStringLiteral("Corvane Rings Calculator"); }

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, programName(), text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    return box;
}

void MsgBox(const QString& text)
{
    if (auto* handler = installedHandler()) {
        handler->messageBox(text);
        return;
    }
    makeMessageBox(text)->exec();
}

std::optional<QString> SelectFolder()
{
    if (auto* handler = installedHandler())
        return handler->selectFolder();
    const QString folder = QFileDialog::getExistingDirectory(nullptr);
    // Qt reports a cancelled choice as an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    return QDir(folder).absolutePath();
}

std::unique_ptr<QPaintDevice> OpenPrinterDialog(const PrinterSetup& setup)
{
    if (auto* handler = installedHandler())
        return handler->openPrinterDialog(setup);
    // Screen resolution keeps one page unit one pixel of the drawn windows.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    // The dialog writes the user's choices into this printer, which is why the same object is
    // returned.
    QPrintDialog dialog(printer.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

} // namespace platform
