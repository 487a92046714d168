#pragma once

// Every modal interaction of the program goes through here. In production the
// Qt dialogs answer; a test installs a DialogHandler that records and answers.

#include <QString>
#include <memory>
#include <optional>

class QMessageBox;
class QPaintDevice;

namespace platform {

// A page setup with the platform's default settings; nothing is ever set on it.
struct PrinterSetup {};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual void messageBox(const QString& text) = 0;
    // The chosen folder's absolute path text, or nothing when cancelled.
    virtual std::optional<QString> selectFolder() = 0;
    // The page to print on, or nothing when cancelled. Ending the painter on
    // the device and dropping it ends the print job.
    virtual std::unique_ptr<QPaintDevice> openPrinterDialog(const PrinterSetup& setup) = 0;
};

// Installs a handler for the dialogs; nullptr restores the Qt dialogs.
void setDialogHandler(DialogHandler* handler);

// The program's name, as its window title and its message boxes give it.
QString programName();

void MsgBox(const QString& text);
// The box that MsgBox shows: titled with the program's name, the text as
// plain text (a file name is never read as HTML), one OK button. Tests look
// at it without showing it.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text);
std::optional<QString> SelectFolder();
std::unique_ptr<QPaintDevice> OpenPrinterDialog(const PrinterSetup& setup);

} // namespace platform
