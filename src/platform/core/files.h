#pragma once

// Folders and files of the platform layer. Paths are built by the program as
// texts with "\" between folder and name; only here, when a text becomes a
// file or folder, is "\" read as a separator like "/".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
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
// True when the path, its links resolved, names something inside the folder
// (not the folder itself), the folder's links resolved as well.
bool liesInside(const QString& pathText, const QString& folderText);

// Decodes file bytes: UTF-16 with a byte-order mark as that, a surrogate
// without its other half read as U+FFFD; otherwise UTF-8 when valid, else
// Windows-1252 (a UTF-8 byte-order mark dropped either way).
QString decodeText(const QByteArray& bytes);

// Decodes bytes that arrive in pieces by the rule of decodeText, with one
// difference: from the first piece that is not valid UTF-8 on, the pieces are
// read as Windows-1252, while what was decoded before stays as it was.
class TextStreamDecoder {
public:
    QString decode(QByteArrayView piece);
    // What is left of a sequence that the bytes ended inside.
    QString finish();

private:
    enum class Mode { Start, Utf8, Utf16, Cp1252 };
    Mode m_mode = Mode::Start;
    // Bytes held back: the first ones until the byte-order mark is known,
    // later the start of a UTF-8 sequence that the next piece completes.
    QByteArray m_pending;
    QStringDecoder m_decoder;
    // In UTF-16, a high surrogate that ended the last piece.
    QString m_heldSurrogate;
};

// Far above any real exchange or INI file, and a bound on what one read costs.
inline constexpr qint64 maxTextFileBytes = 16 * 1024 * 1024;

// The whole text of a regular file (links followed) of at most
// maxTextFileBytes; nothing for anything else: a missing file, a folder, a
// FIFO, a device, a larger or an unreadable file. Never waits on a FIFO. With
// confinedTo, only a file that writeTextFile with the same folder would write,
// read through the same descriptors.
std::optional<QString> readTextFile(const QString& pathText, const QString& confinedTo = QString());
// Replaces the file's content (UTF-8) whole or not at all: the new bytes go to
// a new file in the same folder, which is then renamed onto the name. Where the
// folder takes no new file, an existing writable file is rewritten in place,
// its old bytes put back if that fails. Bytes equal to the file's are not
// written again. False when it cannot be written, in which case an old file is
// left whole. Never writes through a link that leads out of the file's folder,
// nor to anything but a regular file, nor over a file it cannot read; nor, with
// confinedTo, anywhere but in a folder of its own inside that folder. Links
// are resolved once, when checked: the save then goes through descriptors and
// follows no link, so a link swapped in meanwhile cannot redirect it.
bool writeTextFile(const QString& pathText, const QString& text, const QString& confinedTo = QString());

} // namespace platform
