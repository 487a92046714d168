// Folders the program cannot write into, each by a file or folder in the way,
// which stops root as well, and by its permission bits, a case that runs as
// an unprivileged user.

#include "robustness_fixture.h"
#include "unprivileged_user.h"

#include <ostream>

namespace {

// The execute bits stay set, so a folder with these permissions can still be entered and listed;
// what fails is adding, renaming or removing entries in it.
constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kWritable = kReadOnly | QFile::WriteOwner;

// Expected after the word "Error!" when the folder chooser gives no folder.
QString notFound() { return QString::fromUtf8("Probablemente no se encuentra ningún archivo INI con nombre 0000000X"); }

class UnwritableTest : public RobustnessTest {
protected:
    // Must run before the base class cleans up. The list holds the newest path first, so an outer
    // folder made read-only last gets its write bit back before the folders inside it.
    void TearDown() override
    {
        // The temporary folder can only be removed once it is writable again.
        for (const QString& path : std::as_const(m_readOnly))
            QFile::setPermissions(path, kWritable);
        RobustnessTest::TearDown();
    }

    // Call this as the last step of setting up a folder: nothing can be added to it afterwards.
    // The path is noted before its permissions change, so TearDown restores it even if the change
    // fails halfway through a test.
    void makeReadOnly(const QString& path)
    {
        m_readOnly.prepend(path);
        ASSERT_TRUE(QFile::setPermissions(path, kReadOnly));
    }

    // Every file and folder below the path, with the content of each file.
    static QStringList listing(const QString& path)
    {
        // Two equal listings mean that no entry was added, removed, renamed or changed in content;
        // times and permissions are not compared.
        QStringList entries;
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            // A folder ends in "/", a file carries its bytes as hex: kept.txt holding "kept"
            // becomes "<path>/kept.txt=6b657074". Hex keeps zero bytes and line ends visible in a
            // failure message. A file that cannot be opened is listed with the hex of "<missing>".
            entries << entry + (QFileInfo(entry).isDir() ? "/" : "=" + QString::fromLatin1(readBytes(entry).toHex()));
        }
        // QDirIterator promises no order, so two listings can only be compared once sorted.
        entries.sort();
        return entries;
    }

private:
    QStringList m_readOnly;
};

enum class Blocked { ByAFileInTheWay, ByPermissions };

