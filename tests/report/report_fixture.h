#pragma once

// Every report test: a fresh application folder with the pictures, recorded
// dialogs, and no report window before or after it.

#include "dialog_recorder.h"
#include "qt_printers.h"
#include "report/preview.h"
#include "temp_app_folder.h"

#include <QApplication>
#include <QList>
#include <gtest/gtest.h>

class ReportTest : public ::testing::Test {
protected:
    ReportTest()
    {
        folder.addPictures();
        deleteReportWindows();
    }
    ~ReportTest() override { deleteReportWindows(); }

    // The report windows that exist, closed ones already gone.
    static QList<report::Preview*> reportWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<report::Preview*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<report::Preview*>(widget))
                windows << preview;
        return windows;
    }

    static void deleteReportWindows() { qDeleteAll(reportWindows()); }

    TempAppFolder folder;
    DialogRecorder dialogs;
};
