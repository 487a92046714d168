/*
 * Hands runApplication a callback that calls CorvaneRingsCalculator(), after installing the web
 * engine in builds that have it.
 */
#include "app.h"
#include "calculator_window.h"

#ifdef CORVANE_HAVE_WEBENGINE
#include "webengine_view.h"
#endif

int main(int argc, char** argv)
{
#ifdef CORVANE_HAVE_WEBENGINE
    platform::installWebEngine();
#endif
    return runApplication(argc, argv, [] { CorvaneRingsCalculator(); });
}