struct ExchangeFolderCase {
    const char* name;
    Blocked blocked;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const ExchangeFolderCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyExchangeFolder : public UnwritableTest, public ::testing::WithParamInterface<ExchangeFolderCase> {};

TEST_P(ReadOnlyExchangeFolder, ImportsAndCalculatesWithoutWritingOrSayingAnything)
{
    // Root passes over permission bits, so under root the writes would succeed and this case would
    // prove nothing. The other case needs no change of user, because a file in the way stops root
    // too.
    if (GetParam().blocked == Blocked::ByPermissions)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    ASSERT_TRUE(QDir().mkpath(exchangeFolder()));
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", exam()));
    if (GetParam().blocked == Blocked::ByPermissions) {
        // The result folder has to exist before its parent loses the write bit, since mkpath could
        // not add it afterwards.
        ASSERT_TRUE(QDir().mkpath(resultFolder()));
        makeReadOnly(resultFolder());
        makeReadOnly(exchangeFolder());
    } else {
        // A regular file takes the very path of the result folder, so the folder can neither be
        // created nor entered.
        ASSERT_TRUE(writeBytes(resultFolder(), "a file where the result folder belongs"));
    }
    // Taken after the obstacle is in place and before the window opens, so the comparison at the
    // end covers the start, the import and the calculation together.
    const QStringList before = listing(exchangeFolder());

    open();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
    EXPECT_EQ(fields(), examFields());

    // The import's own message is dropped here, so whatever is found after the click comes from
    // CALCULATE.
    dialogs.messages.clear();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
    EXPECT_EQ(listing(exchangeFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyExchangeFolder,
                         ::testing::Values(ExchangeFolderCase{"ResultFolderIsAFile", Blocked::ByAFileInTheWay},
                                           ExchangeFolderCase{"NoWritePermission", Blocked::ByPermissions}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnwritableTest, ASettingsFileThatIsAFolderIsLeftAndTheChooserAsked)
{
    // A folder at this path cannot be opened as a file for reading or writing. The file inside it
    // also keeps a plain folder removal from succeeding, and shows afterwards whether anything was
    // cleared away.
    ASSERT_TRUE(QDir().mkpath(folder.file("config.ini")));
    ASSERT_TRUE(writeBytes(folder.file("config.ini/kept.txt"), "kept"));
    ASSERT_TRUE(QDir().mkpath(exchangeFolder()));
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", exam()));

    open();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readBytes(folder.file("config.ini/kept.txt")), "kept");

    // The settings give no folder, so IMPORT asks for one.
    dialogs.folderAnswers = QStringList{exchangeFolder()};
    window->cmdImport()->click();
    // Exactly one request: the single prepared answer is enough for the import to go on.
    EXPECT_EQ(dialogs.folderRequests, 1);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
    EXPECT_EQ(fields(), examFields());
    EXPECT_EQ(window->lblDirectorio()->caption(), exchangeFolder());

    dialogs.messages.clear();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
    // Only the settings are blocked in this test, so the result file must be written as usual.
    EXPECT_TRUE(readBytes(resultFolder() + "/00000012.INI").contains("\r\nring=one segment: 140/15\r\n"));
    EXPECT_TRUE(QFileInfo(folder.file("config.ini")).isDir());
}

// The atomic save needs a new file beside the old one; a settings file that
// could only keep its old folder would send IMPORT there.
TEST_F(UnwritableTest, AWritableSettingsFileInAReadOnlyFolderIsStillRewritten)
{
    CORVANE_RUN_AS_UNPRIVILEGED_USER();
    ASSERT_TRUE(QDir().mkpath(resultFolder()));
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", exam()));
    // The stale folder holds an exam with a higher number than the right one, so the message tells
    // which folder was used: 00000013.INI for the stale one, 00000012.INI for the current one.
    const QString stale = folder.path() + "stale";
    ASSERT_TRUE(QDir().mkpath(stale));
    ASSERT_TRUE(writeBytes(stale + "/00000013.INI", "Surname=Stale Exam\r\n"));
    ASSERT_TRUE(writeBytes(folder.file("config.ini"), ("[Directories]\r\nImpExp=" + stale + "\r\n").toUtf8()));
    // This covers the folder itself, not config.ini or the subfolders in it. The old settings file
    // can therefore still be overwritten in place, while a new file beside it cannot be created.
    // It comes last because the steps above add entries here.
    makeReadOnly(folder.path());

    open();
    EXPECT_EQ(readBytes(folder.file("config.ini")),
              ("\r\n[DIRECTORIES]\r\nimpexp=" + exchangeFolder() + "\r\n").toUtf8());
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
    EXPECT_EQ(fields(), examFields());
}

enum class AppFolder { WithEverythingInTheWay, UnderAFile, ReadOnly };

struct AppFolderCase {
    const char* name;
    AppFolder kind;
};
void PrintTo(const AppFolderCase& c, std::ostream* os) { *os << c.name; }

class UnwritableApplicationFolder : public UnwritableTest, public ::testing::WithParamInterface<AppFolderCase> {};

TEST_P(UnwritableApplicationFolder, OpensAndCalculatesWithoutAMessage)
{
    if (GetParam().kind == AppFolder::ReadOnly)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    // Where the program believes it lives; it differs from the temporary folder only in the
    // UnderAFile case.
    QString appFolder = folder.path();
    switch (GetParam().kind) {
    case AppFolder::WithEverythingInTheWay:
        // Both names the program needs are taken by the wrong kind of entry: a file where the
        // folder goes, and a folder where the settings file goes.
        ASSERT_TRUE(writeBytes(folder.file("data_exchange"), "a file where the exchange folder belongs"));
        ASSERT_TRUE(QDir().mkpath(folder.file("config.ini")));
        break;
    case AppFolder::UnderAFile:
        ASSERT_TRUE(writeBytes(folder.file("blocker"), "a file where a folder belongs"));
        // No path can exist below a regular file, so every attempt to create something there
        // fails, for root too. The closing slash is needed because names are appended directly, as
        // in appFolder + "data_exchange".
        appFolder = folder.path() + "blocker/app/";
        platform::setApplicationFolder(appFolder);
        break;
    case AppFolder::ReadOnly: makeReadOnly(appFolder); break;
    }
    // Lists the temporary folder rather than appFolder, which does not exist in the UnderAFile
    // case and would give an empty list both times.
    const QStringList before = listing(folder.path());

    open();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The label shows the default exchange folder even where that folder could not be created.
    EXPECT_EQ(window->lblDirectorio()->caption(), appFolder + "data_exchange");

    // There is no exam to import in these cases, so the values are typed in.
    typeQuietCase();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();

    // No settings to read: IMPORT asks for a folder; cancelled, it says so.
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.folderRequests, 1);
    EXPECT_EQ(dialogs.messages, (QStringList{"Error!", notFound()}));
    EXPECT_EQ(listing(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableApplicationFolder,
                         ::testing::Values(AppFolderCase{"FilesAndFoldersInTheWay", AppFolder::WithEverythingInTheWay},
                                           AppFolderCase{"UnderAFile", AppFolder::UnderAFile},
                                           AppFolderCase{"NoWritePermission", AppFolder::ReadOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
