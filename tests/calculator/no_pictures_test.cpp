// Its own process: the pictures are cached for the whole run, and the quit
// button's Quit stays in force.
#include "calculator/calculator_window.h"
#include "dialog_recorder.h"
#include "shell/app.h"
#include "temp_app_folder.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(CalculatorWithoutPictures, OpensCalculatesAndQuitsWithoutAMessage)
{
    TempAppFolder folder; // no Resources/ in it
    DialogRecorder dialogs;
    calculator::CorvaneRingsCalculator window;
    QApplication::processEvents();

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.imgCabecera()->image().isNull());
    EXPECT_TRUE(window.ImageWell3()->image().isNull());
    EXPECT_TRUE(window.BevelButton1()->iconPicture().isNull());
    EXPECT_TRUE(window.cmdRight1()->iconPicture().isNull());

    window.txtK1()->setText("49");
    window.txtK2()->setText("49");
    window.txtPachimetry2()->setText("500");
    window.cmdProcesar()->click();
    EXPECT_EQ(window.lblBestSurgicalDetalle()->caption(), "two segments: 160/15, 160/20");
    EXPECT_TRUE(window.imgOjo()->image().isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    window.BevelButton1()->click();
    EXPECT_TRUE(App()->quitting()) << "the quit button quits without its icon";
}

} // namespace
