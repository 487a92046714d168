/*
 * Builds the paths of the settings file and the exchange folder and stores the chosen folder
 * through classINI_FILE. A caller that wants to keep the other entries takes its store from
 * readSettings before writeSettings, since Save replaces the whole file.
 */
#include "exchange/settings.h"

#include "platform/core/files.h"

namespace exchange {

namespace {

const QString kSection = QStringLiteral("Directories");
const QString kExchangeFolderKey = QStringLiteral("ImpExp");

} // namespace

QString settingsFilePath() { return platform::applicationFolder() + QStringLiteral("config.ini"); }

QString exchangeFolderPath() { return platform::applicationFolder() + QStringLiteral("data_exchange"); }

// The closing backslash lets a caller append a file name directly: "C:\x" gives "C:\x\Corvane\".
QString resultFolderPath(const QString& exchangeFolder) { return exchangeFolder + QStringLiteral("\\Corvane\\"); }

classINI_FILE readSettings()
{
    classINI_FILE settings(settingsFilePath());
    settings.Load();
    return settings;
}

QString exchangeFolderSetting(classINI_FILE& settings) { return settings.Get(kSection, kExchangeFolderKey, QString()); }

void writeSettings(classINI_FILE& settings, const QString& exchangeFolder)
{
    settings.Put(kSection, kExchangeFolderKey, exchangeFolder);
    settings.Save();
}

QString runStartUpSteps()
{
    const QString folder = exchangeFolderPath();
    platform::createFolder(folder);
    // The result folder lies inside the exchange folder, so it is created second.
    platform::createFolder(resultFolderPath(folder));

    // Never loaded: whatever the file held before is dropped.
    classINI_FILE settings(settingsFilePath());
    writeSettings(settings, folder);
    return folder;
}

} // namespace exchange
