// Its own process: closing the window ends the application's event loop.
#include "calculator/calculator_window.h"
#include "dialog_recorder.h"
#include "report/preview.h"
#include "shell/app.h"
#include "temp_app_folder.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(CalculatorClose, TheCloseBoxEndsTheApplicationWithExitCodeZero)
{
    TempAppFolder folder;
    folder.addPictures();
    DialogRecorder dialogs;
    auto* window = CorvaneRingsCalculator();
    ::Preview()->hide(); // a hidden report window does not keep the application alive
    QTimer::singleShot(0, window, [window] { window->close(); });
    EXPECT_EQ(App()->exec(), 0);
    EXPECT_TRUE(App()->quitting());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
