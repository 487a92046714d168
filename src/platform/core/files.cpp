#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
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

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The bytes of the regular file open at the descriptor, of at most
// maxTextFileBytes; what fstat says of it goes to status.
std::optional<QByteArray> readOpenFile(int fd, struct stat& status)
{
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxTextFileBytes)
        return std::nullopt;
    // The size is only a hint: the file can grow while it is read.
    QByteArray read;
    read.reserve(status.st_size);
    char piece[65536];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || read.size() + n > maxTextFileBytes)
            return std::nullopt;
        if (n == 0)
            return read;
        read.append(piece, n);
    }
}

// The bytes of a regular file of at most maxTextFileBytes, read through a
// descriptor that was checked: a name can change between a look and an open.
std::optional<QByteArray> readRegularFile(const QString& path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    return file ? readOpenFile(file.get(), status) : std::nullopt;
}

// Where a save writes: the name of a file in a folder, the folder given by its
// path below a bound that it must not leave. All three have their links resolved.
struct SaveTarget {
    QString bound;
    QString folder;
    QString name;
};

// The file that a save of the path writes: links resolved, and only when that
// file lies inside the path's own folder (its links resolved too) and is a
// regular file or does not exist yet. With confinedTo, the file's folder must
// also be a folder of its own inside that one.
std::optional<SaveTarget> saveTarget(const QString& path, const QString& confinedTo)
{
    const QFileInfo info(path);
    const QString ownFolder = canonicalFolder(info.absolutePath());
    if (ownFolder.isEmpty() || info.fileName().isEmpty())
        return std::nullopt;
    QString target;
    if (!info.exists()) {
        // A link that leads nowhere would have the save make its target, wherever that is.
        if (info.isSymLink())
            return std::nullopt;
        target = withTrailingSlash(ownFolder) + info.fileName();
    } else {
        if (!info.isFile())
            return std::nullopt;
        target = info.canonicalFilePath();
        if (!isInside(target, ownFolder))
            return std::nullopt;
    }
    const qsizetype slash = target.lastIndexOf(u'/');
    SaveTarget save{ownFolder, slash == 0 ? QStringLiteral("/") : target.left(slash), target.mid(slash + 1)};
    if (!confinedTo.isEmpty()) {
        save.bound = canonicalFolder(confinedTo);
        if (save.bound.isEmpty() || !isInside(save.folder, save.bound))
            return std::nullopt;
    }
    return save;
}

