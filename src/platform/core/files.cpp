#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

QString& applicationFolderOverride()
{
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
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

QString fromCp1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// The UTF-16 byte order that the bytes' byte-order mark names, if any.
std::optional<QStringDecoder::Encoding> utf16Order(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// Each surrogate that is not one half of a pair read as U+FFFD, as a
// malformed UTF-8 sequence is. Qt's UTF-16 decoder passes such a code unit
// through, and a text holding one cannot be written back as UTF-8.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The length of the bytes without a UTF-8 sequence that they end inside.
qsizetype completeUtf8Length(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

// The folder's path with its links resolved; empty when it is no folder.
QString canonicalFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool isInside(const QString& canonicalPath, const QString& canonicalFolderPath)
{
    return canonicalPath.startsWith(withTrailingSlash(canonicalFolderPath));
}

// The bytes of a regular file of at most maxTextFileBytes, read through a
// descriptor that was checked: a name can change between a look and an open.
std::optional<QByteArray> readRegularFile(const QString& path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxTextFileBytes) {
        // The size is only a hint: the file can grow while it is read.
        QByteArray read;
        read.reserve(status.st_size);
        char piece[65536];
        for (;;) {
            const ssize_t n = ::read(fd, piece, sizeof piece);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || read.size() + n > maxTextFileBytes)
                break;
            if (n == 0) {
                bytes = std::move(read);
                break;
            }
            read.append(piece, n);
        }
    }
    ::close(fd);
    return bytes;
}

// The file that a save of the path writes: links resolved, and only when that
// file lies inside the path's own folder (its links resolved too) and is a
// regular file or does not exist yet.
std::optional<QString> saveTarget(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = canonicalFolder(info.absolutePath());
    if (folder.isEmpty())
        return std::nullopt;
    if (!info.exists()) {
        // A link that leads nowhere would have the save make its target, wherever that is.
        if (info.isSymLink())
            return std::nullopt;
        return withTrailingSlash(folder) + info.fileName();
    }
    if (!info.isFile())
        return std::nullopt;
    const QString target = info.canonicalFilePath();
    if (!isInside(target, folder))
        return std::nullopt;
    return target;
}

// A save that was killed can leave its temporary file behind: the target's
// name, a dot and six letters or digits. Only ours and only old ones go, so a
// save that runs in another process at this moment keeps its own.
void removeStaleTemporaryFiles(const QString& target)
{
    constexpr int kStaleSeconds = 60;
    constexpr qsizetype kSuffixLength = 6;
    const auto isLetterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    // Names compared as bytes: a result folder can hold many thousands of files.
    const QByteArray prefix = QFile::encodeName(targetInfo.fileName() + u'.');
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != prefix.size() + kSuffixLength || !name.startsWith(prefix)
            || !std::all_of(name.end() - kSuffixLength, name.end(), isLetterOrDigit))
            continue;
        const QFileInfo info(folder + u'/' + QFile::decodeName(entry->d_name));
        if (!info.isSymLink() && info.isFile() && info.ownerId() == ::geteuid() && info.lastModified() < staleBefore)
            QFile::remove(info.filePath());
    }
    ::closedir(dir);
}

// Puts the old bytes back into a file that was written in place and cut short.
void rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Not truncated first: the old bytes fit where the old file stood.
    if (file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() && file.flush())
        file.resize(bytes.size());
}

} // namespace

QString applicationFolder()
{
    if (!applicationFolderOverride().isEmpty())
        return applicationFolderOverride();
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setApplicationFolder(const QString& absolutePath)
{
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

bool isFolder(const QString& pathText) { return !pathText.isEmpty() && QFileInfo(nativePath(pathText)).isDir(); }

bool createFolder(const QString& pathText)
{
    if (pathText.isEmpty())
        return false;
    // One folder only: a missing parent is not made on the way.
    const QString path = nativePath(pathText);
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

QStringList folderEntries(const QString& pathText)
{
    if (!isFolder(pathText))
        return {};
    QStringList names =
        QDir(nativePath(pathText))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    return names;
}

bool liesInside(const QString& pathText, const QString& folderText)
{
    if (pathText.isEmpty() || folderText.isEmpty())
        return false;
    const QString path = QFileInfo(nativePath(pathText)).canonicalFilePath();
    const QString folder = canonicalFolder(nativePath(folderText));
    return !path.isEmpty() && !folder.isEmpty() && isInside(path, folder);
}

QString decodeText(const QByteArray& bytes)
{
    if (const auto order = utf16Order(bytes)) {
        QStringDecoder utf16(*order, QStringDecoder::Flag::Stateless);
        return withoutLoneSurrogates(utf16.decode(bytes));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromCp1252(QByteArrayView(bytes).sliced(bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0));
}

QString TextStreamDecoder::decode(QByteArrayView piece)
{
    m_pending += piece;
    if (m_mode == Mode::Start) {
        // Two bytes tell a UTF-16 mark; the UTF-8 decoder drops its own mark.
        if (m_pending.size() < 2)
            return {};
        const auto order = utf16Order(m_pending);
        m_mode = order ? Mode::Utf16 : Mode::Utf8;
        m_decoder = QStringDecoder(order.value_or(QStringDecoder::Utf8));
    }
    if (m_mode == Mode::Utf16) {
        // A high surrogate that ends the piece waits for the half that the
        // next piece may begin with.
        QString text = m_heldSurrogate + m_decoder.decode(std::exchange(m_pending, QByteArray()));
        m_heldSurrogate.clear();
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            m_heldSurrogate = text.back();
            text.chop(1);
        }
        return withoutLoneSurrogates(std::move(text));
    }
    if (m_mode == Mode::Utf8) {
        // Whole sequences only, so a piece that turns out invalid can still be
        // read as Windows-1252 from its first byte.
        const qsizetype complete = completeUtf8Length(m_pending);
        if (complete == 0)
            return {};
        const QString text = m_decoder.decode(QByteArrayView(m_pending).first(complete));
        if (!m_decoder.hasError()) {
            m_pending.remove(0, complete);
            return text;
        }
        m_mode = Mode::Cp1252;
    }
    return fromCp1252(std::exchange(m_pending, QByteArray()));
}

QString TextStreamDecoder::finish()
{
    if (m_mode == Mode::Utf16)
        return withoutLoneSurrogates(std::exchange(m_heldSurrogate, QString()));
    return m_mode == Mode::Start ? decodeText(std::exchange(m_pending, QByteArray()))
                                 : fromCp1252(std::exchange(m_pending, QByteArray()));
}

std::optional<QString> readTextFile(const QString& pathText)
{
    if (pathText.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = readRegularFile(nativePath(pathText));
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

bool writeTextFile(const QString& pathText, const QString& text)
{
    if (pathText.isEmpty())
        return false;
    const std::optional<QString> target = saveTarget(nativePath(pathText));
    if (!target)
        return false;
    removeStaleTemporaryFiles(*target);
    const std::optional<QByteArray> before = readRegularFile(*target);

    QSaveFile file(*target);
    // A writable file in a folder that takes no new file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // The bytes wait in a buffer and a full disk shows only when they are
    // flushed; Qt 6.4's commit would put the short file in place all the same.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    file.cancelWriting();
    if (before && readRegularFile(*target) != before)
        rewriteInPlace(*target, *before);
    return false;
}

} // namespace platform
