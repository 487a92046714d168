/*
 * Tests the file layer on real temporary folders: looking up and listing, decoding bytes to text,
 * and whole-file reads and writes. Most of the cases are parameterized: a small function prepares
 * files in a Scratch folder and returns the path, and the test body acts on it and compares the
 * result. Reads that could block or exhaust memory run in a child process. Failed writes are
 * judged by a listing of the whole scratch tree before and after, so damage or leftovers anywhere
 * in it are seen. The last group saves repeatedly while links are being swapped under the path.
 */
#include "platform/core/files.h"

#include "file_size_limit.h"
#include "link_swapper.h"
#include "qt_printers.h"
#include "unprivileged_user.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

TEST(PlatformFiles, BackslashIsAFolderSeparatorOnlyWhenLookingUp)
{
    QTemporaryDir dir;
    // Mixes both separators and ends in one, so the folder checked afterwards with plain slashes
    // must be the same folder.
    const QString folder = dir.path() + QStringLiteral("/data_exchange\\Corvane\\");
    EXPECT_FALSE(createFolder(folder)) << "a missing parent is not made";
    EXPECT_TRUE(createFolder(dir.path() + "/data_exchange"));
    EXPECT_TRUE(createFolder(folder));
    EXPECT_TRUE(createFolder(folder)) << "an existing folder is fine";
    EXPECT_TRUE(QDir(dir.path() + "/data_exchange/Corvane").exists());
    EXPECT_TRUE(isFolder(folder));
    EXPECT_EQ(nativePath("a\\b/c"), "a/b/c");
}

TEST(PlatformFiles, ListsEntriesByCodeUnit)
{
    QTemporaryDir dir;
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. The two names that differ only in letter case need a case-sensitive file system.
    for (const char* name : {"b.ini", "00000012.ini", "00000012.INI", "a"})
        QFile(dir.path() + "/" + name).open(QIODevice::WriteOnly);
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"00000012.INI", "00000012.ini", "a", "b.ini"}));
    EXPECT_TRUE(folderEntries(dir.path() + "/none").isEmpty());
}

TEST(PlatformFiles, ApplicationFolderCanBeMovedForTests)
{
    setApplicationFolder("/Apps/Calc");
    EXPECT_EQ(applicationFolder(), "/Apps/Calc/");
    EXPECT_EQ(resourcesFolder(), "/Apps/Calc/Resources/");
    // The setting outlives this test, so it is taken back for those that run later in the same
    // process.
    setApplicationFolder(QString());
    EXPECT_TRUE(applicationFolder().endsWith('/'));
}

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
    // What the bytes give when they arrive in pieces, where that differs.
    QString streamed;
};
// GoogleTest finds this by its parameter type and prints the name instead of a dump of the object.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Without the WriteBom flag the encoder writes no byte order mark, and nothing would tell the
// decoder that the bytes are UTF-16.
QByteArray utf16WithMark(const QString& text, QStringConverter::Encoding order)
{
    return QStringEncoder(order, QStringConverter::Flag::WriteBom).encode(text);
}

// Has accents and a euro sign, which take two and three bytes in UTF-8, so a wrong choice of
// encoding cannot give the same text.
const QString kAccented = QString::fromUtf8("[Patient]\r\nSurname=Núñez €\r\nEye=OD\r\n");

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, ReadsTheBytesAsWhatTheySayTheyAre)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decodeText(c.bytes), c.text);

    // One byte at a time, the hardest way a page can arrive.
    TextStreamDecoder stream;
    QString streamed;
    // Puts every multi-byte sequence, surrogate pair and byte order mark across several calls, so
    // the decoder has to keep its state between them.
    for (char byte : c.bytes)
        streamed += stream.decode(QByteArrayView(&byte, 1));
    // Gives out what was held back as incomplete. In "ab\xc3" the last byte could begin a
    // sequence, and only the end of the input settles that it is a Windows-1252 letter.
    streamed += stream.finish();
    // A null string means that both ways agree, which is why the cases leave it as {}.
    EXPECT_EQ(streamed, c.streamed.isNull() ? c.text : c.streamed);
}

