// Test main for widget tests: headless unless a display is asked for, no
// banner request unless a test asks for one, the program's own application
// object so that App() answers, and the design's font from the built folder
// (the test binary's own folder has none).
#include "sanitizer_defaults.h"
#include "shell/app.h"
#include "test_process.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestProcess process;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("CORVANE_BANNER_ORIGIN"))
        qputenv("CORVANE_BANNER_ORIGIN", "");
    ::testing::InitGoogleTest(&argc, argv);
    AppCorvaneRingsCalculator app(argc, argv);
    app.setCommandLine(QString());
    addFonts(QStringLiteral(CORVANE_BUILT_APP_DIR "/fonts/"));
    return RUN_ALL_TESTS();
}
