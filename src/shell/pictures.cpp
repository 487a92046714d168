/*
 * Serves the project pictures as pixmaps from a cache with one slot per picture, filled on demand
 * or by a decode begun earlier on a worker thread. An accessor asks its slot first, then takes
 * over a pending decode, and reads the file itself if neither gives a picture. Workers touch just
 * their path and promise; the slots and the read counter have no lock, so accessors, lookup and
 * read-ahead belong on the GUI thread, which QPixmap needs anyway.
 */
#include "shell/pictures.h"

#include "platform/core/files.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <future>
#include <optional>

namespace {

int& readCount()
{
    static int count = 0;
    return count;
}

// One cache slot: filled by the first read that gives a picture, then kept.
// A read started ahead is taken over by the first use.
struct Slot {
    std::optional<QPixmap> picture;
    std::future<QImage> ahead;
};

// The file's path, or empty when the resources folder or the file is missing.
QString pictureFile(const char* fileName)
{
    const QString folder = platform::resourcesFolder();
    if (folder.isEmpty() || !platform::isFolder(folder))
        return QString();
    const QString path = platform::nativePath(folder + QLatin1String(fileName));
    return QFileInfo(path).isFile() ? path : QString();
}

QPixmap cached(Slot& slot, const char* fileName)
{
    if (slot.picture)
        return *slot.picture;
    // get() waits for a decode still running and leaves the future invalid, so a null image falls
    // through to one fresh read here and is not asked for again.
    if (slot.ahead.valid()) {
        ++readCount();
        QImage image = slot.ahead.get();
        if (!image.isNull())
            return *(slot.picture = QPixmap::fromImage(std::move(image)));
    }
    const QString path = pictureFile(fileName);
    if (path.isEmpty())
        return QPixmap();
    ++readCount();
    QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    slot.picture = picture;
    return picture;
}

void readAhead(Slot& slot, const char* fileName)
{
    if (slot.picture || slot.ahead.valid())
        return;
    const QString path = pictureFile(fileName);
    if (path.isEmpty())
        return;
    // A task held in a std::function must be copyable, which a promise is not, hence the shared
    // pointer. An unreadable file still sets a null image, so the waiting get() returns.
    auto promise = std::make_shared<std::promise<QImage>>();
    slot.ahead = promise->get_future();
    QThreadPool::globalInstance()->start([promise, path] { promise->set_value(QImageReader(path).read()); });
}

struct Entry {
    const char* name;
    const char* file;
    QPixmap (*picture)();
    Slot& slot;
};

#define CORVANE_DEFINE_SLOT(name, file) Slot name##Slot;
CORVANE_PROJECT_PICTURES(CORVANE_DEFINE_SLOT)
#undef CORVANE_DEFINE_SLOT

} // namespace

#define CORVANE_DEFINE_PICTURE(name, file) \
    QPixmap name() { return cached(name##Slot, file); }
CORVANE_PROJECT_PICTURES(CORVANE_DEFINE_PICTURE)
#undef CORVANE_DEFINE_PICTURE

namespace {
#define CORVANE_PICTURE_ENTRY(name, file) {#name, file, name, name##Slot},
const Entry kEntries[] = {CORVANE_PROJECT_PICTURES(CORVANE_PICTURE_ENTRY)};
#undef CORVANE_PICTURE_ENTRY
} // namespace

// Matches the accessor's name, case included, not the file's: "Cancel1" finds its picture,
// "Cancel.gif" gives an empty one.
QPixmap pictureByName(const QString& name)
{
    for (const Entry& entry : kEntries)
        if (name == QLatin1String(entry.name))
            return entry.picture();
    return QPixmap();
}

namespace shell {

void readPicturesAhead(std::span<const Picture> pictures)
{
    for (const Picture picture : pictures)
        for (const Entry& entry : kEntries)
            if (entry.picture == picture)
                readAhead(entry.slot, entry.file);
}

int pictureReadCount() { return readCount(); }

} // namespace shell
