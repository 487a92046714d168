// The banner through the real program: the browser engine comes from its own
// module, loaded only when a banner is due; a module that cannot be loaded
// leaves the header picture; the page shown is confined to itself.

#include "end_to_end.h"
#include "http_server.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace {

// The program asks for the banner only when it sees a network: an interface
// that is up, running, not loopback and has an address.
bool programSeesANetwork()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry && !connected; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool hasAddress =
            entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        connected = hasAddress && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return connected;
}

const std::string kBannerPath = "/proyectos/CorvaneRing/cabCorvaneRings.html";
// The marker after the first character, so the program takes the page; the
// body's colour shows on the screen where the engine has drawn the page.
const std::string kBannerPage = "<!DOCTYPE html><html><head><title>banner</title></head>"
                                "<body style=\"background:#ff00ff;margin:0\">"
                                "<!-- cabCorvaneRings.swf --></body></html>";
const QRect kHeaderArea(0, 0, 779, 145);

// The share of the area's pixels that show the page's magenta.
double magentaShare(const QImage& picture, const QRect& area)
{
    if (picture.isNull())
        return 0;
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    qsizetype magenta = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QRgb pixel = part.pixel(x, y);
            magenta += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
        }
    return double(magenta) / double(area.width() * area.height());
}

bool namesTheBrowserEngine(const std::string& userAgent) { return userAgent.find("QtWebEngine") != std::string::npos; }

TEST_F(EndToEnd, BannerFromALoopbackServerIsLoadedByTheRealBrowserEngine)
{
    if (!programSeesANetwork())
        GTEST_SKIP() << "no network interface besides loopback: the program would not ask for the banner";

    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    QImage plainStart;
    ASSERT_NO_FATAL_FAILURE(pictureOfAStart(*run, &plainStart));
    const QImage header = plainStart.copy(kHeaderArea);
    ASSERT_LT(magentaShare(header, header.rect()), 0.5) << "the header picture itself is magenta";

    HttpServer server(kBannerPath, kBannerPage);
    std::string serverError;
    ASSERT_TRUE(server.start(&serverError)) << serverError;
    run->setBannerOrigin(server.origin());
    ASSERT_NO_FATAL_FAILURE(start(*run));

    const auto pageRequests = [&] {
        std::vector<ServedRequest> forPage;
        for (const ServedRequest& request : server.requests())
            if (request.path == kBannerPath)
                forPage.push_back(request);
        return forPage;
    };
    EXPECT_TRUE(waitUntil([&] { return pageRequests().size() >= 2; }, 30000))
        << "the browser engine did not ask for the page";
    const std::vector<ServedRequest> requests = pageRequests();
    ASSERT_FALSE(requests.empty()) << "the program did not ask for the page";
    EXPECT_FALSE(namesTheBrowserEngine(requests[0].userAgent))
        << "the first request is not the program's own: " << requests[0].userAgent;
    if (requests.size() >= 2) {
        EXPECT_TRUE(namesTheBrowserEngine(requests[1].userAgent))
            << "the second request is not the browser engine's: " << requests[1].userAgent;
    }

    QImage shown;
    const bool drawn = waitUntil(
        [&] {
            shown = run->grabWindow();
            return magentaShare(shown, kHeaderArea) > 0.95;
        },
        30000);
    saveArtifact(shown, QStringLiteral("banner.png"));
    EXPECT_TRUE(drawn) << "the header area does not show the page: see " CORVANE_E2E_ARTIFACTS "/banner.png";
    EXPECT_NE(shown.copy(kHeaderArea), header) << "the header picture still shows";

    quitWithExitCodeZero(*run);
    EXPECT_FALSE(run->errorOutput().contains(QStringLiteral("Release of profile requested")))
        << run->errorOutput().toStdString();
}

// The files the process has mapped, as /proc/<pid>/maps names them.
QStringList mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList files;
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (const qsizetype slash = line.indexOf('/'); slash >= 0)
                files << QString::fromLocal8Bit(line.mid(slash));
    files.removeDuplicates();
    return files;
}

TEST_F(EndToEnd, AStartWithoutABannerMapsNoBrowserEngineAndNoOpenGL)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    ASSERT_NO_FATAL_FAILURE(start(*run));
    run->waitForPicture([](const QImage&) { return true; });
    const QStringList files = mappedFiles(run->processId());
    ASSERT_TRUE(files.contains(run->folder() + QStringLiteral("corvane-rings-calculator")))
        << files.join(u' ').toStdString();
    // The engine's libraries and module; an OpenGL context would bring Qt's
    // GLX integration and the driver's own libGLX_<vendor>.
    for (const char* part :
         {"libQt6WebEngine", "libQt6Quick", "libQt6Qml", "corvane-webengine", "qxcb-glx-integration", "libGLX_"})
        for (const QString& file : files)
            EXPECT_FALSE(file.contains(QLatin1String(part))) << file.toStdString();
    quitWithExitCodeZero(*run);
}

