/*
 * Checks the real pictures in two ways: loaded through the program's accessors, and compared as
 * files in the built application folder. The first test relies on the read counter and on pixmap
 * cache keys to show that each file is read once and then shared. The second derives the expected
 * file names from the picture table and compares names and bytes with the source folder.
 */
#include "picture_table.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A missing file and an empty one both give an empty array, so a caller has to rule out empty
// content before it takes two equal results as a match.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> filesIn(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// Both conditions matter: the eye buttons have another size and are not exact.
bool isEyeDiagram(const PictureEntry& entry) { return entry.size == kEyeWell && entry.exact; }

} // namespace

TEST(BuiltPictures, EveryPictureLoadsOnceWithItsSize)
{
    TempAppFolder folder;
    folder.addPictures();
    // The counter runs for the whole process, so only its increase is compared.
    const int readsBefore = shell::pictureReadCount();
    for (const PictureEntry& entry : kPictures) {
        SCOPED_TRACE(entry.name);
        const QPixmap picture = entry.picture();
        ASSERT_FALSE(picture.isNull());
        if (entry.exact) {
            EXPECT_EQ(picture.size(), entry.size);
        } else {
            EXPECT_LE(picture.width(), entry.size.width());
            EXPECT_LE(picture.height(), entry.size.height());
        }
        // Equal cache keys mean the same pixmap data, where a second load from disk would give a
        // new key.
        EXPECT_EQ(entry.picture().cacheKey(), picture.cacheKey());
        EXPECT_EQ(pictureByName(QLatin1String(entry.name)).cacheKey(), picture.cacheKey());
    }
    // Three requests for each picture, by function twice and by name once, add up to 28 reads and
    // not 84.
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + int(kPictures.size()));

    // Near misses: "Cancel" and "fondo" are stems of files whose pictures are named Cancel1 and
    // fondo1, and "eyeS240.jpg" is a file name. Lookup takes the exact picture name only, and a
    // failed one reads nothing.
    for (const char* name : {"", "eyeS999", "Cancel", "fondo", "eyeS240.jpg"})
        EXPECT_TRUE(pictureByName(QLatin1String(name)).isNull()) << name;
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + int(kPictures.size()));
}

TEST(BuiltPictures, TheApplicationFolderHoldsThePicturesAndTheEyeDiagrams)
{
    const QString app = QStringLiteral(CORVANE_BUILT_APP_DIR "/");
    const QString source = QStringLiteral(CORVANE_SOURCE_RESOURCES "/");
    QSet<QString> all, eyes;
    for (const PictureEntry& entry : kPictures) {
        all.insert(QLatin1String(entry.file));
        if (isEyeDiagram(entry))
            eyes.insert(QLatin1String(entry.file));
    }
    ASSERT_EQ(eyes.size(), kEyeDiagramCount);
    EXPECT_EQ(filesIn(app + "Resources"), all);
    EXPECT_EQ(filesIn(app + "eyes"), eyes);
    EXPECT_EQ(filesIn(source), all) << "resources/ holds the pictures and nothing else";

    for (const QString& name : all) {
        const QByteArray drawn = bytesOf(source + name);
        // Without this, two unreadable files would compare as equal below.
        EXPECT_FALSE(drawn.isEmpty()) << qPrintable(name);
        EXPECT_EQ(bytesOf(app + "Resources/" + name), drawn) << qPrintable(name);
        if (eyes.contains(name)) {
            EXPECT_EQ(bytesOf(app + "eyes/" + name), drawn) << qPrintable(name);
        }
    }
}
