// The installed program as the person who installs it meets it: the build
// installed with `cmake --install` into a fresh folder, then started there on
// its own X server, by its own path and by its name on PATH.

#include "end_to_end.h"
#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("corvane-rings-calculator");
const QString kFolder = QStringLiteral("opt/corvane-rings-calculator");
const QString kTitlePrefix = QStringLiteral("Corvane Rings Calculator v. ");

// Every file below the folder (links included), as sorted paths relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The value of a key of a desktop entry file, as its line gives it.
QString desktopValue(const QString& file, const QString& key)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

QString run(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    const bool finished = process.waitForStarted(10000) && process.waitForFinished(120000);
    *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

class Installed : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_root.isValid());
        int exitCode = -1;
        const QString output =
            run(QStringLiteral(CORVANE_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(CORVANE_BUILD_DIR), QStringLiteral("--prefix"), root()},
                &exitCode);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
    }

    // The tree's root and the program folder in it, as absolute paths ending in "/".
    QString root() const { return QFileInfo(m_root.path()).canonicalFilePath() + u'/'; }
    QString folder() const { return root() + kFolder + u'/'; }

    // Starts the program on the test's display from the scratch folder, and
    // waits until its main window shows with the title the opening gives it.
    void start(QProcess& app, const QString& program, const QStringList& args, const QString& path)
    {
        QProcessEnvironment env = s_display->environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("CORVANE_BANNER_ORIGIN"), QString());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("PATH"), path);
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(m_scratch.path());
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(program, args);
        ASSERT_TRUE(app.waitForStarted(20000)) << app.errorString().toStdString();
        const QString pid = QString::number(app.processId());
        const bool shown = waitUntil(
            [&] {
                const QStringList ids = s_display
                                            ->xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--pid"), pid})
                                            .split(u'\n', Qt::SkipEmptyParts);
                for (const QString& id : ids)
                    if (s_display->xdotool({QStringLiteral("getwindowname"), id}).startsWith(kTitlePrefix))
                        return true;
                return false;
            },
            45000);
        ASSERT_TRUE(shown) << "no main window appeared; the program wrote: "
                           << QString::fromUtf8(app.readAllStandardError()).toStdString();
    }

    QTemporaryDir m_root;
    QTemporaryDir m_scratch;
    QTemporaryDir m_runtime;
};

TEST_F(Installed, TheTreeHoldsTheBuiltProgramFolderStrippedWithItsMenuEntryAndCommand)
{
    QStringList built = filesBelow(QStringLiteral(CORVANE_APP_DIR));
    // Less what a run of the build's own program leaves there.
    built.removeIf([](const QString& file) {
        return file == QStringLiteral("config.ini") || file.startsWith(QStringLiteral("data_exchange/"));
    });
    EXPECT_EQ(filesBelow(folder()), built);

    const QString program = folder() + kProgram;
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    int exitCode = -1;
    const QString sections =
        run(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), program}, &exitCode);
    ASSERT_EQ(exitCode, 0) << sections.toStdString();
    EXPECT_FALSE(sections.contains(QStringLiteral(".symtab")) || sections.contains(QStringLiteral(".debug_")))
        << "the installed program is not stripped";

    const QFileInfo command(root() + QStringLiteral("usr/bin/") + kProgram);
    EXPECT_TRUE(command.isSymLink());
    EXPECT_EQ(command.canonicalFilePath(), program) << "the command on PATH is not the installed program";

    const QString entry = root() + QStringLiteral("usr/share/applications/") + kProgram + QStringLiteral(".desktop");
    if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        const QString complaints = run(QStringLiteral("desktop-file-validate"), {entry}, &exitCode);
        EXPECT_EQ(exitCode, 0) << complaints.toStdString();
        EXPECT_EQ(complaints, QString());
    } else {
        ADD_FAILURE() << "desktop-file-validate is not installed (desktop-file-utils)";
    }
    // The menu runs the program of the tree as it will lie at the root.
    EXPECT_EQ(desktopValue(entry, QStringLiteral("Exec")), u'/' + kFolder + u'/' + kProgram);
    const QString icon = desktopValue(entry, QStringLiteral("Icon"));
    ASSERT_FALSE(icon.isEmpty());
    for (const char* size : {"48x48", "256x256"}) {
        const QString file = root() + QStringLiteral("usr/share/icons/hicolor/") + QLatin1String(size)
                             + QStringLiteral("/apps/") + icon + QStringLiteral(".png");
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
}

