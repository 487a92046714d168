#pragma once

// Folders and files of the platform layer. Paths are built by the program as
// texts with "\" between folder and name; only here, when a text becomes a
// file or folder, is "\" read as a separator like "/".

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The folder that holds the executable, as an absolute path text ending in "/".
QString applicationFolder();
// Tests only: move the application folder, the executable's folder and
// Resources/ together. An empty text restores the executable's own folder.
void setApplicationFolder(const QString& absolutePath);
// The folder of the executable file, as an absolute path text ending in "/".
QString executableFolder();
// The resources folder (the application folder's "Resources/").
QString resourcesFolder();

// The one translation of a path text into a path of this system.
QString nativePath(const QString& pathText);

bool isFolder(const QString& pathText);
// Creates the folder, not its missing parents; true when it exists afterwards.
bool createFolder(const QString& pathText);
// The names of a folder's entries, sorted code unit by code unit; empty when
// the path names no folder.
QStringList folderEntries(const QString& pathText);

// Decodes file bytes: UTF-8 when valid, else Windows-1252.
QString decodeText(const QByteArray& bytes);
// The whole text of a file, or nothing when it is missing, a folder or unreadable.
std::optional<QString> readTextFile(const QString& pathText);
// Replaces the file's content atomically (UTF-8); false when it cannot be written,
// in which case an old file is left whole.
bool writeTextFile(const QString& pathText, const QString& text);

} // namespace platform
