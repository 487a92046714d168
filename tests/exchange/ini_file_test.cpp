/*
 * Drives classINI_FILE against real files in a temporary folder and checks both what Get returns
 * and the exact bytes that Save leaves. Load replaces the entries in memory with those of the
 * file, Put and Get work on memory, and nothing reaches the disk before Save. Get also writes: on
 * a miss it stores a default that is not blank, so the checks for absent keys pass "" to leave the
 * store as it was. Reloading a saved file in a second store shows which details survive the round
 * trip.
 */
#include "exchange/ini_file.h"
#include "file_bytes.h"
#include "unprivileged_user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>
#include <utility>

using exchange::classINI_FILE;
using exchange::Color;

namespace {

class ExchangeIniFile : public ::testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.path() + u'/' + name; }

    // gtest builds a new fixture for each test, so the tests can all use a.ini without seeing each
    // other's files.
    QTemporaryDir m_dir;
};

// The lines cover one rule apiece: an entry before the first header, blanks inside the brackets, a
// value without a key, a key without a value, a second "=" that belongs to the value, a key
// repeated in another case, and a blank header that drops what follows it.
const QByteArray kHandWritten = "; written by hand\r\n"
                                "Mode=fast\r\n"
                                "[ Directories ]\r\n"
                                "ImpExp = /data/exchange\r\n"
                                "=orphan\r\n"
                                "Note=\r\n"
                                "[CorvaneRing]\r\n"
                                "Ring=first\r\n"
                                "GRAPH=a=b\r\n"
                                "ring = second\r\n"
                                "[ ]\r\n"
                                "Lost=1\r\n";

// Sections come out sorted and in upper case, keys sorted and in lower case, with an empty line
// before each header. Of the two ring lines the later one wins.
const QByteArray kHandWrittenSaved = "\r\n"
                                     "[CORVANERING]\r\n"
                                     "graph=a=b\r\n"
                                     "ring=second\r\n"
                                     "\r\n"
                                     "[DIRECTORIES]\r\n"
                                     "impexp=/data/exchange\r\n";

} // namespace

TEST_F(ExchangeIniFile, LoadsTheRulesOfTheFormatAndSavesSortedUpperCaseSections)
{
    writeBytes(file("a.ini"), kHandWritten);
    classINI_FILE ini(file("a.ini"));
    ini.Load();
    EXPECT_EQ(ini.Get("directories", "IMPEXP", ""), "/data/exchange");
    EXPECT_EQ(ini.Get("CorvaneRing", "Graph", ""), "a=b");
    EXPECT_EQ(ini.Get("CorvaneRing", "Ring", ""), "second");
    // Mode stands before a header, Note has no value and Lost follows a blank header. Asking the
    // empty section as well shows that they were dropped, not filed under an empty name.
    for (const char* absent : {"Mode", "Note", "Lost"}) {
        EXPECT_EQ(ini.Get("Directories", absent, ""), "") << absent;
        EXPECT_EQ(ini.Get("", absent, ""), "") << absent;
    }
    ini.Save();
    EXPECT_EQ(readBytes(file("a.ini")), kHandWrittenSaved);
}

TEST_F(ExchangeIniFile, ReadsEveryLineEndAndBothEncodings)
{
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        QByteArray bytes = kHandWritten;
        // The input changes its line ends but the expected bytes do not: a save writes CR LF
        // whatever it read.
        bytes.replace("\r\n", ending);
        writeBytes(file("a.ini"), bytes);
        classINI_FILE ini(file("a.ini"));
        ini.Load();
        ini.Save();
        EXPECT_EQ(readBytes(file("a.ini")), kHandWrittenSaved) << QByteArray(ending).toHex().constData();
    }

    // The bytes fa and f1 are ú and ñ in Latin-1 and not valid UTF-8, so the load has to fall
    // back. The literal is split before "ez" because e is a hex digit and would be read as part of
    // the escape \xf1.
    writeBytes(file("b.ini"), "[Patient]\r\nName=N\xfa\xf1"
                              "ez\r\n");
    classINI_FILE ini(file("b.ini"));
    ini.Load();
    EXPECT_EQ(ini.Get("Patient", "Name", ""), QString::fromUtf8("Núñez"));
    ini.Save();
    EXPECT_EQ(readBytes(file("b.ini")), "\r\n[PATIENT]\r\nname=N\xc3\xba\xc3\xb1"
                                        "ez\r\n")
        << "written as UTF-8";
}

