/*
 * Loads pictures on demand and keeps each in its own slot. The macro makes one function per file,
 * holding a static slot that it hands to cached(), which returns the kept copy or tries the disk.
 * pictureByName() reaches the same functions through a table, so both ways share one cache.
 */
#include "pictures.h"

#include "files.h"

#include <QFileInfo>
#include <QImageReader>
#include <optional>

namespace {

// Function-local static behind a reference, so cached() can raise the same count that
// shell::pictureReadCount() returns.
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
    // Folder and file name are joined without a separator, so the folder text must end with one.
    const QString path = platform::nativePath(folder + QLatin1String(fileName));
    if (!QFileInfo(path).isFile())
        return QPixmap();
    // Counted before the result is known: a file that exists but can't be decoded raises the count
    // at each call, since its slot stays empty; a missing file never gets here.
    ++readCount();
    QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    slot = picture;
    return picture;
}

} // namespace

// Expands to a function with its own static slot, so eyeLeft() and eyeRight() never share a
// picture. Once the slot is filled, calls return copies of one QPixmap, which have equal
// cacheKey() values.
#define CORVANE_PICTURE(name, file)                    \
    QPixmap name()                                     \
    {                                                  \
        static std::optional<QPixmap> slot;            \
        return cached(slot, file);                     \
    }

CORVANE_PICTURE(eyeS000, "eyeS000.jpg")
CORVANE_PICTURE(eyeS090, "eyeS090.jpg")
CORVANE_PICTURE(eyeS120, "eyeS120.jpg")
CORVANE_PICTURE(eyeS150, "eyeS150.jpg")
CORVANE_PICTURE(eyeS180, "eyeS180.jpg")
CORVANE_PICTURE(eyeS210, "eyeS210.jpg")
CORVANE_PICTURE(eyeS240, "eyeS240.jpg")
CORVANE_PICTURE(eyeS270, "eyeS270.jpg")
CORVANE_PICTURE(eyeS300, "eyeS300.jpg")
CORVANE_PICTURE(eyeS330, "eyeS330.jpg")
CORVANE_PICTURE(eyeP000180, "eyeP000180.jpg")
CORVANE_PICTURE(eyeP030210, "eyeP030210.jpg")
CORVANE_PICTURE(eyeP060240, "eyeP060240.jpg")
CORVANE_PICTURE(eyeP090270, "eyeP090270.jpg")
CORVANE_PICTURE(eyeP120300, "eyeP120300.jpg")
CORVANE_PICTURE(eyeP150330, "eyeP150330.jpg")
CORVANE_PICTURE(eyeRight, "eyeRight.jpg")
CORVANE_PICTURE(eyeLeft, "eyeLeft.jpg")
CORVANE_PICTURE(eyeRightSelect, "eyeRightSelect.jpg")
CORVANE_PICTURE(eyeLeftSelect, "eyeLeftSelect.jpg")
CORVANE_PICTURE(Cancel1, "Cancel.gif")
CORVANE_PICTURE(ArrowRight, "1284586922_Arrow-Right.gif")
CORVANE_PICTURE(ProcessAccept, "1284588699_Process-Accept.gif")
CORVANE_PICTURE(print_64, "1284674345_print_64.gif")
CORVANE_PICTURE(documentimport, "1326931485_document-import.gif")
CORVANE_PICTURE(fondoCabecera2, "fondoCabecera.jpg")
CORVANE_PICTURE(fondo1, "fondo.jpg")
CORVANE_PICTURE(logo, "logo.gif")

#undef CORVANE_PICTURE

QPixmap pictureByName(const QString& name)
{
    struct Entry {
        const char* name;
        QPixmap (*picture)();
    };
    // Holds the functions, not pixmaps, so building the table reads no file. The names are those
    // of the functions: "Cancel1" finds Cancel.gif, while "Cancel" finds nothing.
    static const Entry entries[] = {
        {"eyeS000", eyeS000},       {"eyeS090", eyeS090},       {"eyeS120", eyeS120},
        {"eyeS150", eyeS150},       {"eyeS180", eyeS180},       {"eyeS210", eyeS210},
        {"eyeS240", eyeS240},       {"eyeS270", eyeS270},       {"eyeS300", eyeS300},
        {"eyeS330", eyeS330},       {"eyeP000180", eyeP000180}, {"eyeP030210", eyeP030210},
        {"eyeP060240", eyeP060240}, {"eyeP090270", eyeP090270}, {"eyeP120300", eyeP120300},
        {"eyeP150330", eyeP150330}, {"eyeRight", eyeRight},     {"eyeLeft", eyeLeft},
        {"eyeRightSelect", eyeRightSelect}, {"eyeLeftSelect", eyeLeftSelect},
        {"Cancel1", Cancel1},       {"ArrowRight", ArrowRight}, {"ProcessAccept", ProcessAccept},
        {"print_64", print_64},     {"documentimport", documentimport},
        {"fondoCabecera2", fondoCabecera2}, {"fondo1", fondo1}, {"logo", logo},
    };
    for (const Entry& entry : entries)
        if (name == QLatin1String(entry.name))
            return entry.picture();
    return QPixmap();
}

namespace shell {
int pictureReadCount() { return readCount(); }
}
