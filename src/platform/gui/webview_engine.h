#pragma once

// What makes the banner's web views. The real browser engine lives in its own
// module (a Qt plugin in the program's folder) that implements this
// interface, so that the program links none of the engine's libraries and a
// start without a banner never maps them.

#include <QString>
#include <QUrl>
#include <QtPlugin>

class QWidget;

namespace platform {

class WebViewEngine {
public:
    virtual ~WebViewEngine() = default;
    // Makes the view as a child filling host; nullptr when no view can be made.
    virtual QWidget* createView(QWidget* host) = 0;
    // Loads url; from then on the view shows pages of url's origin only.
    virtual void load(QWidget* view, const QString& url) = 0;
};

// Whether url is a web page of origin's scheme, host and port (an http or
// https address; a port left out is the scheme's own).
inline bool sameWebOrigin(const QUrl& url, const QUrl& origin)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || !origin.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const int schemePort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == origin.scheme() && url.host() == origin.host() && url.port(schemePort) == origin.port(schemePort);
}

} // namespace platform

#define CorvaneWebViewEngine_iid "org.corvane.RingsCalculator.WebViewEngine/1.0"
Q_DECLARE_INTERFACE(platform::WebViewEngine, CorvaneWebViewEngine_iid)
