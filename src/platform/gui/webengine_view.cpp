// The browser-engine module: a Qt plugin that makes the banner's web views.
// Only this module links the engine; the program loads it at the first banner.

#include "platform/gui/webview_engine.h"

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace QtWebEngineCore {
// The engine's own set-up of the shared OpenGL context its views need. A
// program that links the engine runs it as its application object is made;
// loaded later, the module runs it before its first view.
Q_DECL_IMPORT void initialize();
} // namespace QtWebEngineCore

namespace {

// The banner page and nothing else: no navigation of the view away from the
// page's origin (redirects included), no JavaScript dialogs, no file chooser.
// Frames inside the page are the page's own business.
class BannerPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    void setOrigin(const QUrl& origin) { m_origin = origin; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || platform::sameWebOrigin(url, m_origin);
    }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    QUrl m_origin;
};

class BrowserEngine : public QObject, public platform::WebViewEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CorvaneWebViewEngine_iid)
    Q_INTERFACES(platform::WebViewEngine)

public:
    QWidget* createView(QWidget* host) override
    {
        QtWebEngineCore::initialize(); // once: it returns at once when the context exists
        auto* view = new QWebEngineView(host);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        // A child of the view, so it goes before the engine's profile does.
        view->setPage(new BannerPage(view));
        return view;
    }

    void load(QWidget* view, const QString& url) override
    {
        auto* webView = static_cast<QWebEngineView*>(view);
        static_cast<BannerPage*>(webView->page())->setOrigin(QUrl(url));
        webView->load(QUrl(url));
    }
};

} // namespace

#include "webengine_view.moc"
