#include "exchange/exchange_scan.h"
#include "file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using exchange::FindLatestExchangeFile;

namespace {

// The text in what is printed with a failed check to tell which case it was; number and name are
// the expected result.
struct ScanCase {
    const char* what;
    QStringList files;
    QStringList folders;
    int number;
    const char* name;
};

} // namespace

TEST(ExchangeScan, PicksTheHighestExamNumber)
{
    const ScanCase cases[] = {
        // Entries come in code-unit order, where "00000012.INI" precedes
        // "00000012.ini"; the later one with the same number does not replace it.
        {"two candidates with one number",
         {"00000003.INI", "00000012.ini", "notes.txt", "00000012.INI"},
         {},
         12,
         "00000012.INI"},
        {"letters give the number 0", {"ABCDEFGH.INI"}, {}, 0, "ABCDEFGH.INI"},
        {"an empty folder", {}, {}, -1, ""},
        {"the ending is the last three characters", {"00000012.INI.bak"}, {}, -1, ""},
        {"the first eight characters", {"123456789.INI"}, {}, 12345678, "123456789.INI"},
        {"no dot needed", {"00000007INI", "00000006.ini"}, {}, 7, "00000007INI"},
        {"a folder counts like a file", {"00000004.INI"}, {"00000020.INI"}, 20, "00000020.INI"},
        {"a backslash could lead outside the folder",
         {"00000099\\..\\..\\x.INI", "..\\00000098.INI", "00000005.INI"},
         {},
         5,
         "00000005.INI"},
    };
    for (const ScanCase& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.files)
            writeBytes(dir.path() + u'/' + name, "Surname=x\r\n");
        for (const QString& name : c.folders)
            QDir(dir.path()).mkdir(name);
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  c.files.size() + c.folders.size())
            << c.what;
        const auto latest = FindLatestExchangeFile(dir.path());
        EXPECT_EQ(latest.number, c.number) << c.what;
        EXPECT_EQ(latest.name, c.name) << c.what;
    }
}

TEST(ExchangeScan, APathThatNamesNoFolderHasNoCandidates)
{
    QTemporaryDir dir;
    // The file has a name that would qualify inside a folder, so the second path below shows that
    // a file's own path is not taken as a candidate.
    writeBytes(dir.path() + "/00000012.INI", "");
    for (const QString& path : {dir.path() + "/missing", dir.path() + "/00000012.INI", QString()}) {
        const auto latest = FindLatestExchangeFile(path);
        EXPECT_EQ(latest.number, -1) << path.toStdString();
        EXPECT_EQ(latest.name, "") << path.toStdString();
    }
}