// One invalid byte makes the whole input Windows-1252 when it is decoded at once: C3 BA 80 becomes
// three characters. As a stream, C3 BA has already been given out as ú, so only 80 is read the
// other way. Literals are split after an escape such as \xb1 because a following e is a
// hexadecimal digit and would be taken into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoding,
    ::testing::Values(
        DecodeCase{"Utf8",
                   "N\xc3\xba\xc3\xb1"
                   "ez",
                   QString::fromUtf8("Núñez"),
                   {}},
        DecodeCase{"NotUtf8IsWindows1252",
                   "N\xfa\xf1"
                   "ez \x80",
                   QString::fromUtf8("Núñez €"),
                   {}},
        DecodeCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kAccented.toUtf8(), kAccented, {}},
        DecodeCase{"ByteOrderMarkThenWindows1252",
                   "\xEF\xBB\xBF"
                   "N\xfa\xf1"
                   "ez",
                   QString::fromUtf8("Núñez"),
                   {}},
        DecodeCase{"Utf16LittleEndian", utf16WithMark(kAccented, QStringConverter::Utf16LE), kAccented, {}},
        DecodeCase{"Utf16BigEndian", utf16WithMark(kAccented, QStringConverter::Utf16BE), kAccented, {}},
        // A surrogate pair split between pieces is still one character; a
        // half without its other half is no character.
        DecodeCase{"Utf16SurrogatePair",
                   utf16WithMark(QString::fromUtf8("a\U0001F441b"), QStringConverter::Utf16LE),
                   QString::fromUtf8("a\U0001F441b"),
                   {}},
        DecodeCase{"Utf16LoneSurrogates",
                   utf16WithMark(QStringLiteral("x\xD800y\xDC00z\xD801"), QStringConverter::Utf16BE),
                   QString::fromUtf8("x\uFFFDy\uFFFDz\uFFFD"),
                   {}},
        DecodeCase{"AMarkAfterTheStartIsText",
                   "a\xEF\xBB\xBF"
                   "b",
                   QString::fromUtf8("a\uFEFFb"),
                   {}},
        DecodeCase{"EndsInsideASequence", "ab\xc3", QString::fromUtf8("abÃ"), {}},
        // A stream cannot take back what it gave before the invalid byte.
        DecodeCase{"Utf8ThenNot", "\xc3\xba\x80", QString::fromUtf8("Ãº€"), QString::fromUtf8("ú€")}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder the program means ("app/") and one it does not ("elsewhere/").
