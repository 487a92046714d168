/*
 * Answers whether the machine has a usable network interface and fetches pages with a blocking
 * GET. The fetch runs a local event loop that either the reply or a timer ends, then decodes
 * whatever bytes have come in. Two process-wide optional values can override the connection answer
 * and shorten the time-out.
 */
#include "network.h"

#include "platform_config.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "files.h"

namespace platform {

namespace {

std::optional<bool>& forcedConnected()
{
    static std::optional<bool> value;
    return value;
}

std::optional<int>& timeoutCap()
{
    static std::optional<int> value;
    return value;
}

} // namespace

bool isConnected()
{
    // This tests whether a value is present, not whether it is true: a forced false is an answer
    // too.
    if (forcedConnected())
        return *forcedConnected();
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void forceConnected(std::optional<bool> connected) { forcedConnected() = connected; }

void capHttpTimeout(std::optional<int> milliseconds) { timeoutCap() = milliseconds; }

QString httpGet(const QString& url, int timeoutSeconds)
{
    int timeoutMs = timeoutSeconds * 1000;
    // The cap can only shorten the wait: with 5 seconds asked, a cap of 200 gives 200 ms and a cap
    // of 10000 leaves 5000 ms.
    if (timeoutCap() && *timeoutCap() < timeoutMs)
        timeoutMs = *timeoutCap();

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QByteArray received;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { received += reply->readAll(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that is already finished would not end a loop started afterwards, which would then
    // run until the timer fires.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    received += reply->readAll();
    // Disconnecting comes first because abort can emit finished, and the connected slots use local
    // objects of this function.
    reply->disconnect();
    reply->abort();
    delete reply;
    return decodeText(received);
}

QString bannerOrigin()
{
    // A variable that is set but empty still wins over the built-in default, which is how banner
    // requests can be switched off.
    if (qEnvironmentVariableIsSet("CORVANE_BANNER_ORIGIN"))
        return qEnvironmentVariable("CORVANE_BANNER_ORIGIN");
    return QStringLiteral(CORVANE_DEFAULT_BANNER_ORIGIN);
}

} // namespace platform