TEST_F(ExchangeIniFile, HeadersAndEntries)
{
    // "[a]b" has text after the bracket and no "=", so it is neither header nor entry and S stays
    // open. "[a]b=2" is then an ordinary entry with the key "[a]b".
    writeBytes(file("a.ini"), "  [ S ]  \r\n"
                              "[a]b\r\n"
                              "one=1\r\n"
                              "[a]b=2\r\n"
                              "; note = 3\r\n"
                              "[]\r\n"
                              "four=4\r\n"
                              "[s]\r\n"
                              "five = five  and more \r\n");
    classINI_FILE ini(file("a.ini"));
    ini.Load();
    EXPECT_EQ(ini.Get("S", "one", ""), "1") << "[a]b is not a header";
    EXPECT_EQ(ini.Get("S", "[a]b", ""), "2");
    EXPECT_EQ(ini.Get("S", "; note", ""), "3") << "nothing marks a comment";
    EXPECT_EQ(ini.Get("S", "four", ""), "") << "an empty header holds no entries";
    EXPECT_EQ(ini.Get("S", "five", ""), "five  and more") << "a repeated section merges";
}

TEST_F(ExchangeIniFile, AStoreWithoutEntriesWritesAnEmptyFile)
{
    writeBytes(file("a.ini"), "[S]\r\nk=v\r\n");
    classINI_FILE ini(file("a.ini"));
    // Without a Load the store knows nothing of the entry on disk, so this save replaces it with
    // an empty file.
    ini.Save();
    EXPECT_EQ(readBytes(file("a.ini")), "");

    classINI_FILE fresh(file("new.ini"));
    fresh.Save();
    EXPECT_EQ(readBytes(file("new.ini")), "");
}

TEST_F(ExchangeIniFile, LoadStartsEmptyAndAMissingFileOrAFolderLeavesItEmpty)
{
    for (const QString& path : {file("missing.ini"), m_dir.path()}) {
        classINI_FILE ini(path);
        // The entry put in beforehand has to vanish even when the load finds nothing to read, as
        // with the missing file and the folder given as a path.
        ini.Put("S", "k", "v");
        ini.Load();
        EXPECT_EQ(ini.Get("S", "k", ""), "") << path.toStdString();
    }
}

TEST_F(ExchangeIniFile, GetWritesBackTheTrimmedDefaultOnAMiss)
{
    // A const char* converts to bool more readily than to QString, so without an overload that
    // catches literals the bool form could be chosen silently.
    static_assert(std::is_same_v<decltype(std::declval<classINI_FILE&>().Get("S", "K", "x")), QString>,
                  "a string literal default takes the text form");

    classINI_FILE ini(file("a.ini"));
    // The miss returns the default untouched, " x ", but stores it trimmed. The next call
    // therefore finds "x" and ignores "other"; it also shows that section and key are matched
    // without case and outer blanks.
    EXPECT_EQ(ini.Get("S", "K", " x "), " x ");
    EXPECT_EQ(ini.Get("s", " k ", "other"), "x");
    EXPECT_EQ(ini.Get("S", "Empty", ""), "");
    EXPECT_EQ(ini.Get("S", "Blank", "   "), "   ");
    ini.Save();
    EXPECT_EQ(readBytes(file("a.ini")), "\r\n[S]\r\nk=x\r\n") << "blank defaults store nothing";
}