// The titles of the program's visible windows. The browser view makes the
// main window anew, so its id is not the one seen at start.
QStringList visibleWindowTitles(const AppRun& run)
{
    const XDisplay& x = run.display();
    QStringList titles;
    const QString ids = x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                   QString::number(run.processId())});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        titles << x.xdotool({QStringLiteral("getwindowname"), id});
    return titles;
}

// The module's place in a copy of the application folder.
QString moduleIn(const AppRun& run)
{
    return run.folder() + QDir(QStringLiteral(CORVANE_APP_DIR)).relativeFilePath(QStringLiteral(CORVANE_E2E_MODULE));
}

enum class BrokenModule { Missing, NotALibrary };

const char* brokenModuleName(BrokenModule broken)
{
    return broken == BrokenModule::Missing ? "Missing" : "NotALibrary";
}
void PrintTo(BrokenModule broken, std::ostream* out) { *out << brokenModuleName(broken); }

class BannerModule : public EndToEnd, public ::testing::WithParamInterface<BrokenModule> {};

TEST_P(BannerModule, ThatCannotBeLoadedLeavesTheHeaderPicture)
{
    if (!programSeesANetwork())
        GTEST_SKIP() << "no network interface besides loopback: the program would not ask for the banner";
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    QImage plainStart;
    ASSERT_NO_FATAL_FAILURE(pictureOfAStart(*run, &plainStart));
    const QImage header = plainStart.copy(kHeaderArea);

    ASSERT_TRUE(QFile::remove(moduleIn(*run))) << moduleIn(*run).toStdString();
    if (GetParam() == BrokenModule::NotALibrary)
        writeBytes(moduleIn(*run), "not a library");
    HttpServer server(kBannerPath, kBannerPage);
    std::string serverError;
    ASSERT_TRUE(server.start(&serverError)) << serverError;
    run->setBannerOrigin(server.origin());
    ASSERT_NO_FATAL_FAILURE(start(*run));
    EXPECT_TRUE(waitUntil([&] { return !server.requests().empty(); })) << "the program did not ask for the page";

    const QImage shown =
        run->waitForPicture([&](const QImage& picture) { return picture.copy(kHeaderArea) == header; });
    saveArtifact(shown, QStringLiteral("banner-module-") + QLatin1String(brokenModuleName(GetParam())) + ".png");
    EXPECT_EQ(shown.copy(kHeaderArea), header) << "the header picture does not show";
    EXPECT_EQ(visibleWindowTitles(*run), QStringList{run->title()});
    quitWithExitCodeZero(*run);
    EXPECT_TRUE(run->errorOutput().contains(QStringLiteral("The banner cannot be shown")))
        << run->errorOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Broken, BannerModule, ::testing::Values(BrokenModule::Missing, BrokenModule::NotALibrary),
                         [](const ::testing::TestParamInfo<BrokenModule>& info) {
                             return std::string(brokenModuleName(info.param));
                         });

// A hostile banner page, and what it must report (to its own server) while it
// stays the only thing the view shows. ELSEWHERE in a script stands for
// another server's origin, which must never be asked for anything.
struct Confinement {
    const char* name;
    const char* script;
    int button; // clicked on the banner once the page is ready, then a key is pressed; 0: no click
    std::vector<std::string> reports;
};

void PrintTo(const Confinement& c, std::ostream* out) { *out << c.name; }

const Confinement kConfinements[] = {
    {"NavigatesToAnotherHost", "location.href = ELSEWHERE + '/away'; later('still-here');", 0, {"still-here"}},
    {"OpensAWindowOnAnotherHost", "window.open(ELSEWHERE + '/away'); later('still-here');", 0, {"still-here"}},
    // /hop, on the banner's own server, redirects to ELSEWHERE.
    {"IsRedirectedToAnotherHost", "location.href = '/hop'; later('still-here');", 0, {"still-here"}},
    {"NavigatesToALocalFile", "location.href = 'file:///etc/hostname'; later('still-here');", 0, {"still-here"}},
    {"ReadsALocalFile",
     "fetch('file:///etc/hostname').then(() => report('read'), () => report('refused'));",
     0,
     {"refused"}},
    {"RaisesJavaScriptDialogs",
     "for (let i = 0; i < 50; ++i) alert(i); report('dialogs-' + confirm('ok?') + '-' + prompt('name?', 'x'));",
     0,
     {"dialogs-false-null"}},
    {"AsksForAContextMenu",
     "document.addEventListener('contextmenu', () => report('contextmenu'));",
     3,
     {"contextmenu", "key-x"}},
    {"OpensAFileChooser",
     "const input = document.createElement('input'); input.type = 'file';"
     " input.style = 'position:fixed;left:0;top:0;width:100%;height:100%;opacity:0.01';"
     " input.addEventListener('click', () => report('chooser')); document.body.appendChild(input);",
     1,
     {"chooser", "key-x"}},
};

