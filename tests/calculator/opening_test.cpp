/*
 * Checks the window as it stands right after opening: title, cone types, focus, and a header that
 * is either a fixed picture or a web banner. To decide, the window fetches a page and looks for a
 * marker in its text. The banner tests steer this before open() with a forced connection state, an
 * origin in an environment variable and a local HttpServer. expectHeader then checks that the
 * picture and the web view both fit the outcome.
 */
#include "window_fixture.h"

#include "http_server.h"
#include "shell/pictures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace {

class OpeningTest : public WindowTest {};

TEST_F(OpeningTest, TitleCarriesTheFourVersionNumbers)
{
    const struct {
        int major, minor, bug, nonRelease;
        const char* title;
    } cases[] = {
        {2, 1, 0, 5, "Corvane Rings Calculator v. 2.1.0.5"},
        {0, 0, 0, 0, "Corvane Rings Calculator v. 0.0.0.0"},
        {10, 20, 300, 4000, "Corvane Rings Calculator v. 10.20.300.4000"},
    };
    for (const auto& c : cases) {
        App()->setVersions(c.major, c.minor, c.bug, c.nonRelease);
        EXPECT_EQ(open().windowTitle(), QString::fromLatin1(c.title));
    }
    // The App object outlives this test, so it leaves a fixed set of versions behind for the ones
    // that follow.
    App()->setVersions(1, 0, 0, 0);
}

TEST_F(OpeningTest, ConeTypesFocusAndEyeChoice)
{
    auto& w = open();
    ASSERT_EQ(w.CmbBowties()->count(), 3);
    EXPECT_EQ(w.CmbBowties()->itemText(0), "OVAL CONES");
    EXPECT_EQ(w.CmbBowties()->itemText(1), "PELLUCID MARGINAL DEGENERATION");
    EXPECT_EQ(w.CmbBowties()->itemText(2), "NIPPLE CONES");
    EXPECT_EQ(w.CmbBowties()->currentIndex(), 0);
    EXPECT_EQ(w.CmbBowties()->currentText(), "OVAL CONES");
    w.activateWindow();
    EXPECT_EQ(w.focusWidget(), w.txtName());
    EXPECT_EQ(w.flgSelect(), 0);
    EXPECT_EQ(w.TabP()->value(), 0);
    EXPECT_EQ(w.cmdRight1()->iconPicture().cacheKey(), eyeRight().cacheKey());
    EXPECT_EQ(w.cmdLeft1()->iconPicture().cacheKey(), eyeLeft().cacheKey());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(OpeningTest, AccessorGivesTheOneInstance)
{
    // The first call makes and shows the window; the second must give the same pointer. Since
    // open() is not used, the test deletes the window itself.
    auto* first = CorvaneRingsCalculator();
    EXPECT_EQ(CorvaneRingsCalculator(), first);
    EXPECT_TRUE(first->isVisible());
    delete first;
}

const char kBannerPath[] = "/proyectos/CorvaneRing/cabCorvaneRings.html";

// Both header controls end at the window's corner with exactly one visible.
void expectHeader(calculator::CorvaneRingsCalculator& w, bool banner)
{
    EXPECT_EQ(w.imgCabecera()->pos(), QPoint(0, 0));
    EXPECT_EQ(w.HTMLViewer1()->pos(), QPoint(0, 0));
    EXPECT_EQ(w.imgCabecera()->isVisible(), !banner);
    EXPECT_EQ(w.HTMLViewer1()->isVisible(), banner);
    EXPECT_EQ(w.HTMLViewer1()->engineStarted(), banner);
}

TEST_F(OpeningTest, BannerOnlyWhenThePageNamesTheMarkerAfterItsFirstCharacter)
{
    // The marker counts from index 1 on: "xcabCorvaneRings.swf" has it there and gives the banner,
    // while "cabCorvaneRings.swf is first" has it at index 0 and does not. Capitals make no
    // difference.
    const struct {
        const char* body;
        bool banner;
    } cases[] = {
        {"<embed src=\"cabCorvaneRings.swf\">", true},
        {"xcabCorvaneRings.swf", true},
        {"<p>CABCORVANERINGS.SWF</p>", true},
        {"cabCorvaneRings.swf is first", false},
        {"<p>nothing here</p>", false},
        {"", false},
    };
    platform::forceConnected(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HttpServer server(kBannerPath, c.body);
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        qputenv("CORVANE_BANNER_ORIGIN", server.origin().toLatin1());
        platform::recordedWebViewLoads().clear();
        auto& w = open();
        const std::vector<ServedRequest> requests = server.requests();
        // The page is asked for once, banner or not. ASSERT also guards the access to requests[0]
        // below.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, kBannerPath);
        expectHeader(w, c.banner);
        if (c.banner)
            EXPECT_EQ(platform::recordedWebViewLoads(), QStringList{server.origin() + kBannerPath});
        else
            EXPECT_TRUE(platform::recordedWebViewLoads().isEmpty());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(OpeningTest, FailedOrSilentServerGivesTheHeaderPicture)
{
    platform::forceConnected(true);
    // A refused connection fails by itself, whereas the silent server below gives no answer, so
    // the time limit has to end the wait.
    qputenv("CORVANE_BANNER_ORIGIN", HttpServer::refusingOrigin().toLatin1());
    expectHeader(open(), false);

    HttpServer silent;
    silent.addSilentPage(kBannerPath);
    std::string error;
    ASSERT_TRUE(silent.start(&error)) << error;
    qputenv("CORVANE_BANNER_ORIGIN", silent.origin().toLatin1());
    platform::capHttpTimeout(300);
    QElapsedTimer clock;
    clock.start();
    expectHeader(open(), false);
    EXPECT_LT(clock.elapsed(), 5000);
    // The server's thread records the request in its own time, which may come
    // after the program gave up waiting for the answer.
    QDeadlineTimer recorded(5000);
    while (silent.requests().empty() && !recorded.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(silent.requests().size(), 1u);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(OpeningTest, NotConnectedSendsNoRequest)
{
    // This page would bring the banner if it were fetched, so the header picture shows that the
    // connection state decided.
    HttpServer server(kBannerPath, "xcabCorvaneRings.swf");
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    qputenv("CORVANE_BANNER_ORIGIN", server.origin().toLatin1());
    platform::forceConnected(false);
    auto& w = open();
    // Lets queued events run, so that a request put off during opening would be caught too.
    QApplication::processEvents();
    EXPECT_TRUE(server.requests().empty());
    expectHeader(w, false);
}

// A browser-engine module that is missing (as in this fresh application
// folder) leaves the header picture, and the rest of the opening runs as ever.
TEST_F(OpeningTest, BannerWithoutItsBrowserEngineModuleKeepsTheHeaderPicture)
{
    platform::forceConnected(true);
    HttpServer server(kBannerPath, "<embed src=\"cabCorvaneRings.swf\">");
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    qputenv("CORVANE_BANNER_ORIGIN", server.origin().toLatin1());
    platform::ModuleEngine programsOwn;
    platform::setWebViewEngine(&programsOwn);
    auto& w = open();
    // Taken out before programsOwn goes out of scope, or the setting would be left pointing to a
    // dead object.
    platform::setWebViewEngine(nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
    expectHeader(w, false);
    EXPECT_FALSE(programsOwn.errorString().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The folder caption and config.ini come from the same opening, so they show that the failed
    // banner did not cut it short.
    EXPECT_EQ(w.lblDirectorio()->text(), folder.path() + "data_exchange");
    EXPECT_TRUE(QFile::exists(folder.file("config.ini")));
}

} // namespace