TEST_F(ExchangeIniFile, ValuesAreStoredAsGivenAndReadBackTrimmed)
{
    classINI_FILE ini(file("a.ini"));
    // Put keeps the outer blanks in memory and in the file. They go at the next Load, so the same
    // entry reads " /a b/ " before and "/a b/" after.
    ini.Put("Directories", "ImpExp", " /a b/ ");
    // A null text is saved as "empty=", which Load drops as a key without a value; the second
    // store then answers with its default.
    ini.Put("Directories", "Empty", QString());
    EXPECT_EQ(ini.Get("DIRECTORIES", "impexp", ""), " /a b/ ");
    ini.Save();
    EXPECT_EQ(readBytes(file("a.ini")), "\r\n[DIRECTORIES]\r\nempty=\r\nimpexp= /a b/ \r\n");

    classINI_FILE again(file("a.ini"));
    again.Load();
    EXPECT_EQ(again.Get("Directories", "ImpExp", ""), "/a b/");
    EXPECT_EQ(again.Get("Directories", "Empty", "gone"), "gone");
}

TEST_F(ExchangeIniFile, TypedFormsRoundTripThroughTheirTexts)
{
    {
        classINI_FILE ini(file("a.ini"));
        ini.Put("T", "Yes", true);
        ini.Put("T", "No", false);
        ini.Put("T", "Colour", Color{0x12AB0F});
        ini.Put("T", "Count", -42);
        ini.Put("T", "Ratio", 0.1f);
        ini.Save();
    }
    EXPECT_EQ(readBytes(file("a.ini")),
              "\r\n[T]\r\ncolour=&h12AB0F\r\ncount=-42\r\nno=False\r\nratio=0.1\r\nyes=True\r\n");

    classINI_FILE ini(file("a.ini"));
    ini.Load();
    EXPECT_TRUE(ini.Get("T", "Yes", false));
    EXPECT_FALSE(ini.Get("T", "No", true));
    EXPECT_EQ(ini.Get("T", "Colour", Color{0}), Color{0x12AB0F});
    EXPECT_EQ(ini.Get("T", "Count", 0), -42);
    // An exact comparison is meant here: the text 0.1 has to read back as the very same float.
    EXPECT_EQ(ini.Get("T", "Ratio", 0.0f), 0.1f);
}

TEST_F(ExchangeIniFile, TypedGetReadsForeignTextsAndStoresItsDefaultOnAMiss)
{
    writeBytes(file("a.ini"), "[T]\r\nb1=true\r\nb2=yes\r\nc=&hff0\r\nn=7.9xyz\r\nbig=1e99\r\nf=1e300\r\n");
    classINI_FILE ini(file("a.ini"));
    ini.Load();
    EXPECT_TRUE(ini.Get("T", "b1", false));
    // "yes" is present, so the default true is not used, and it reads as false.
    EXPECT_FALSE(ini.Get("T", "b2", true));
    EXPECT_EQ(ini.Get("T", "c", Color{0}), Color{0xFF0000}) << "red ff, green 0, blue from nothing";
    // The number is read up to the first character that does not fit and its fraction is cut:
    // 7.9xyz gives 7. Numbers beyond the type's range, as in the next two checks, stop at its
    // maximum.
    EXPECT_EQ(ini.Get("T", "n", 0), 7);
    EXPECT_EQ(ini.Get("T", "big", 0), 2147483647);
    EXPECT_EQ(ini.Get("T", "f", 0.0f), std::numeric_limits<float>::max());

    EXPECT_EQ(ini.Get("T", "Missing", 5), 5);
    // Asking again for the text shows what the typed miss stored: 5 became "5". False is stored
    // too, since its text is not blank.
    EXPECT_EQ(ini.Get("T", "Missing", ""), "5");
    EXPECT_EQ(ini.Get("T", "MissingColour", Color{0x0000FF}), Color{0x0000FF});
    EXPECT_EQ(ini.Get("T", "MissingColour", ""), "&h0000FF");
    EXPECT_FALSE(ini.Get("T", "MissingFlag", false));
    EXPECT_EQ(ini.Get("T", "MissingFlag", ""), "False");
}

