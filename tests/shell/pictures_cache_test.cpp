// The slots live for the whole process: each test here uses pictures that no
// other test of this binary touches.
#include "dialog_recorder.h"
#include "picture_table.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <utility>

namespace {

// CORVANE_BUILT_APP_DIR has to be a string literal, because it is joined with "/Resources/" at
// compile time.
QString builtPicture(const char* file)
{
    return QStringLiteral(CORVANE_BUILT_APP_DIR "/Resources/") + QLatin1String(file);
}

// A failed ASSERT in this helper, as in writeBytes, ends only the helper: the test is marked as
// failed but runs on.
void putFile(const QString& to, const QString& from)
{
    // QFile::copy refuses to overwrite, so a file already under the name has to go first. Nothing
    // to remove is fine, so the result is not checked.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << qPrintable(from) << " -> " << qPrintable(to);
}

void writeBytes(const QString& to, const QByteArray& bytes)
{
    // The file is closed when the function returns, so the bytes are in place for the next use of
    // the picture.
    QFile file(to);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The folder and the dialog recorder are new for each test, but the read count runs on through the
// process. The tests therefore compare it with a value taken beforehand.
class PictureCache : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(resources())); }
    QString resources() const { return folder.file("Resources/"); }

    TempAppFolder folder;
    DialogRecorder dialogs;
};

} // namespace

// Equal cache keys mean that two pixmaps share the same data, so a picture decoded afresh would
// show up even with identical pixels.
TEST_F(PictureCache, APictureReadOnceIsNotReadAgain)
{
    putFile(resources() + "eyeRight.jpg", builtPicture("eyeRight.jpg"));
    const int readsBefore = shell::pictureReadCount();
    const QPixmap first = eyeRight();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + 1);
    const QImage shown = first.toImage();

    // A different picture under the same name, then no file at all.
    putFile(resources() + "eyeRight.jpg", builtPicture("eyeLeftSelect.jpg"));
    // The function and the lookup by name must both lead to the same slot.
    for (int use = 0; use < 3; ++use) {
        EXPECT_EQ(eyeRight().cacheKey(), first.cacheKey());
        EXPECT_EQ(pictureByName("eyeRight").cacheKey(), first.cacheKey());
    }
    EXPECT_EQ(eyeRight().toImage(), shown);
    QDir(resources()).removeRecursively();
    EXPECT_EQ(eyeRight().cacheKey(), first.cacheKey());
    // Nine uses of the picture so far, with its file replaced and then deleted, have cost one
    // read.
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PictureCache, AMissingFileIsFoundAtTheUseAfterItIsPutInPlace)
{
    // The second use shows that a miss does no harm when it is repeated; the use after putFile
    // shows that it was not kept as the answer.
    EXPECT_TRUE(logo().isNull());
    EXPECT_TRUE(logo().isNull());
    putFile(resources() + "logo.gif", builtPicture("logo.gif"));
    // Taken after the two misses, so the test does not depend on whether a failed attempt counts
    // as a read.
    const int readsBefore = shell::pictureReadCount();
    const QPixmap found = logo();
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.size(), QSize(116, 72));
    EXPECT_EQ(pictureByName("logo").cacheKey(), found.cacheKey());
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PictureCache, AFileThatIsNoPictureGivesAnEmptyPictureUntilReplaced)
{
    const QString file = resources() + "eyeLeft.jpg";
    // The blank after \xe0 ends the escape; a hex digit such as c directly behind it would be
    // taken as part of the number.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("[Exam]\r\nK1=43.5\r\n"), QByteArray("\xff\xd8\xff\xe0 cut short")}) {
        writeBytes(file, bytes);
        EXPECT_TRUE(eyeLeft().isNull()) << bytes.size() << " bytes";
    }
    // The file has to go first, since no folder can be made under a name that a file holds. The
    // folder is removed again below for the same reason: putFile could not replace it.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file)) << "a folder under the picture's file name";
    EXPECT_TRUE(eyeLeft().isNull());
    ASSERT_TRUE(QDir(file).removeRecursively());

    putFile(file, builtPicture("eyeLeft.jpg"));
    EXPECT_FALSE(eyeLeft().isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PictureCache, TheTrailingDigitOfANameIsNotPartOfItsFileName)
{
    struct Case {
        QPixmap (*picture)();
        const char* decoy;
        const char* file;
        QSize size;
    };
    const Case cases[] = {
        {fondo1, "fondo1.jpg", "fondo.jpg", {779, 596}},
        {Cancel1, "Cancel1.gif", "Cancel.gif", QPixmap(builtPicture("Cancel.gif")).size()},
        {fondoCabecera2, "fondoCabecera2.jpg", "fondoCabecera.jpg", {779, 145}},
    };
    // Each decoy is a valid picture, so reading fondo1.jpg for fondo1 would give a picture that is
    // not null and fail the check below.
    for (const Case& c : cases)
        putFile(resources() + c.decoy, builtPicture(c.file));
    for (const Case& c : cases)
        EXPECT_TRUE(c.picture().isNull()) << c.decoy << " must not be read";

    for (const Case& c : cases)
        putFile(resources() + c.file, builtPicture(c.file));
    for (const Case& c : cases) {
        const QPixmap picture = c.picture();
        EXPECT_FALSE(picture.isNull()) << c.file;
        EXPECT_EQ(picture.size(), c.size) << c.file;
    }
}

TEST_F(PictureCache, APictureReadAheadIsTheSamePictureReadOnce)
{
    putFile(resources() + "1284586922_Arrow-Right.gif", builtPicture("1284586922_Arrow-Right.gif"));
    putFile(resources() + "eyeS090.jpg", builtPicture("eyeS090.jpg"));
    const int readsBefore = shell::pictureReadCount();
    // ArrowRight stands here twice and the list is handed over twice: six requests for two
    // pictures.
    const shell::Picture ahead[] = {ArrowRight, eyeS090, ArrowRight};
    shell::readPicturesAhead(ahead);
    shell::readPicturesAhead(ahead);

    const std::pair<shell::Picture, const char*> read[] = {{ArrowRight, "1284586922_Arrow-Right.gif"},
                                                           {eyeS090, "eyeS090.jpg"}};
    // The pictures are used at once, without the wait for the thread pool that the next test has,
    // so the result must not depend on how far the reading ahead has come.
    for (const auto& [picture, file] : read) {
        const QPixmap first = picture();
        ASSERT_FALSE(first.isNull()) << file;
        EXPECT_EQ(first.toImage(), QPixmap(builtPicture(file)).toImage()) << file;
        EXPECT_EQ(picture().cacheKey(), first.cacheKey()) << file;
    }
    EXPECT_EQ(shell::pictureReadCount(), readsBefore + 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PictureCache, AFileThatCouldNotBeReadAheadIsLookedForAtItsFirstUse)
{
    const shell::Picture ahead[] = {print_64, documentimport};
    // One file is missing and one is no picture while they are read ahead.
    writeBytes(resources() + "1326931485_document-import.gif", QByteArray("GIF89a cut short"));
    shell::readPicturesAhead(ahead);
    // The good files may only arrive once the reading ahead has ended. Otherwise it might find
    // them itself, and the test would pass without a failed attempt.
    QThreadPool::globalInstance()->waitForDone();

    putFile(resources() + "1284674345_print_64.gif", builtPicture("1284674345_print_64.gif"));
    putFile(resources() + "1326931485_document-import.gif", builtPicture("1326931485_document-import.gif"));
    EXPECT_EQ(print_64().size(), QSize(64, 56));
    EXPECT_EQ(documentimport().size(), QSize(56, 56));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
