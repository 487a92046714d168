#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

TEST(PlatformFiles, BackslashIsAFolderSeparatorOnlyWhenLookingUp)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/data_exchange\\Corvane\\");
    EXPECT_FALSE(createFolder(folder)) << "a missing parent is not made";
    EXPECT_TRUE(createFolder(dir.path() + "/data_exchange"));
    EXPECT_TRUE(createFolder(folder));
    EXPECT_TRUE(createFolder(folder)) << "an existing folder is fine";
    EXPECT_TRUE(QDir(dir.path() + "/data_exchange/Corvane").exists());
    EXPECT_TRUE(isFolder(folder));
    EXPECT_EQ(nativePath("a\\b/c"), "a/b/c");
}

TEST(PlatformFiles, DecodesUtf8ElseWindows1252)
{
    EXPECT_EQ(decodeText(QByteArray("N\xc3\xba\xc3\xb1" "ez")), QString::fromUtf8("Núñez"));
    EXPECT_EQ(decodeText(QByteArray("N\xfa\xf1" "ez \x80")), QString::fromUtf8("Núñez €"));
}

TEST(PlatformFiles, ReadsAndWritesWholeFiles)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/a.ini";
    EXPECT_FALSE(readTextFile(file).has_value());
    EXPECT_TRUE(writeTextFile(file, "x\r\ny"));
    EXPECT_EQ(readTextFile(file).value(), "x\r\ny");
    EXPECT_FALSE(readTextFile(dir.path()).has_value()) << "a folder is not a text file";
    EXPECT_FALSE(writeTextFile(dir.path(), "z")) << "a folder stays a folder";
    EXPECT_FALSE(writeTextFile(dir.path() + "/missing/a.ini", "z"));
}

TEST(PlatformFiles, RewritesAWritableFileOfAReadOnlyFolderInPlace)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    QTemporaryDir dir;
    const QString file = dir.path() + "/config.ini";
    ASSERT_TRUE(writeTextFile(file, "old"));
    const QFile::Permissions open = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_TRUE(writeTextFile(file, "new"));
    EXPECT_FALSE(writeTextFile(dir.path() + "/other.ini", "z")) << "no new file in a read-only folder";
    QFile::setPermissions(dir.path(), open);
    EXPECT_EQ(readTextFile(file).value_or("<missing>"), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.ini"});
}

TEST(PlatformFiles, ListsEntriesByCodeUnit)
{
    QTemporaryDir dir;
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
    setApplicationFolder(QString());
    EXPECT_TRUE(applicationFolder().endsWith('/'));
}