TEST_F(ExchangeIniFile, RemoveAndRemoveSection)
{
    classINI_FILE ini(file("a.ini"));
    ini.Put("A", "one", "1");
    ini.Put("A", "two", "2");
    ini.Put("AB", "three", "3");
    ini.Put("B", "four", "4");
    ini.Remove(" a ", "ONE");
    ini.Remove("A", "never there");
    // Section AB begins with the same letter and must survive, so the match is on the whole name.
    // Removing a key or section that does not exist changes nothing.
    ini.Remove_Section(" a ");
    ini.Remove_Section("Nothing");
    ini.Save();
    EXPECT_EQ(readBytes(file("a.ini")), "\r\n[AB]\r\nthree=3\r\n\r\n[B]\r\nfour=4\r\n");

    EXPECT_EQ(exchange::Slash_Add_Trailing(""), "/");
    EXPECT_EQ(exchange::Slash_Add_Trailing("A"), "A/");
    EXPECT_EQ(exchange::Slash_Add_Trailing("A/"), "A/");
}

TEST_F(ExchangeIniFile, ASectionNameWithASlashSplitsAtTheFirstSave)
{
    classINI_FILE ini(file("a.ini"));
    // The file has the section only up to the first slash: "x/Z" with "Key" is written as z/key
    // under [X], next to the entry a that was put there directly.
    ini.Put("x/Z", "Key", "v");
    ini.Put("X", "a", "w");
    ini.Put("", "orphan", "o");
    ini.Save();
    const QByteArray first = readBytes(file("a.ini"));
    EXPECT_EQ(first, "\r\n[]\r\norphan=o\r\n\r\n[X]\r\na=w\r\nz/key=v\r\n");

    classINI_FILE again(file("a.ini"));
    again.Load();
    EXPECT_EQ(again.Get("X", "z/key", ""), "v");
    EXPECT_EQ(again.Get("", "orphan", ""), "") << "the empty section is not read back";
    again.Save();
    EXPECT_EQ(readBytes(file("a.ini")), "\r\n[X]\r\na=w\r\nz/key=v\r\n") << "same order as the first save";
}

TEST_F(ExchangeIniFile, AFailedSaveLeavesTheOldContentAndTheEntries)
{
    // Three targets that cannot be written: a folder in the file's place, a parent folder that is
    // missing, and a parent that is a plain file. Save must neither create the missing parent nor
    // leave a temporary file.
    QDir(m_dir.path()).mkpath("folder.ini");
    writeBytes(file("folder.ini/inside"), "old");
    writeBytes(file("plain"), "old");

    for (const QString& path : {file("folder.ini"), file("missing/a.ini"), file("plain/a.ini")}) {
        classINI_FILE ini(path);
        ini.Put("S", "k", "v");
        ini.Save();
        EXPECT_EQ(ini.Get("S", "k", ""), "v") << path.toStdString();
    }
    EXPECT_EQ(readBytes(file("folder.ini/inside")), "old");
    EXPECT_EQ(QDir(file("folder.ini")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inside"});
    EXPECT_FALSE(QFile::exists(file("missing")));
    EXPECT_EQ(readBytes(file("plain")), "old");
}

TEST_F(ExchangeIniFile, AFailedSaveOverAnExistingFileLeavesItWhole)
{
    CORVANE_RUN_AS_UNPRIVILEGED_USER();
    QDir(m_dir.path()).mkpath("locked");
    writeBytes(file("locked/a.ini"), "\r\n[S]\r\nk=old\r\n");
    // The folder without write permission takes no new file, and the read-only file cannot be
    // rewritten in place, so both ways to save are closed. Root would pass over these bits, hence
    // the unprivileged user.
    QFile::setPermissions(file("locked"), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file("locked/a.ini"), QFile::ReadOwner);

    classINI_FILE ini(file("locked/a.ini"));
    ini.Load();
    ini.Put("S", "k", "new");
    ini.Save();
    EXPECT_EQ(readBytes(file("locked/a.ini")), "\r\n[S]\r\nk=old\r\n");
    EXPECT_EQ(ini.Get("S", "k", ""), "new");

    // Write permission has to come back, or the temporary folder could not delete its content.
    QFile::setPermissions(file("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ExchangeIniFile, AStoreWithoutAFileReadsAndWritesNothing)
{
    // The braces matter: with parentheses this line would declare a function.
    classINI_FILE ini{QString()};
    ini.Put("S", "k", "v");
    ini.Save();
    EXPECT_EQ(ini.Get("S", "k", ""), "v");
    ini.Load();
    EXPECT_EQ(ini.Get("S", "k", ""), "");
}
