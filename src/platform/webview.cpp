/*
 * Hosts a web view whose real work is done by an exchangeable engine. With no engine installed, a
 * recording one supplies a blank widget and appends each address to a shared list.
 */
#include "webview.h"

#include <QResizeEvent>

namespace platform {

namespace {

class RecordingEngine : public WebViewEngine {
public:
    QWidget* createView(QWidget* host) override { return new QWidget(host); }
    void load(QWidget*, const QString& url) override { recordedWebViewLoads().append(url); }
};

RecordingEngine& recordingEngine()
{
    static RecordingEngine engine;
    return engine;
}

WebViewEngine*& installedEngine()
{
    static WebViewEngine* engine = nullptr;
    return engine;
}

} // namespace

void setWebViewEngine(WebViewEngine* engine) { installedEngine() = engine; }

QStringList& recordedWebViewLoads()
{
    static QStringList loads;
    return loads;
}

WebViewHost::WebViewHost(QWidget* parent) : QWidget(parent) {}

void WebViewHost::LoadURL(const QString& url)
{
    if (!m_view) {
        // The engine is chosen at the first load and kept with its view, so installing another
        // later affects only hosts that have no view yet.
        m_engine = installedEngine() ? installedEngine() : &recordingEngine();
        m_view = m_engine->createView(this);
        m_view->setGeometry(rect());
        m_view->show();
    }
    m_engine->load(m_view, url);
}

void WebViewHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first load there is no view to resize.
    if (m_view)
        m_view->setGeometry(rect());
}

} // namespace platform