std::string confinedPage(const Confinement& c, const std::string& elsewhere)
{
    std::string script = c.script;
    for (std::size_t at; (at = script.find("ELSEWHERE")) != std::string::npos;)
        script.replace(at, 9, "'" + elsewhere + "'");
    return "<!DOCTYPE html><html><head><title>banner</title></head>"
           "<body style=\"background:#ff00ff;margin:0\"><!-- cabCorvaneRings.swf --><script>"
           "function report(what) { fetch('/report?' + what); }"
           // Time enough for a navigation that went through to replace the page.
           "function later(what) { setTimeout(() => report(what), 1000); }"
           "document.addEventListener('keydown', event => report('key-' + event.key));"
           "document.addEventListener('mousedown', () => report('pressed'), {once: true});"
           + script + " report('ready');</script></body></html>";
}

class BannerConfinement : public EndToEnd, public ::testing::WithParamInterface<Confinement> {};

TEST_P(BannerConfinement, TheViewShowsTheBannerPageAndNothingElse)
{
    if (!programSeesANetwork())
        GTEST_SKIP() << "no network interface besides loopback: the program would not ask for the banner";
    const Confinement& c = GetParam();
    HttpServer elsewhere("/away", "<html><body style=\"background:#00ff00\">elsewhere</body></html>");
    std::string serverError;
    ASSERT_TRUE(elsewhere.start(&serverError)) << serverError;
    const std::string elsewhereOrigin = elsewhere.origin().toStdString();
    HttpServer server(kBannerPath, confinedPage(c, elsewhereOrigin));
    server.addRedirect("/hop", elsewhereOrigin + "/away");
    ASSERT_TRUE(server.start(&serverError)) << serverError;

    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    run->setBannerOrigin(server.origin());
    ASSERT_NO_FATAL_FAILURE(start(*run));
    const auto hasReport = [&](const std::string& what) {
        for (const ServedRequest& request : server.requests())
            if (request.path == "/report?" + what)
                return true;
        return false;
    };
    const auto reported = [&](const std::string& what) { return waitUntil([&] { return hasReport(what); }, 30000); };
    ASSERT_TRUE(reported("ready")) << "the page did not run";
    // The page's own doings start from the page as shown.
    QImage shown;
    const auto bannerShows = [&] {
        shown = run->grabWindow();
        return magentaShare(shown, kHeaderArea) > 0.95;
    };
    EXPECT_TRUE(waitUntil(bannerShows, 30000)) << "the banner page does not show";
    if (c.button) {
        // For a while after the page first shows, the view drops clicks: click
        // again until the page reports a press.
        const XDisplay& x = run->display();
        const QPoint centre = run->geometry().topLeft() + kHeaderArea.center();
        ASSERT_TRUE(waitUntil(
            [&] {
                x.xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                           QStringLiteral("click"), QString::number(c.button)});
                return waitUntil([&] { return hasReport("pressed"); }, 1000);
            },
            30000))
            << "the page saw no click";
        ASSERT_TRUE(reported(c.reports.front())) << "the page did not report " << c.reports.front();
        // A menu or dialog of the view would take this key from the page.
        x.xdotool({QStringLiteral("key"), QStringLiteral("x")});
    }
    for (const std::string& what : c.reports)
        EXPECT_TRUE(reported(what)) << "the page did not report " << what;

    EXPECT_EQ(visibleWindowTitles(*run), QStringList{run->title()}) << "the view opened a window of its own";
    EXPECT_TRUE(elsewhere.requests().empty()) << "the view asked another server for " << elsewhere.requests()[0].path;
    // Soon after the page first shows, the view's area is now and then white
    // for one look (about 50 ms) and then shows the page again. A page that
    // the view left for another does not come back, so looking again for a
    // few seconds tells the two apart.
    const bool stillShows = waitUntil(bannerShows, 5000);
    saveArtifact(shown, QStringLiteral("banner-") + QLatin1String(c.name) + ".png");
    EXPECT_TRUE(stillShows) << "the banner page no longer shows: see " CORVANE_E2E_ARTIFACTS "/banner-" << c.name
                            << ".png\n"
                            << run->errorOutput().toStdString();
    quitWithExitCodeZero(*run);
}

INSTANTIATE_TEST_SUITE_P(HostilePages, BannerConfinement, ::testing::ValuesIn(kConfinements),
                         [](const ::testing::TestParamInfo<Confinement>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
