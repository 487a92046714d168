#include "webengine_view.h"

#include "webview.h"

#include <QUrl>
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
    static BrowserEngine engine;
    setWebViewEngine(&engine);
}

} // namespace platform
