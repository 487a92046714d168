#pragma once

// Answers the program's dialogs in tests: records every message box text and
// gives scripted answers to the folder chooser and the print dialog.

#include "platform/gui/dialogs.h"

#include <QPaintDevice>
#include <QStringList>
#include <functional>

class DialogRecorder : public platform::DialogHandler {
public:
    DialogRecorder() { platform::setDialogHandler(this); }
    ~DialogRecorder() override { platform::setDialogHandler(nullptr); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void messageBox(const QString& text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }

    std::optional<QString> selectFolder() override
    {
        ++folderRequests;
        if (folderAnswers.isEmpty())
            return std::nullopt;
        const QString answer = folderAnswers.takeFirst();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }

    std::unique_ptr<QPaintDevice> openPrinterDialog(const platform::PrinterSetup&) override
    {
        ++printRequests;
        return printerAnswer ? printerAnswer() : nullptr;
    }

    QStringList messages;
    std::function<void(const QString&)> onMessage;
    // Answers of the folder chooser in order; a null text (or none left) cancels.
    QStringList folderAnswers;
    int folderRequests = 0;
    std::function<std::unique_ptr<QPaintDevice>()> printerAnswer;
    int printRequests = 0;
};
