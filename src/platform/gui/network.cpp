/*
 * Answers whether the machine has a network and where a text first stands in a web page. httpFind
 * runs a local event loop in which arriving bytes are decoded and fed to a FirstPlace; a match,
 * the end of the reply or the timer ends the loop. The forced connection state and the time-out
 * cap live in function-local statics, which stay in force until they are set again.
 */
#include "platform/gui/network.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform_config.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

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

// Serves both as the reply's read buffer limit and as the largest single read.
constexpr qint64 kPieceBytes = 64 * 1024;

// The first place of a text in a page that arrives in pieces. Only the last
// characters that could still begin the text are kept between pieces.
class FirstPlace {
public:
    explicit FirstPlace(QString text) : m_text(std::move(text)) {}

    void feed(const QString& piece)
    {
        if (m_found)
            return;
        m_window += piece;
        if (const int at = InStr(m_window, m_text); at > 0) {
            // InStr counts from 1, so 1 is the page's start only if nothing was dropped before the
            // window. For the text "abc", the piece "xxab" leaves "ab" with 2 dropped; a following
            // "c" then matches at 1 but counts as Later.
            m_found = (m_dropped == 0 && at == 1) ? FoundAt::Start : FoundAt::Later;
            m_window.clear();
            return;
        }
        // One character less than the text is the longest beginning of a match that can still be
        // open.
        const qsizetype keep = std::max<qsizetype>(m_text.size() - 1, 0);
        if (m_window.size() > keep) {
            m_dropped += m_window.size() - keep;
            m_window = m_window.right(keep);
        }
    }

    std::optional<FoundAt> found() const { return m_found; }

private:
    QString m_text;
    QString m_window;
    qsizetype m_dropped = 0;
    std::optional<FoundAt> m_found;
};

} // namespace

bool isConnected()
{
    // A forced answer, true or false, skips the system query.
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

FoundAt httpFind(const QString& url, const QString& text, int timeoutSeconds)
{
    int timeoutMs = timeoutSeconds * 1000;
    // The cap can only shorten a time-out, never lengthen it.
    if (timeoutCap() && *timeoutCap() < timeoutMs)
        timeoutMs = *timeoutCap();

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // The banner's view shows pages of the banner origin only, so a redirect
    // elsewhere must not decide for a banner that would then stay blank.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    // Qt stops reading from the server while this much waits unread.
    reply->setReadBufferSize(kPieceBytes);

    TextStreamDecoder decoder;
    FirstPlace place(text);
    QEventLoop loop;
    const auto readPieces = [&] {
        while (!place.found() && reply->bytesAvailable() > 0)
            place.feed(decoder.decode(reply->read(kPieceBytes)));
        if (place.found())
            loop.quit();
    };
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readPieces);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A quit sent before exec() has no effect, so a reply already finished must not enter the
    // loop. User input is held back while it runs and delivered afterwards.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop may have ended with bytes still unread; they are searched too. Once a place is
    // found, further feeding changes nothing.
    readPieces();
    place.feed(decoder.finish());
    // abort() can emit finished again, so the connections are cut first.
    reply->disconnect();
    reply->abort();
    delete reply;
    return place.found().value_or(FoundAt::Nowhere);
}

QString bannerOrigin()
{
    // The variable wins over the built-in default whenever it is set, even to an empty value.
    if (qEnvironmentVariableIsSet("CORVANE_BANNER_ORIGIN"))
        return qEnvironmentVariable("CORVANE_BANNER_ORIGIN");
    return QStringLiteral(CORVANE_DEFAULT_BANNER_ORIGIN);
}

} // namespace platform
