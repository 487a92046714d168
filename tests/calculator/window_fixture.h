/*
 * Puts the process-wide settings a window depends on into a known state before a test and restores
 * them after it, so that a test which changes them before calling open() does not affect the next.
 */
#pragma once

// Every window test: a fresh application folder with the pictures, recorded
// dialogs, no network and no banner unless the test asks for them.

#include "calculator/calculator_window.h"
#include "dialog_recorder.h"
#include "platform/gui/network.h"
#include "platform/gui/webview.h"
#include "qt_printers.h"
#include "shell/app.h"
#include "temp_app_folder.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.addPictures();
        qputenv("CORVANE_BANNER_ORIGIN", "");
        platform::forceConnected(false);
        platform::capHttpTimeout(std::nullopt);
        platform::recordedWebViewLoads().clear();
        App()->setCommandLine(QString());
    }

    void TearDown() override
    {
        // The window goes first, while the forced network state still holds and before the folder
        // and dialogs members are destroyed.
        window.reset();
        platform::forceConnected(std::nullopt);
        platform::capHttpTimeout(std::nullopt);
        qputenv("CORVANE_BANNER_ORIGIN", "");
        App()->setCommandLine(QString());
    }

    calculator::CorvaneRingsCalculator& open()
    {
        window = std::make_unique<calculator::CorvaneRingsCalculator>();
        // One pass over the events queued so far; it does not wait for later ones.
        QApplication::processEvents();
        return *window;
    }

    TempAppFolder folder;
    DialogRecorder dialogs;
    std::unique_ptr<calculator::CorvaneRingsCalculator> window;
};
