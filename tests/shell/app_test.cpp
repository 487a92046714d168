/*
 * Checks the application object that all tests of the binary share, from its identity and versions
 * to its command line, icon and way of quitting. Because that object outlives each test, a test
 * that changes the versions or the command line puts them back before it ends. The quit test
 * cannot undo its change, so it has to stay last.
 */
#include "shell/app.h"

#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ApplicationObject, AppIsTheRegisteredApplication)
{
    ASSERT_NE(App(), nullptr);
    EXPECT_EQ(App(), QCoreApplication::instance());
    const QFileInfo executable(App()->ExecutableFile());
    EXPECT_TRUE(executable.isAbsolute());
    EXPECT_TRUE(executable.isFile());
}

TEST(ApplicationObject, VersionsComeFromTheBuildAndCanBeSet)
{
    AppCorvaneRingsCalculator& app = *App();
    // Kept both to compare with the project version and to restore the shared object at the end.
    const int built[] = {app.MajorVersion(), app.MinorVersion(), app.BugVersion(), app.NonReleaseVersion()};
    const QString text = QStringLiteral("%1.%2.%3.%4").arg(built[0]).arg(built[1]).arg(built[2]).arg(built[3]);
    EXPECT_EQ(text, QStringLiteral(CORVANE_PROJECT_VERSION));

    // Four different numbers, so two swapped parts would show.
    app.setVersions(2, 14, 0, 305);
    EXPECT_EQ(app.MajorVersion(), 2);
    EXPECT_EQ(app.MinorVersion(), 14);
    EXPECT_EQ(app.BugVersion(), 0);
    EXPECT_EQ(app.NonReleaseVersion(), 305);
    app.setVersions(built[0], built[1], built[2], built[3]);
}

TEST(ApplicationObject, CommandLineCanBeSetForTests)
{
    EXPECT_EQ(App()->CommandLine(), QString()) << "the test main starts every test with an empty command line";
    // The double space and the backslashes must come back unchanged, which shows that the text is
    // neither split nor tidied.
    App()->setCommandLine(QStringLiteral("-import  C:\\Exams\\00000012.INI"));
    EXPECT_EQ(App()->CommandLine(), QStringLiteral("-import  C:\\Exams\\00000012.INI"));
    App()->setCommandLine(QString());
    EXPECT_EQ(App()->CommandLine(), QString());
}

TEST(ApplicationObject, WindowsCarryTheProgramsIcon)
{
    const QIcon icon = QApplication::windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(48, 48)}));
    EXPECT_FALSE(icon.pixmap(QSize(48, 48)).isNull());
}

// Ends the event loop for good: no test after this one may run exec().
TEST(ApplicationObject, QuitAskedTwiceEndsTheLoopOnceWithCodeZero)
{
    int ticks = 0;
    // A zero timer fires only once exec() runs the loop, so all three requests arrive while the
    // loop is active.
    QTimer::singleShot(0, [&ticks] {
        ++ticks;
        App()->Quit(0);
        // The window's close event asks again on the way out.
        App()->Quit(0);
        // A later request with another code must not change the first one's.
        App()->Quit(3);
    });
    EXPECT_FALSE(App()->quitting());
    EXPECT_EQ(App()->exec(), 0);
    // One tick shows that the loop really ran the requests, rather than returning 0 without them.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(App()->quitting());
}