class Scratch {
public:
    Scratch()
    {
        QDir().mkpath(app());
        QDir().mkpath(elsewhere());
    }
    // Gives the folder its write permission back before m_root is destroyed, which happens after
    // this body. Otherwise the temporary folder could not delete the files in it.
    ~Scratch() { QFile::setPermissions(app(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    // Without a name this is the folder itself, with a slash at the end.
    QString app(const QString& name = {}) const { return m_root.path() + "/app/" + name; }
    QString elsewhere(const QString& name = {}) const { return m_root.path() + "/elsewhere/" + name; }

    // Returns the path so that calls can be nested, as do the helpers below. A failure is recorded
    // but does not stop the caller, hence the checks of HasFailure after the preparation.
    static QString write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
    // The target is stored as given, so a relative one is resolved from the folder that holds the
    // link.
    static QString link(const QString& target, const QString& path)
    {
        if (!QFile::link(target, path))
            ADD_FAILURE() << "cannot link " << path.toStdString();
        return path;
    }
    // Opening a FIFO for reading normally waits until someone opens it for writing, which is what
    // makes it a good trap for a careless read.
    static QString fifo(const QString& path)
    {
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            ADD_FAILURE() << "cannot make the FIFO " << path.toStdString();
        return path;
    }
    // Sets the length without writing data. The file reads as zero bytes but hardly needs space on
    // disk.
    static QString sparse(const QString& path, qint64 size)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            ADD_FAILURE() << "cannot make " << path.toStdString();
        return path;
    }
    // Takes away creating, renaming and deleting inside the folder. Files already there keep their
    // own permissions and can still be written.
    void makeAppReadOnly() const
    {
        if (!QFile::setPermissions(app(), QFile::ReadOwner | QFile::ExeOwner))
            ADD_FAILURE() << "cannot make the folder read-only";
    }

    // Every entry below the scratch folder with its kind and content.
    QStringList listing() const
    {
        QStringList entries;
        // Hidden and System are needed to see temporary files with a leading dot, FIFOs and links
        // to nothing.
        QDirIterator it(m_root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry = it.nextFileInfo();
            QString line = entry.filePath() + u' ';
            // Links are asked about first because the other questions follow them to their target.
            // A FIFO is sorted out before the last branch, where opening it could wait forever.
            if (entry.isSymLink())
                line += "link to " + entry.symLinkTarget();
            else if (entry.isDir())
                line += "folder";
            else if (!entry.isFile())
                line += "special";
            else if (QFile file(entry.filePath()); file.open(QIODevice::ReadOnly))
                line += QString::fromLatin1(file.readAll().toHex());
            entries << line;
        }
        // The iterator promises no order, and two listings are compared as lists.
        entries.sort();
        return entries;
    }

private:
    QTemporaryDir m_root;
};

TEST(PlatformFiles, ReadsAndWritesWholeFiles)
{
    const Scratch s;
    const QString file = s.app("a.ini");
    EXPECT_FALSE(readTextFile(file).has_value());
    EXPECT_TRUE(writeTextFile(file, "x\r\ny"));
    // Line ends come back as written; nothing turns CR LF into LF.
    EXPECT_EQ(readTextFile(file).value(), "x\r\ny");
    EXPECT_FALSE(readTextFile(s.app()).has_value()) << "a folder is not a text file";
    EXPECT_FALSE(writeTextFile(s.app(), "z")) << "a folder stays a folder";
    EXPECT_FALSE(writeTextFile(s.app("missing/a.ini"), "z"));
}

enum class Read { Refused, Loaded, OtherText, Hung, Crashed };
const char* readName(Read read)
{
    // Indexed by the enum's value, so both lists must keep the same order.
    static const char* const names[] = {"refused", "loaded", "other text", "hung", "crashed"};
    return names[int(read)];
}

// Reads the file in a child process that is killed after a few seconds and
// whose memory is capped, so a read that waits or never ends fails the test
// instead of stalling it or taking the machine's memory.
Read readWithWatchdog(const QString& path, const QString& expected)
{
    // The child has its own copy of the process, so the memory limit set there does not touch the
    // test run.
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        // The first number is the size of the address space in pages.
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        // The limit counts all address space, including what the process has mapped already, so 1
        // GiB is added to the present size. A fixed limit could be too low before the read even
        // begins. If the size could not be read, pages is 0 and the limit is 1 GiB.
        const rlim_t cap = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit memory{cap, cap};
        setrlimit(RLIMIT_AS, &memory);
        // Nothing may leave this function: the child must not go on with the tests.
        try {
            const std::optional<QString> text = readTextFile(path);
            // _exit skips exit handlers and the flushing of buffers inherited from the parent,
            // which would otherwise print twice. The code carries the result: 0 refused, 1 the
            // expected text, 2 another text.
            _exit(!text ? 0 : *text == expected ? 1 : 2);
        } catch (...) {
            // An allocation beyond the limit throws std::bad_alloc and arrives here.
            _exit(3);
        }
    }
    const QDeadlineTimer deadline(5000);
    int status = 0;
    // With WNOHANG the call returns 0 as long as the child runs, so the loop can look at the
    // deadline in between.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(child, &status, 0);
            return Read::Hung;
        }
        QThread::msleep(10);
    }
    // Covers death by a signal as well as code 3 from the catch above.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 2)
        return Read::Crashed;
    return WEXITSTATUS(status) == 0 ? Read::Refused : WEXITSTATUS(status) == 1 ? Read::Loaded : Read::OtherText;
}

struct ReadCase {
    const char* name;
    // Makes what is read and gives its path.
    std::function<QString(const Scratch&)> make;
    // The text of a file that is read; null where the read is refused.
    QString text;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingFiles : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingFiles, ReadsOnlyRegularFilesOfBoundedSizeAndNeverWaits)
{
    const Scratch s;
    const QString path = GetParam().make(s);
    // A failed preparation could look like a refused read and let the case pass.
    ASSERT_FALSE(HasFailure());
    // Null and empty differ here: a null text stands for a refusal, while an empty one would stand
    // for a file read with nothing in it.
    const Read expected = GetParam().text.isNull() ? Read::Refused : Read::Loaded;
    EXPECT_STREQ(readName(readWithWatchdog(path, GetParam().text)), readName(expected));
}

