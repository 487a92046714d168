#include "platform/gui/network.h"

#include "http_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

using platform::FoundAt;

namespace {

// The peak of this process's resident memory since the last reset, in KiB.
qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_ADDRESS_SANITIZER
#endif
#endif

#ifdef CORVANE_ADDRESS_SANITIZER
// Freed memory waits in the address sanitizer's quarantine (256 MiB unless
// set otherwise) before it is given out again.
constexpr qint64 kMemoryBoundKiB = (64 + 256) * 1024;
#else
constexpr qint64 kMemoryBoundKiB = 64 * 1024;
#endif

const QString kMarker = QStringLiteral("cabCorvaneRings.swf");
constexpr qint64 kForever = -1;
// Far more than the time any of these pages needs.
constexpr int kTimeoutMs = 60000;

struct StreamCase {
    const char* name;
    QByteArray head;
    qint64 fillerBytes;
    FoundAt found;
    // Sent a moment after the head, so that the two arrive as separate pieces.
    QByteArray afterAPause = {};
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class EndlessPages : public ::testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override { platform::capHttpTimeout(kTimeoutMs); }
    void TearDown() override { platform::capHttpTimeout(std::nullopt); }
};

TEST_P(EndlessPages, AreReadOnlyUntilTheMarkerIsPlacedAndInBoundedMemory)
{
    const StreamCase& c = GetParam();
    HttpServer server;
    server.addStreamingPage("/page.html", c.head.toStdString(), c.fillerBytes, c.afterAPause.toStdString());
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    ASSERT_TRUE(resetPeakMemory());
    const qint64 before = peakMemoryKiB();

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(platform::httpFind(server.origin() + "/page.html", kMarker, 80), c.found);
    EXPECT_LT(clock.elapsed(), kTimeoutMs) << "the page was read to the time-out";
    EXPECT_LT(peakMemoryKiB() - before, kMemoryBoundKiB) << "after " << server.fillerSent() << " bytes of filler";
}

const QByteArray kMegabyteOfText = QByteArray("<p>text</p>\n").repeated(1 << 17);

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessPages,
    ::testing::Values(
        StreamCase{"MarkerAfterTheFirstCharacter", "<embed src=\"cabCorvaneRings.swf\">", kForever, FoundAt::Later},
        StreamCase{"MarkerAtTheStart", "CABCORVANERINGS.SWF", kForever, FoundAt::Start},
        // Cut before its last character, the hardest place: all the rest must be kept.
        StreamCase{"MarkerCutAcrossTwoPieces", "<embed src=\"cabCorvaneRings.sw", kForever, FoundAt::Later, "f\">"},
        StreamCase{"MarkerAtTheStartCutAcrossTwoPieces", "CABCORVANERINGS.SW", kForever, FoundAt::Start, "F"},
        StreamCase{"MarkerAfterAMegabyte", kMegabyteOfText + "cabCorvaneRings.swf", kForever, FoundAt::Later},
        StreamCase{"NoMarkerInAQuarterGigabyte", "<html>", qint64(256) << 20, FoundAt::Nowhere}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A redirect is followed only within the origin asked: the banner shows only
// what its own server serves, as the banner's view does.
TEST(PlatformNetwork, FollowsARedirectOnlyWithinTheOriginAsked)
{
    const std::string page = "xcabCorvaneRings.swf";
    HttpServer elsewhere("/banner.html", page);
    std::string error;
    ASSERT_TRUE(elsewhere.start(&error)) << error;

    HttpServer banner("/moved.html", page);
    banner.addRedirect("/here.html", "/moved.html");
    banner.addRedirect("/away.html", elsewhere.origin().toStdString() + "/banner.html");
    ASSERT_TRUE(banner.start(&error)) << error;

    EXPECT_EQ(platform::httpFind(banner.origin() + QStringLiteral("/here.html"), kMarker, 60), FoundAt::Later);
    EXPECT_EQ(platform::httpFind(banner.origin() + QStringLiteral("/away.html"), kMarker, 60), FoundAt::Nowhere);
    EXPECT_TRUE(elsewhere.requests().empty()) << "the other origin was asked";
}
