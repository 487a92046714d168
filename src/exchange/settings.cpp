/*
 * Builds the path texts of the settings file and the exchange folders and, at start-up, creates
 * the folders and writes a fresh settings file.
 */
#include "settings.h"

#include "files.h"
#include "ini_file.h"

namespace exchange {

QString settingsFilePath() { return platform::applicationFolder() + QStringLiteral("config.ini"); }

QString exchangeFolderPath() { return platform::applicationFolder() + QStringLiteral("data_exchange"); }

QString resultFolderPath(const QString& exchangeFolder)
{
    return exchangeFolder + QStringLiteral("\\Corvane\\");
}

QString runStartUpSteps()
{
    const QString folder = exchangeFolderPath();
    platform::createFolder(folder);
    // The exchange folder has to come first, since the result folder lies inside it.
    platform::createFolder(resultFolderPath(folder));

    // Never loaded: whatever the file held before is dropped.
    classINI_FILE settings(settingsFilePath());
    settings.Put(QStringLiteral("Directories"), QStringLiteral("ImpExp"), folder);
    settings.Save();
    return folder;
}

} // namespace exchange
