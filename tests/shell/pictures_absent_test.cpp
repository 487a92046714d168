// Every picture slot is touched here, so this binary holds no other test.
#include "dialog_recorder.h"
#include "picture_table.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// A picture loaded earlier in the same process would be handed out again from memory and hide the
// missing file, which is why these checks need a process of their own.
TEST(PicturesWithoutResources, EveryPictureIsEmptyAndNothingIsShown)
{
    struct Setup {
        const char* what;
        std::function<void(const TempAppFolder&)> prepare;
    };
    // Each set-up leaves Resources without a usable picture in a different way; the last one shows
    // that eyes/ is not used as a substitute.
    const Setup setups[] = {
        {"no Resources folder", [](const TempAppFolder&) {}},
        {"an empty Resources folder", [](const TempAppFolder& f) { QDir().mkpath(f.file("Resources")); }},
        {"a file named Resources",
         [](const TempAppFolder& f) {
             QFile file(f.file("Resources"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"the pictures in eyes/ only",
         [](const TempAppFolder& f) {
             f.addPictures();
             QDir(f.file("Resources")).removeRecursively();
         }},
    };
    const int readsBefore = shell::pictureReadCount();
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.what);
        // Made anew in each round, so neither files nor messages carry over to the next set-up.
        TempAppFolder folder;
        DialogRecorder dialogs;
        setup.prepare(folder);
        for (const PictureEntry& entry : kPictures) {
            EXPECT_TRUE(entry.picture().isNull()) << entry.name;
            EXPECT_TRUE(pictureByName(QLatin1String(entry.name)).isNull()) << entry.name;
        }
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    // Attempts that find no file must not count as reads, over all four rounds.
    EXPECT_EQ(shell::pictureReadCount(), readsBefore);
}
