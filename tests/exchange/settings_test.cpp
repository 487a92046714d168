/*
 * Checks the path texts and then runs runStartUpSteps on temporary application folders. A start
 * makes the exchange folder with Corvane in it, writes config.ini with the one impexp entry and
 * returns the exchange folder. A step that fails does not stop the others or change the returned
 * path.
 */
#include "exchange/settings.h"
#include "file_bytes.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exchange;

TEST(ExchangeSettings, PathTextsAreBuiltFromTheApplicationFolder)
{
    // The folder is state of the whole process, so the test clears it again at its end. The paths
    // are only compared as text and need not exist.
    platform::setApplicationFolder("/Apps/Calc/");
    EXPECT_EQ(settingsFilePath(), "/Apps/Calc/config.ini");
    EXPECT_EQ(exchangeFolderPath(), "/Apps/Calc/data_exchange");
    EXPECT_EQ(resultFolderPath(exchangeFolderPath()), "/Apps/Calc/data_exchange\\Corvane\\");
    platform::setApplicationFolder(QString());
}

TEST(ExchangeSettings, AFirstStartMakesBothFoldersAndTheSettingsFile)
{
    TempAppFolder app;
    EXPECT_EQ(runStartUpSteps(), app.file("data_exchange"));
    EXPECT_TRUE(QFileInfo(app.file("data_exchange/Corvane")).isDir());
    EXPECT_EQ(readBytes(app.file("config.ini")),
              "\r\n[DIRECTORIES]\r\nimpexp=" + app.file("data_exchange").toUtf8() + "\r\n");
}

TEST(ExchangeSettings, AStartKeepsExchangeFilesAndOnlyTheOneSetting)
{
    TempAppFolder app;
    QDir().mkpath(app.file("data_exchange/Corvane"));
    writeBytes(app.file("data_exchange/00000012.INI"), "Surname=Ann\r\n");
    writeBytes(app.file("data_exchange/Corvane/00000012.INI"), "\r\n[CORVANERING]\r\nring=x\r\n");
    // Both the other value of ImpExp and the Window section are expected to be gone: the start
    // writes the file anew and does not merge.
    writeBytes(app.file("config.ini"), "[Directories]\r\nImpExp=/elsewhere\r\n[Window]\r\nLeft=10\r\n");

    EXPECT_EQ(runStartUpSteps(), app.file("data_exchange"));
    EXPECT_EQ(readBytes(app.file("config.ini")),
              "\r\n[DIRECTORIES]\r\nimpexp=" + app.file("data_exchange").toUtf8() + "\r\n");
    EXPECT_EQ(readBytes(app.file("data_exchange/00000012.INI")), "Surname=Ann\r\n");
    EXPECT_EQ(readBytes(app.file("data_exchange/Corvane/00000012.INI")), "\r\n[CORVANERING]\r\nring=x\r\n");
}

TEST(ExchangeSettings, AFolderThatCannotBeMadeIsPassedOver)
{
    TempAppFolder app;
    // A plain file blocks the folder, yet its path is still returned and saved as the setting.
    writeBytes(app.file("data_exchange"), "a file in the folder's place");
    EXPECT_EQ(runStartUpSteps(), app.file("data_exchange"));
    EXPECT_EQ(readBytes(app.file("data_exchange")), "a file in the folder's place");
    EXPECT_TRUE(readBytes(app.file("config.ini")).endsWith("data_exchange\r\n"));
}

TEST(ExchangeSettings, ASettingsFileThatCannotBeWrittenIsPassedOver)
{
    TempAppFolder app;
    // A folder named config.ini makes the save fail; the exchange folders must be made all the
    // same.
    QDir().mkpath(app.file("config.ini"));
    EXPECT_EQ(runStartUpSteps(), app.file("data_exchange"));
    EXPECT_TRUE(QFileInfo(app.file("config.ini")).isDir());
    EXPECT_TRUE(QFileInfo(app.file("data_exchange/Corvane")).isDir());
}