// The bound itself is still allowed: maxTextFileBytes zero bytes load as that many null
// characters, and one byte more is refused. /dev/null is refused although reading it would end at
// once, since the kind of file decides and not its content. A link is no obstacle to reading, as
// long as it leads to a regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingFiles,
    ::testing::Values(ReadCase{"AFifo", [](const Scratch& s) { return s.fifo(s.app("00000099.INI")); }, {}},
                      ReadCase{"ALinkToAFifo",
                               [](const Scratch& s) {
                                   return s.link(s.fifo(s.elsewhere("fifo")), s.app("00000099.INI"));
                               },
                               {}},
                      ReadCase{"ALinkToAnEndlessDevice",
                               [](const Scratch& s) { return s.link("/dev/zero", s.app("00000099.INI")); },
                               {}},
                      ReadCase{"AnEmptyDevice", [](const Scratch&) { return QStringLiteral("/dev/null"); }, {}},
                      ReadCase{"LargerThanTheBound",
                               [](const Scratch& s) { return s.sparse(s.app("00000099.INI"), maxTextFileBytes + 1); },
                               {}},
                      ReadCase{"AsLargeAsTheBound",
                               [](const Scratch& s) { return s.sparse(s.app("00000099.INI"), maxTextFileBytes); },
                               QString(maxTextFileBytes, QChar(0))},
                      ReadCase{"ALinkToAnExamElsewhere",
                               [](const Scratch& s) {
                                   return s.link(s.write(s.elsewhere("exam.INI"), "Surname=Ana\r\n"),
                                                 s.app("00000099.INI"));
                               },
                               QStringLiteral("Surname=Ana\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// A save of a text longer than the file size limit below.
const QString kNewText = QString(200, u'n');
// Five bytes, short enough to be written back under the limit of 64 that stops the 200 of the new
// text.
const QByteArray kOld = "OLD\r\n";

struct FailedWriteCase {
    const char* name;
    // Makes the file to save and gives its path.
    std::function<QString(const Scratch&)> make;
    // A full disk: the largest file size a write may make.
    std::optional<rlim_t> sizeLimit;
    // Set where a folder without write permission is what matters, because root is not held back
    // by it.
    bool needsPermissions = false;
};
void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrites : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWrites, ReportFailureAndLeaveEveryFileAsItWas)
{
    const FailedWriteCase& c = GetParam();
    if (c.needsPermissions)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    const Scratch s;
    const QString path = c.make(s);
    ASSERT_FALSE(HasFailure());
    // Taken after the preparation and before the save, so the comparison covers the effect of the
    // save alone.
    const QStringList before = s.listing();

    bool written = true;
    if (c.sizeLimit) {
        // The limit object lives only in this block, around the save.
        const FileSizeLimit fullDisk(*c.sizeLimit);
        written = writeTextFile(path, kNewText);
    } else {
        written = writeTextFile(path, kNewText);
    }
    EXPECT_FALSE(written);
    // Includes names, link targets and contents of both folders, so a leftover temporary file, a
    // replaced link or a changed target fails here.
    EXPECT_EQ(s.listing(), before);
}

// 64 stops the save of 200 bytes partway, 0 stops it at the first byte. Links that lead out of the
// folder are refused whether their target is absolute, relative or missing; in the last case the
// target must not be created. A FIFO has to be refused without waiting for a reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrites,
    ::testing::Values(
        FailedWriteCase{"FullDisk", [](const Scratch& s) { return s.write(s.app("config.ini"), kOld); }, 64},
        FailedWriteCase{"NothingFitsOnTheDisk", [](const Scratch& s) { return s.write(s.app("config.ini"), kOld); }, 0},
        // Written in place, so the old bytes must be put back.
        FailedWriteCase{"FullDiskInAReadOnlyFolder",
                        [](const Scratch& s) {
                            // The file has to exist before the folder is closed for new entries.
                            const QString path = s.write(s.app("config.ini"), kOld);
                            s.makeAppReadOnly();
                            return path;
                        },
                        64, true},
        FailedWriteCase{"ALinkOutOfTheFolder",
                        [](const Scratch& s) {
                            return s.link(s.write(s.elsewhere("victim.ini"), "[Mine]\r\nkey=1\r\n"),
                                          s.app("config.ini"));
                        },
                        {}},
        FailedWriteCase{"ALinkOutOfTheFolderByAPathOfItsOwn",
                        [](const Scratch& s) {
                            s.write(s.elsewhere("victim.ini"), "[Mine]\r\nkey=1\r\n");
                            return s.link("../elsewhere/victim.ini", s.app("config.ini"));
                        },
                        {}},
        FailedWriteCase{"ALinkToNothing",
                        [](const Scratch& s) { return s.link(s.elsewhere("new.ini"), s.app("config.ini")); },
                        {}},
        FailedWriteCase{"AFifo", [](const Scratch& s) { return s.fifo(s.app("config.ini")); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    // Makes the file to save and gives its path, and the file that then holds the text.
    std::function<std::pair<QString, QString>(const Scratch&)> make;
    bool needsPermissions = false;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class Writes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writes, ReplaceTheContentOfTheFileTheProgramMeans)
{
    const WriteCase& c = GetParam();
    if (c.needsPermissions)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    const Scratch s;
    // The path handed to the save and the file that ends up with the text differ when the path is
    // a link.
    const auto [path, holder] = c.make(s);
    ASSERT_FALSE(HasFailure());
    const bool wasLink = QFileInfo(path).isSymLink();
    // A function and not a value, because the folder is read once before and once after the save.
    const auto names = [&] { return QDir(s.app()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    // The saved name is added in case it is new, and the duplicate is dropped if it was there
    // already. Sorting is needed because the name was put at the end.
    QStringList expectedNames = names() << QFileInfo(path).fileName();
    expectedNames.removeDuplicates();
    expectedNames.sort();

    EXPECT_TRUE(writeTextFile(path, kNewText));
    // Read through the real file, so a link replaced by a plain file would show here as old
    // content.
    EXPECT_EQ(readTextFile(holder), kNewText);
    EXPECT_EQ(QFileInfo(path).isSymLink(), wasLink);
    EXPECT_EQ(names(), expectedNames) << "no temporary file is left";
}

// Sets the time of last change of a file, folder or link.
void backdate(const QString& path, int seconds)
{
    const timespec then{time(nullptr) - seconds, 0};
    // Access time and modification time, in that order.
    const timespec times[2] = {then, then};
    // Without AT_SYMLINK_NOFOLLOW a link's target would get the time and the link would stay new.
    if (utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        ADD_FAILURE() << "cannot backdate " << path.toStdString();
}

TEST(PlatformFiles, ASaveRemovesNoFileThatItDidNotMake)
{
    // What people name their copies, and names a save of another program
    // might leave: no name tells them apart, so every one stays.
    const Scratch s;
    const char* const names[] = {"config.ini.backup", "config.ini.202401", "config.ini.Ab12Cd", "config.ini.zzzzzz",
                                 "config.ini.bak",    "Config.ini.Ab12Cd", "other.ini.Ab12Cd"};
    // Each file holds its own name, so a mix-up of contents would show. They are an hour old, so a
    // clean-up that spares only recent files would take them.
    for (const char* name : names)
        backdate(s.write(s.app(name), name), 3600);
    QDir().mkpath(s.app("config.ini.F0lder"));
    backdate(s.app("config.ini.F0lder"), 3600);
    backdate(s.link(s.write(s.elsewhere("kept.ini"), "kept"), s.app("config.ini.L1nk00")), 3600);
    ASSERT_FALSE(HasFailure());
    const QStringList before = s.listing();

    ASSERT_TRUE(writeTextFile(s.app("config.ini"), kNewText));
    // The text has to differ from the first save, as equal bytes are not written again. The first
    // call creates the file and this one replaces it.
    ASSERT_TRUE(writeTextFile(s.app("config.ini"), kNewText + "2"));
    QStringList expected = before;
    // Built in the form that listing gives: path, a space, and the content in hexadecimal.
    expected << s.app("config.ini") + u' ' + QString::fromLatin1((kNewText + "2").toUtf8().toHex());
    expected.sort();
    EXPECT_EQ(s.listing(), expected);
}

TEST(PlatformFiles, ASaveOfTheBytesTheFileHoldsWritesNothing)
{
    const Scratch s;
    const QString path = s.write(s.app("config.ini"), kNewText.toUtf8());
    // An hour back, so that even a quick rewrite changes the seconds compared below.
    backdate(path, 3600);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    EXPECT_TRUE(writeTextFile(path, kNewText));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // Replacing a file by renaming a new one over it would give the name another inode.
    EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "not written";
}

// What a save keeps of the file it replaces: its permissions.
TEST(PlatformFiles, AReplacedFileKeepsItsPermissions)
{
    const Scratch s;
    const QString path = s.write(s.app("00000012.INI"), kOld);
    // Neither the usual 0644 of a new file nor the 0600 of a typical temporary one, so the value
    // must have been carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeTextFile(path, kNewText));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The mask removes the file type, which st_mode holds as well.
    EXPECT_EQ(after.st_mode & 0777, 0640u);
}

// A link renamed in and out under the name being saved, or under a folder of
// the path, as another user of a shared folder could do: no save may write
// anything outside the folder it means, however the renames fall.
enum class Swapped { TheFile, TheFolder };

struct SwapCase {
    const char* name;
    Swapped swapped;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwappedLinks : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwappedLinks, NeverRedirectASave)
{
    const Scratch s;
    const QByteArray victim = "[Mine]\r\nkey=1\r\n";
    // Has the same name as the file being saved, so that a path through the swapped folder would
    // really hit it.
    s.write(s.elsewhere("00000012.INI"), victim);
    QDir().mkpath(s.app("Corvane"));
    s.write(s.app("Corvane/00000012.INI"), kOld);
    const bool folder = GetParam().swapped == Swapped::TheFolder;

    int saved = 0;
    {
        // Either the file or its folder takes turns with a link to its counterpart in elsewhere.
        // The inner block ends the swapping before the results are read.
        const LinkSwapper swapper(folder ? s.app("Corvane") : s.app("Corvane/00000012.INI"),
                                  folder ? s.elsewhere() : s.elsewhere("00000012.INI"));
        // However fast the swaps come on this machine, many fall among the saves.
        const QDeadlineTimer deadline(60000);
        // Runs for at least 2000 saves and 500 swaps, or until the 60 seconds are over. The
        // counter goes into the text so that each save has new bytes and really writes. Saves may
        // fail while a link is in place; true adds one to the count.
        for (int i = 0; (i < 2000 || swapper.swaps() < 500) && !deadline.hasExpired(); ++i)
            saved += writeTextFile(s.app("Corvane\\00000012.INI"), "[S]\r\nk=" + QString::number(i) + "\r\n", s.app());
        EXPECT_GE(swapper.swaps(), 500);
    }
    // Refusing everything would also leave the victim alone, so a fair number of saves must
    // succeed.
    EXPECT_GT(saved, 100) << "the saves between the swaps went through";
    EXPECT_EQ(readTextFile(s.elsewhere("00000012.INI")), QString::fromLatin1(victim));
    // Finds temporary files that a redirected save might have created there.
    EXPECT_EQ(QDir(s.elsewhere()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"00000012.INI"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedLinks,
                         ::testing::Values(SwapCase{"TheFile", Swapped::TheFile},
                                           SwapCase{"TheFolder", Swapped::TheFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, Writes,
    ::testing::Values(WriteCase{"ANewFile",
                                [](const Scratch& s) {
                                    return std::pair{s.app("config.ini"), s.app("config.ini")};
                                }},
                      WriteCase{"AnOldFile",
                                [](const Scratch& s) {
                                    const QString path = s.write(s.app("config.ini"), kOld);
                                    return std::pair{path, path};
                                }},
                      WriteCase{"ALinkThatStaysInTheFolder",
                                [](const Scratch& s) {
                                    QDir().mkpath(s.app("kept"));
                                    const QString real = s.write(s.app("kept/real.ini"), kOld);
                                    // The link is relative and stays below app, so it is followed:
                                    // the text goes into kept/real.ini and config.ini is still a
                                    // link afterwards.
                                    return std::pair{s.link("kept/real.ini", s.app("config.ini")), real};
                                }},
                      // The atomic write needs a new file beside the old one.
                      WriteCase{"AWritableFileInAReadOnlyFolder",
                                [](const Scratch& s) {
                                    const QString path = s.write(s.app("config.ini"), kOld);
                                    s.makeAppReadOnly();
                                    return std::pair{path, path};
                                },
                                true},
                      // Rewritten in place and shortened last.
                      WriteCase{"ALongerFileInAReadOnlyFolder",
                                [](const Scratch& s) {
                                    // 3000 bytes are replaced by 200, so the old tail has to be
                                    // cut off or it would follow the new text.
                                    const QString path = s.write(s.app("config.ini"), QByteArray(3000, 'o'));
                                    s.makeAppReadOnly();
                                    return std::pair{path, path};
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