enum class Road { OwnPath, NameOnPath };

const char* roadName(Road road) { return road == Road::OwnPath ? "OwnPath" : "NameOnPath"; }
void PrintTo(Road road, std::ostream* out) { *out << roadName(road); }

class InstalledStart : public Installed, public ::testing::WithParamInterface<Road> {};

TEST_P(InstalledStart, MakesItsSettingsAndExchangeFolderInTheProgramFolder)
{
    const QString systemPath = qEnvironmentVariable("PATH");
    QProcess app;
    if (GetParam() == Road::OwnPath) {
        ASSERT_NO_FATAL_FAILURE(start(app, folder() + kProgram, {}, systemPath));
    } else {
        // As a launcher or the topographer's software runs it: by name, through
        // the link on PATH.
        ASSERT_NO_FATAL_FAILURE(
            start(app, QStringLiteral("/usr/bin/env"), {kProgram}, root() + QStringLiteral("usr/bin:") + systemPath));
    }

    const QString settings = folder() + QStringLiteral("config.ini");
    const std::string expected = "\r\n[DIRECTORIES]\r\nimpexp=" + folder().toStdString() + "data_exchange\r\n";
    waitUntil([&] { return readBytes(settings) == expected; });
    EXPECT_EQ(readBytes(settings), expected);
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("data_exchange/Corvane")).isDir());
    EXPECT_EQ(
        QDir(root() + QStringLiteral("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList{kProgram})
        << "the program wrote beside the link";
    EXPECT_EQ(QDir(m_scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the program wrote into its working folder";

    app.terminate();
    EXPECT_TRUE(app.waitForFinished(20000));
}

INSTANTIATE_TEST_SUITE_P(Roads, InstalledStart, ::testing::Values(Road::OwnPath, Road::NameOnPath),
                         [](const ::testing::TestParamInfo<Road>& info) { return roadName(info.param); });

} // namespace

namespace {

// The package's folders as a clinic uses them: its maintainer script run on
// the installed tree, after a fresh install and after an upgrade from 1.0.0.0,
// whose folders were open to every account; then the topographer's account,
// two members of the group and a user outside it, each a process of its own
// user and groups.
enum class Install { Fresh, UpgradeFrom1000 };

const char* installName(Install install) { return install == Install::Fresh ? "Fresh" : "UpgradeFrom1000"; }
void PrintTo(Install install, std::ostream* out) { *out << installName(install); }

// Users of no account of the machine: a process of its own uid and gids is all it takes.
constexpr uid_t kTopographer = 60010;
constexpr uid_t kSurgeonA = 60011;
constexpr uid_t kSurgeonB = 60012;
constexpr uid_t kOutsider = 60013;

const QByteArray kExam = "[Patient]\r\nSurname=Ana Ruiz\r\nEye=OD\r\n[Topography]\r\nAsph Q 4.5mm=0.3\r\n"
                         "Pachy Steepest Half Meridian 5.0mm zone=523\r\nPachy Min 5.0mm zone=450\r\n"
                         "SimK flat d=43.5\r\nSimK steep d=45.25\r\nSimK flat ax=10\r\nSimK steep ax=100\r\n";
// The same patient measured again: another recommendation.
const QByteArray kExamAgain = "[Patient]\r\nSurname=Ana Ruiz\r\nEye=OD\r\n[Topography]\r\nAsph Q 4.5mm=-0.5\r\n"
                              "Pachy Steepest Half Meridian 5.0mm zone=480\r\nPachy Min 5.0mm zone=470\r\n"
                              "SimK flat d=44\r\nSimK steep d=46\r\nSimK flat ax=30\r\nSimK steep ax=120\r\n";

class GroupInstall : public Installed, public ::testing::WithParamInterface<Install> {
protected:
    void SetUp() override
    {
        Installed::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (geteuid() != 0)
            GTEST_SKIP() << "only root runs the package's maintainer script and starts programs as other users";
        // Every user reaches the tree's root, as every user reaches /.
        ASSERT_EQ(::chmod(QFile::encodeName(m_root.path()).constData(), 0755), 0);
    }

    QString exchange() const { return folder() + QStringLiteral("data_exchange/"); }

    // The package's configure step on this tree, as dpkg runs it in another root.
    void configure(const QString& oldVersion)
    {
        QStringList args = {QStringLiteral("DPKG_ROOT=") + root().chopped(1), QStringLiteral("sh"),
                            QStringLiteral(CORVANE_BUILD_DIR "/packaging/postinst"), QStringLiteral("configure")};
        if (!oldVersion.isEmpty())
            args << oldVersion;
        int exitCode = -1;
        const QString output = run(QStringLiteral("env"), args, &exitCode);
        ASSERT_EQ(exitCode, 0) << output.toStdString();
        EXPECT_EQ(output, QString()) << "the configure step complained";
        bool ok = false;
        m_group = run(QStringLiteral("getent"), {QStringLiteral("group"), QStringLiteral("corvane")}, &exitCode)
                      .section(u':', 2, 2)
                      .toUInt(&ok);
        ASSERT_TRUE(ok && exitCode == 0) << "no group corvane";
    }

    // Runs a shell command as the user, with the group corvane or with none.
    int runAs(uid_t user, bool inGroup, const QString& command)
    {
        int exitCode = -1;
        run(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=") + QString::number(user), QStringLiteral("--regid=") + QString::number(user),
             inGroup ? QStringLiteral("--groups=") + QString::number(m_group) : QStringLiteral("--clear-groups"),
             QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), command},
            &exitCode);
        return exitCode;
    }

    // The topographer's software leaves an exam, with a umask that closes it to everyone else.
    void dropExam(const QByteArray& exam)
    {
        QTemporaryDir source;
        ASSERT_EQ(::chmod(QFile::encodeName(source.path()).constData(), 0755), 0);
        writeBytes(source.path() + QStringLiteral("/exam"), exam);
        ASSERT_EQ(runAs(kTopographer, true,
                        QStringLiteral("umask 077 && cat '%1/exam' > '%2'")
                            .arg(source.path(), exchange() + QStringLiteral("00000012.INI"))),
                  0);
    }

    // A surgeon imports the exam and calculates it; gives the result file then.
    std::string calculateAs(uid_t surgeon)
    {
        AppRun app(*s_display);
        app.useApplicationFolder(folder());
        app.runAs(surgeon, surgeon, {m_group});
        [&] {
            ASSERT_NO_FATAL_FAILURE(EndToEnd::start(app));
            ASSERT_NO_FATAL_FAILURE(importExam(app));
            QImage resultPage;
            ASSERT_NO_FATAL_FAILURE(nextAndCalculate(app, &resultPage));
            quitWithExitCodeZero(app);
        }();
        return readBytes(exchange() + QStringLiteral("Corvane/00000012.INI"));
    }

    gid_t m_group = 0;
};

TEST_P(GroupInstall, OnlyTheGroupReachesExamsAndResults)
{
    // A 1.0.0.0 install, as its configure step left it, holding an exam and a result.
    struct stat before[2]{};
    const QString oldExam = exchange() + QStringLiteral("00000011.INI");
    const QString oldResult = exchange() + QStringLiteral("Corvane/00000011.INI");
    if (GetParam() == Install::UpgradeFrom1000) {
        int exitCode = -1;
        run(QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("getent group corvane >/dev/null || addgroup --system --quiet corvane")},
            &exitCode);
        ASSERT_EQ(exitCode, 0);
        ASSERT_TRUE(QDir().mkpath(exchange() + QStringLiteral("Corvane")));
        for (const QString& dir : {exchange(), exchange() + QStringLiteral("Corvane")}) {
            run(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("chgrp corvane '%1' && setfacl -m d:u::rwX,d:g::rwX,d:o::rX '%1' && chmod 2775 '%1'")
                     .arg(dir)},
                &exitCode);
            ASSERT_EQ(exitCode, 0);
        }
        writeBytes(oldExam, "[Patient]\r\nSurname=Earlier Patient\r\n");
        writeBytes(oldResult, "\r\n[CORVANERING]\r\nring=earlier\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(oldExam).constData(), 0644), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(oldResult).constData(), 0664), 0);
        ASSERT_EQ(::stat(QFile::encodeName(oldExam).constData(), &before[0]), 0);
        ASSERT_EQ(::stat(QFile::encodeName(oldResult).constData(), &before[1]), 0);
        ASSERT_NO_FATAL_FAILURE(configure(QStringLiteral("1.0.0.0")));
    } else {
        ASSERT_NO_FATAL_FAILURE(configure(QString()));
    }
    for (const QString& dir : {exchange(), exchange() + QStringLiteral("Corvane")}) {
        SCOPED_TRACE(dir.toStdString());
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 02770u);
        EXPECT_EQ(status.st_gid, m_group);
        int exitCode = -1;
        const QString acl =
            run(QStringLiteral("getfacl"), {QStringLiteral("-d"), QStringLiteral("-c"), dir}, &exitCode);
        EXPECT_TRUE(acl.contains(QStringLiteral("other::---"))) << acl.toStdString();
        EXPECT_TRUE(acl.contains(QStringLiteral("group::rwx"))) << acl.toStdString();
    }
    if (GetParam() == Install::UpgradeFrom1000) {
        // Only the folders were closed: the files inside are as they were.
        const QString files[] = {oldExam, oldResult};
        for (int i = 0; i < 2; ++i) {
            struct stat after {};
            ASSERT_EQ(::stat(QFile::encodeName(files[i]).constData(), &after), 0);
            EXPECT_EQ(after.st_mode, before[i].st_mode) << files[i].toStdString();
            EXPECT_EQ(after.st_gid, before[i].st_gid) << files[i].toStdString();
            EXPECT_EQ(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec) << files[i].toStdString();
        }
        EXPECT_EQ(readBytes(oldExam), "[Patient]\r\nSurname=Earlier Patient\r\n");
    }

    // Two surgeons of the group calculate the topographer's exams and rewrite
    // each other's result file.
    ASSERT_NO_FATAL_FAILURE(dropExam(kExam));
    const std::string first = calculateAs(kSurgeonA);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(first.find("\r\nring="), std::string::npos) << first;
    ASSERT_NO_FATAL_FAILURE(dropExam(kExamAgain));
    const std::string second = calculateAs(kSurgeonB);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(second.find("\r\nring="), std::string::npos) << second;
    EXPECT_NE(second, first) << "the second surgeon did not rewrite the first one's result";
    ASSERT_NO_FATAL_FAILURE(dropExam(kExam));
    EXPECT_EQ(calculateAs(kSurgeonA), first) << "the first surgeon did not rewrite the second one's result";

    // A user outside the group reaches none of it, whatever the files' own modes.
    const QString reach[] = {
        QStringLiteral("ls '%1'").arg(exchange()),
        QStringLiteral("ls '%1'").arg(exchange() + QStringLiteral("Corvane")),
        QStringLiteral("cat '%1'").arg(exchange() + QStringLiteral("00000012.INI")),
        QStringLiteral("cat '%1'").arg(exchange() + QStringLiteral("Corvane/00000012.INI")),
        QStringLiteral("cat '%1'").arg(oldExam),
        QStringLiteral("cat '%1'").arg(oldResult),
    };
    for (const QString& command : reach)
        EXPECT_NE(runAs(kOutsider, false, command), 0) << command.toStdString();
    EXPECT_EQ(runAs(kSurgeonB, true,
                    QStringLiteral("cat '%1' >/dev/null").arg(exchange() + QStringLiteral("00000012.INI"))),
              0);
}

INSTANTIATE_TEST_SUITE_P(Installs, GroupInstall, ::testing::Values(Install::Fresh, Install::UpgradeFrom1000),
                         [](const ::testing::TestParamInfo<Install>& info) { return installName(info.param); });

} // namespace
