#include "webengine_view.h"

#include "webview.h"

#include <QCoreApplication>
#include <QUrl>
#include <unistd.h>
#include <QWebEngineView>

namespace platform {

namespace {

class BrowserEngine : public WebViewEngine {
public:
    QWidget* createView(QWidget* host) override { return new QWebEngineView(host); }
    void load(QWidget* view, const QString& url) override { static_cast<QWebEngineView*>(view)->load(QUrl(url)); }
};

} // namespace

void installWebEngine()
{
    // The engine refuses to start as root with its sandbox on; users are not root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine needs shared GL contexts, set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static BrowserEngine engine;
    setWebViewEngine(&engine);
}

} // namespace platform
