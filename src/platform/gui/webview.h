#pragma once

// The banner's web view. The host is a light widget; the browser engine's view
// is made only at the first LoadURL, so a start without a banner never loads
// the engine. Which engine makes the view is installed by the program (the
// browser-engine module); the default records the addresses and draws nothing
// (used by the tests).

#include "platform/gui/webview_engine.h"

#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform {

// Installs the engine used by every later first LoadURL; nullptr restores the recorder.
void setWebViewEngine(WebViewEngine* engine);

// Addresses loaded through the recording engine, in order.
QStringList& recordedWebViewLoads();

// The views of a browser-engine module, loaded at the first view and never
// unloaded. A module that is missing or does not load makes no view.
class ModuleEngine : public WebViewEngine {
public:
    // An empty path names the program's own module in the executable's folder.
    explicit ModuleEngine(const QString& modulePath = {});
    QWidget* createView(QWidget* host) override;
    void load(QWidget* view, const QString& url) override;
    // Why no view could be made; empty when the module loaded or was not needed yet.
    QString errorString() const { return m_error; }

private:
    WebViewEngine* module();

    QString m_path;
    QPluginLoader m_loader;
    bool m_tried = false;
    WebViewEngine* m_module = nullptr;
    QString m_error;
};

class WebViewHost : public QWidget {
    Q_OBJECT
public:
    explicit WebViewHost(QWidget* parent = nullptr);
    // False, with nothing shown, when the engine could make no view.
    bool LoadURL(const QString& url);
    bool engineStarted() const { return m_view != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_view = nullptr;
    WebViewEngine* m_engine = nullptr;
};

} // namespace platform
