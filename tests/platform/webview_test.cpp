// The banner view's seam: which addresses the view may show, and the
// browser-engine module failing to load. No browser engine starts here.

#include "platform/core/files.h"
#include "platform/gui/webview.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

TEST(WebOrigin, OnlyPagesOfTheBannerOriginItself)
{
    const QUrl banner(QStringLiteral("http://banner.example:8080/proyectos/CorvaneRing/cabCorvaneRings.html"));
    const struct {
        const char* url;
        bool same;
    } cases[] = {
        {"http://banner.example:8080/proyectos/CorvaneRing/cabCorvaneRings.html", true},
        {"http://banner.example:8080/other/page.html?x=1#top", true},
        {"HTTP://BANNER.EXAMPLE:8080/", true},
        {"http://user:secret@banner.example:8080/", true},
        {"http://banner.example/", false}, // the scheme's own port, not 8080
        {"http://banner.example:8081/", false},
        {"https://banner.example:8080/", false},
        {"http://elsewhere.example:8080/", false},
        {"http://banner.example:8080@elsewhere.example/", false}, // the host is elsewhere.example
        {"http://banner.example.elsewhere.example:8080/", false},
        {"http://127.0.0.1:8080/", false},
        {"file:///etc/passwd", false},
        {"file://banner.example:8080/etc/passwd", false},
        {"data:text/html,<p>x</p>", false},
        {"javascript:alert(1)", false},
        {"about:blank", false},
        {"blob:http://banner.example:8080/1234", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::sameWebOrigin(QUrl(QString::fromLatin1(c.url)), banner), c.same) << c.url;

    // A port left out is the scheme's own, on either side.
    const QUrl plain(QStringLiteral("https://banner.example/page.html"));
    EXPECT_TRUE(platform::sameWebOrigin(QUrl(QStringLiteral("https://banner.example:443/")), plain));
    EXPECT_FALSE(platform::sameWebOrigin(QUrl(QStringLiteral("https://banner.example:80/")), plain));
    EXPECT_TRUE(platform::sameWebOrigin(QUrl(QStringLiteral("http://banner.example/")),
                                        QUrl(QStringLiteral("http://banner.example:80/"))));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Whatever keeps the module from loading, the host makes no view and says so.
TEST(BrowserEngineModule, AModuleThatDoesNotLoadMakesNoView)
{
    TempAppFolder folder;
    const QString garbage = folder.file(QStringLiteral("garbage.so"));
    ASSERT_NO_FATAL_FAILURE(writeBytes(garbage, QByteArray("\x7f"
                                                           "ELF not really",
                                                           16)));
    // A Qt plugin, but one of another kind: the platform plugin these tests run on.
    const QString otherPlugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
    ASSERT_TRUE(QFile::exists(otherPlugin)) << otherPlugin.toStdString();

    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", folder.file(QStringLiteral("plugins/nothing-here.so"))},
        {"not a library", garbage},
        {"another kind of plugin", otherPlugin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ModuleEngine engine(c.path);
        platform::setWebViewEngine(&engine);
        platform::recordedWebViewLoads().clear();
        platform::WebViewHost host;
        host.resize(779, 145);
        EXPECT_FALSE(host.LoadURL(QStringLiteral("http://127.0.0.1:1/page.html")));
        EXPECT_FALSE(host.engineStarted());
        EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
        EXPECT_FALSE(engine.errorString().isEmpty());
        // A second load tries no further.
        EXPECT_FALSE(host.LoadURL(QStringLiteral("http://127.0.0.1:1/page.html")));
        EXPECT_TRUE(platform::recordedWebViewLoads().isEmpty());
        platform::setWebViewEngine(nullptr);
    }
}

// The program's own module lives in the executable's folder, where the
// install must lay it out.
TEST(BrowserEngineModule, TheProgramsModuleIsLookedForInTheExecutablesFolder)
{
    TempAppFolder folder;
    const QString inPlace = folder.file(QStringLiteral("plugins/corvane-webengine.so"));
    ASSERT_NO_FATAL_FAILURE(writeBytes(inPlace, "not a library"));
    platform::ModuleEngine engine;
    platform::WebViewHost host;
    platform::setWebViewEngine(&engine);
    EXPECT_FALSE(host.LoadURL(QStringLiteral("http://127.0.0.1:1/page.html")));
    platform::setWebViewEngine(nullptr);
    EXPECT_TRUE(engine.errorString().contains(inPlace)) << engine.errorString().toStdString();
}

} // namespace