// The target's folder, opened from its bound one name at a time, never through
// a link: whatever is renamed or linked into the path after the check, the
// descriptor is the folder that was checked, or there is none.
Descriptor openTargetFolder(const SaveTarget& target)
{
    constexpr int kFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    Descriptor folder(::open(QFile::encodeName(target.bound).constData(), kFlags));
    for (const QString& name : target.folder.mid(target.bound.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (!folder)
            break;
        folder = Descriptor(::openat(folder.get(), QFile::encodeName(name).constData(), kFlags));
    }
    return folder;
}

// How a file in a checked folder is opened to be read: never through a link,
// and never waiting on a FIFO.
constexpr int kReadInFolder = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Writes the bytes at the offset; the number written, short only on a failure.
qsizetype writeAt(int fd, QByteArrayView bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// A write past the file size limit kills the process when SIGXFSZ has its
// default action, before a save could put anything back; ignored or caught,
// the write fails and the save undoes it.
bool fitsFileSizeLimit(qsizetype size)
{
    struct sigaction action {};
    rlimit limit{};
    if (::sigaction(SIGXFSZ, nullptr, &action) != 0 || action.sa_handler != SIG_DFL
        || ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    return rlim_t(size) <= limit.rlim_cur;
}

QByteArray temporaryName(const QByteArray& name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary = name + '.';
    for (int i = 0; i < 6; ++i)
        temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return temporary;
}

bool takesNoNewFile(int error) { return error == EACCES || error == EPERM || error == EROFS; }

enum class Replaced { Yes, Failed, FolderTakesNoNewFile };

// Gives an unnamed file a temporary name in the folder; empty when it cannot.
QByteArray nameUnnamedFile(int file, int folder, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = temporaryName(name);
        if (::linkat(AT_FDCWD, self.constData(), folder, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
            return temporary;
        // Without /proc, only a process that may search every folder can.
        if (errno == ENOENT && ::linkat(file, "", folder, temporary.constData(), AT_EMPTY_PATH) == 0)
            return temporary;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// A new file in the folder, opened for writing: unnamed where the file system
// makes such files, so that a save killed on the way leaves nothing behind;
// otherwise under a temporary name, given back in temporary.
Descriptor newFile(int folder, const QByteArray& name, mode_t mode, bool unnamed, QByteArray& temporary)
{
    if (unnamed)
        return Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(name);
        Descriptor file(
            ::openat(folder, temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file || errno != EEXIST)
            return file;
    }
    return Descriptor();
}

// Writes the bytes to a new file in the folder and renames it onto the name: a
// rename replaces whatever the name is, a link too, and never follows it. The
// new file takes the old one's owner, group and permissions where it may.
Replaced replaceWithNewFile(int folder, const QByteArray& name, QByteArrayView bytes, const struct stat* old)
{
    // Closed to others until the old file's permissions are copied.
    const mode_t mode = old ? 0600 : 0666;
    for (const bool unnamed : {true, false}) {
        QByteArray temporary;
        const Descriptor file = newFile(folder, name, mode, unnamed, temporary);
        if (!file) {
            if (takesNoNewFile(errno))
                return Replaced::FolderTakesNoNewFile;
            // A file system without unnamed files says so in one of these.
            if (unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
                continue;
            return Replaced::Failed;
        }
        // A named temporary file goes again when the save fails; an unnamed
        // one goes with its descriptor.
        const auto failed = [&] {
            if (!temporary.isEmpty())
                ::unlinkat(folder, temporary.constData(), 0);
            return Replaced::Failed;
        };
        if (writeAt(file.get(), bytes, 0) != bytes.size())
            return failed();
        if (old) {
            if (::fchown(file.get(), old->st_uid, old->st_gid) != 0
                && ::fchown(file.get(), uid_t(-1), old->st_gid) != 0) {
                // Not a member of the old file's group: the new file has the folder's.
            }
            ::fchmod(file.get(), old->st_mode & 0777);
        }
        if (::fdatasync(file.get()) != 0)
            return failed();
        if (unnamed) {
            temporary = nameUnnamedFile(file.get(), folder, name);
            if (temporary.isEmpty())
                continue;
        }
        if (::renameat(folder, temporary.constData(), folder, name.constData()) == 0)
            return Replaced::Yes;
        return failed();
    }
    return Replaced::Failed;
}

// Rewrites the old file where it stands, for a folder that takes no new file:
// never truncated first, so until the new bytes are all written the file holds
// its old length, and on any failure the old bytes go back over what changed.
bool rewriteInPlace(int folder, const QByteArray& name, const QByteArray& before, const struct stat& old,
                    QByteArrayView bytes)
{
    const Descriptor file(::openat(folder, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now {};
    if (!file || ::fstat(file.get(), &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return false;
    const qsizetype written = writeAt(file.get(), bytes, 0);
    bool shortened = false;
    if (written == bytes.size()) {
        shortened = bytes.size() < before.size();
        if ((!shortened || ::ftruncate(file.get(), bytes.size()) == 0) && ::fdatasync(file.get()) == 0)
            return true;
    }
    const qsizetype changed = shortened ? before.size() : std::min(written, before.size());
    writeAt(file.get(), QByteArrayView(before).first(changed), 0);
    if (written > before.size() || shortened) {
        if (::ftruncate(file.get(), before.size()) != 0) {
            // Nothing more to try: the old bytes are back, the length is not.
        }
    }
    ::fdatasync(file.get());
    return false;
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

std::optional<QString> readTextFile(const QString& pathText, const QString& confinedTo)
{
    if (pathText.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (confinedTo.isEmpty()) {
        bytes = readRegularFile(nativePath(pathText));
    } else if (const std::optional<SaveTarget> target = saveTarget(nativePath(pathText), nativePath(confinedTo))) {
        const Descriptor folder = openTargetFolder(*target);
        const Descriptor file(
            folder ? ::openat(folder.get(), QFile::encodeName(target->name).constData(), kReadInFolder) : -1);
        struct stat status {};
        if (file)
            bytes = readOpenFile(file.get(), status);
    }
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

bool writeTextFile(const QString& pathText, const QString& text, const QString& confinedTo)
{
    if (pathText.isEmpty())
        return false;
    const std::optional<SaveTarget> target =
        saveTarget(nativePath(pathText), confinedTo.isEmpty() ? QString() : nativePath(confinedTo));
    if (!target)
        return false;
    const Descriptor folder = openTargetFolder(*target);
    if (!folder)
        return false;
    const QByteArray name = QFile::encodeName(target->name);

    // The old bytes: to write nothing when they stay, and to put back when an
    // in-place save fails. A file that exists but cannot be read is not saved
    // over, nor is a name that has become a link or anything but a file.
    std::optional<QByteArray> before;
    struct stat old {};
    const int fd = ::openat(folder.get(), name.constData(), kReadInFolder);
    if (fd < 0 && errno != ENOENT)
        return false;
    if (fd >= 0) {
        const Descriptor file(fd);
        before = readOpenFile(file.get(), old);
        if (!before)
            return false;
    }

    const QByteArray bytes = text.toUtf8();
    if (before == bytes)
        return true;
    if (!fitsFileSizeLimit(bytes.size()))
        return false;
    switch (replaceWithNewFile(folder.get(), name, bytes, before ? &old : nullptr)) {
    case Replaced::Yes: return true;
    case Replaced::Failed: return false;
    case Replaced::FolderTakesNoNewFile: break;
    }
    return before && rewriteInPlace(folder.get(), name, *before, old, bytes);
}

} // namespace platform
