/*
 * Hosts a web view that a replaceable engine makes on the first LoadURL. WebViewHost asks the
 * installed engine, or the recorder when none is set, for a child view, keeps that engine beside
 * the view and sends later addresses to the same pair. ModuleEngine is one such engine and
 * forwards both calls to a plugin that it loads on demand.
 */
#include "platform/gui/webview.h"

#include "platform/core/files.h"
#include "platform_config.h"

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

ModuleEngine::ModuleEngine(const QString& modulePath) : m_path(modulePath) {}

WebViewEngine* ModuleEngine::module()
{
    // The flag is set before the attempt, so a failure is remembered too: later calls return
    // nullptr at once, without a second try or warning.
    if (m_tried)
        return m_module;
    m_tried = true;
    const QString path =
        m_path.isEmpty() ? nativePath(executableFolder() + QStringLiteral(CORVANE_WEBENGINE_MODULE)) : m_path;
    m_loader.setFileName(path);
    m_module = qobject_cast<WebViewEngine*>(m_loader.instance());
    if (!m_module) {
        m_error = path + QStringLiteral(": ")
                  + (m_loader.isLoaded() ? QStringLiteral("not a web view module") : m_loader.errorString());
        qWarning("The banner cannot be shown: %s", qUtf8Printable(m_error));
    }
    return m_module;
}

QWidget* ModuleEngine::createView(QWidget* host) { return module() ? m_module->createView(host) : nullptr; }

// Uses m_module without loading it, so createView must have returned a view first.
void ModuleEngine::load(QWidget* view, const QString& url) { m_module->load(view, url); }

WebViewHost::WebViewHost(QWidget* parent) : QWidget(parent) {}

bool WebViewHost::LoadURL(const QString& url)
{
    if (!m_view) {
        m_engine = installedEngine() ? installedEngine() : &recordingEngine();
        m_view = m_engine->createView(this);
        // m_view stays null after a failure, so the next LoadURL picks an engine and tries again.
        if (!m_view)
            return false;
        m_view->setGeometry(rect());
        m_view->show();
    }
    m_engine->load(m_view, url);
    return true;
}

void WebViewHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

} // namespace platform
