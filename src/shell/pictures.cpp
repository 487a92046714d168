#include "shell/pictures.h"

#include "platform/core/files.h"

#include <QFileInfo>
#include <QImageReader>
#include <optional>

namespace {

int& readCount()
{
    static int count = 0;
    return count;
}

// One cache slot: filled by the first read that gives a picture, then kept.
QPixmap cached(std::optional<QPixmap>& slot, const char* fileName)
{
    if (slot)
        return *slot;
    const QString folder = platform::resourcesFolder();
    if (folder.isEmpty() || !platform::isFolder(folder))
        return QPixmap();
    const QString path = platform::nativePath(folder + QLatin1String(fileName));
    if (!QFileInfo(path).isFile())
        return QPixmap();
    ++readCount();
    QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    slot = picture;
    return picture;
}

} // namespace

#define CORVANE_DEFINE_PICTURE(name, file) \
    QPixmap name() \
    { \
        static std::optional<QPixmap> slot; \
        return cached(slot, file); \
    }
CORVANE_PROJECT_PICTURES(CORVANE_DEFINE_PICTURE)
#undef CORVANE_DEFINE_PICTURE

QPixmap pictureByName(const QString& name)
{
    struct Entry {
        const char* name;
        QPixmap (*picture)();
    };
#define CORVANE_PICTURE_ENTRY(name, file) {#name, name},
    static const Entry entries[] = {CORVANE_PROJECT_PICTURES(CORVANE_PICTURE_ENTRY)};
#undef CORVANE_PICTURE_ENTRY
    for (const Entry& entry : entries)
        if (name == QLatin1String(entry.name))
            return entry.picture();
    return QPixmap();
}

namespace shell {
int pictureReadCount() { return readCount(); }
} // namespace shell
