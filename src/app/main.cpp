#include "calculator/calculator_design.h"
#include "calculator/calculator_window.h"
#include "platform/gui/webview.h"
#include "shell/app.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    // The browser engine refuses to start as root with its sandbox on; users are not root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Banner views come from the browser-engine module, loaded at the first one.
    static platform::ModuleEngine browserEngine;
    platform::setWebViewEngine(&browserEngine);
    // The window's pictures are decoded while the fonts load.
    return runApplication(
        argc, argv, [] { CorvaneRingsCalculator(); }, calculator::readPicturesAhead);
}
