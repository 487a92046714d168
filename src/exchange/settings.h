#pragma once

// The settings file "config.ini" and the exchange folder "data_exchange",
// both in the application's folder, and the start-up steps that set them up.

#include "exchange/ini_file.h"

#include <QString>

namespace exchange {

// The settings file's path text.
QString settingsFilePath();
// The exchange folder's path text, as lblDirectorio shows it.
QString exchangeFolderPath();
// The result folder inside an exchange folder: the text followed by "\Corvane\".
QString resultFolderPath(const QString& exchangeFolder);

// The settings file, loaded. What it holds besides the exchange folder is
// kept when it is written back.
classINI_FILE readSettings();
// The exchange folder that the settings name; empty when they name none.
QString exchangeFolderSetting(classINI_FILE& settings);
// Sets the exchange folder in the settings and saves them.
void writeSettings(classINI_FILE& settings, const QString& exchangeFolder);

// Creates the exchange folder and its result folder where missing and rewrites
// the settings file with the exchange folder as its only entry. Returns the
// text for lblDirectorio. Failures pass silently.
QString runStartUpSteps();

} // namespace exchange
