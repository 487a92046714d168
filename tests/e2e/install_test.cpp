// The installed program as the person who installs it meets it: the build
// installed with `cmake --install` into a fresh folder, then started there on
// its own X server, by its own path and by its name on PATH.

#include "app_run.h"
#include "display_test.h"
#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kProgram = QStringLiteral("corvane-rings-calculator");
const QString kFolder = QStringLiteral("opt/corvane-rings-calculator");
const QString kTitlePrefix = QStringLiteral("Corvane Rings Calculator v. ");

// As a std::string, so a failure prints the bytes readably.
std::string readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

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

class Installed : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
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
