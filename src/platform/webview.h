#pragma once

// The banner's web view. The host is a light widget; the browser engine's view
// is made only at the first LoadURL, so a start without a banner never starts
// the engine. Which engine makes the view is installed by the program; the
// default records the addresses and draws nothing (used by the tests).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform {

class WebViewEngine {
public:
    virtual ~WebViewEngine() = default;
    // Makes the view as a child filling host.
    virtual QWidget* createView(QWidget* host) = 0;
    virtual void load(QWidget* view, const QString& url) = 0;
};

// Installs the engine used by every later first LoadURL; nullptr restores the recorder.
void setWebViewEngine(WebViewEngine* engine);

// Addresses loaded through the recording engine, in order.
QStringList& recordedWebViewLoads();

class WebViewHost : public QWidget {
    Q_OBJECT
public:
    explicit WebViewHost(QWidget* parent = nullptr);
    void LoadURL(const QString& url);
    bool engineStarted() const { return m_view != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_view = nullptr;
    WebViewEngine* m_engine = nullptr;
};

} // namespace platform
