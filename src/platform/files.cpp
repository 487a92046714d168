/*
 * Maps path texts onto the file system and reads and writes whole text files. The functions that
 * touch the disk pass their text through nativePath first. executableFolder and resourcesFolder
 * derive from applicationFolder, which obeys one static override set by setApplicationFolder.
 * Reading ends in decodeText, while writing goes through QSaveFile and takes effect at commit.
 */
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace platform {

namespace {

QString& applicationFolderOverride()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString applicationFolder()
{
    if (!applicationFolderOverride().isEmpty())
        return applicationFolderOverride();
    // Qt needs an existing QCoreApplication to answer this.
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setApplicationFolder(const QString& absolutePath)
{
    // An empty text must stay empty: with a slash added it would become "/" and count as an
    // override.
    applicationFolderOverride() = absolutePath.isEmpty() ? QString() : withTrailingSlash(absolutePath);
}

QString executableFolder() { return applicationFolder(); }

QString resourcesFolder() { return applicationFolder() + QStringLiteral("Resources/"); }

QString nativePath(const QString& pathText)
{
    QString path = pathText;
    path.replace(u'\\', u'/');
    return path;
}

bool isFolder(const QString& pathText)
{
    return !pathText.isEmpty() && QFileInfo(nativePath(pathText)).isDir();
}

bool createFolder(const QString& pathText)
{
    if (pathText.isEmpty())
        return false;
    // One folder only: a missing parent is not made on the way.
    const QString path = nativePath(pathText);
    // mkdir also fails when the folder already exists; the second test turns that into success,
    // but not when a plain file has the name.
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

QStringList folderEntries(const QString& pathText)
{
    if (!isFolder(pathText))
        return {};
    QStringList names = QDir(nativePath(pathText))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Unsorted);
    // Comparing code units puts "B" (0x42) before "a" (0x61), whatever the locale.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    return names;
}

QString decodeText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of holding it
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    // Each byte becomes one character: 0x80 takes table entry 0, U+20AC, while 0xE4 lies outside
    // the table and becomes U+00E4.
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

std::optional<QString> readTextFile(const QString& pathText)
{
    if (pathText.isEmpty())
        return std::nullopt;
    const QString path = nativePath(pathText);
    if (QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeText(file.readAll());
}

bool writeTextFile(const QString& pathText, const QString& text)
{
    if (pathText.isEmpty())
        return false;
    const QString path = nativePath(pathText);
    if (QFileInfo(path).isDir())
        return false;
    // Normally the bytes go to a temporary file that commit renames onto the target, so an earlier
    // return leaves the old content in place.
    QSaveFile file(path);
    // A writable file in a folder the user may not add to (an installed
    // program's config.ini) is rewritten in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Encoded first because the check below counts bytes, not characters.
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
