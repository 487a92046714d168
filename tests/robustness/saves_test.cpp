// What a start and a CALCULATE save, beside what others keep in the same
// folders: a person's own copies, and another user renaming links in.

#include "link_swapper.h"
#include "robustness_fixture.h"

#include <QDeadlineTimer>
#include <ctime>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>

namespace {

class SavesTest : public RobustnessTest {
protected:
    // Imports exam() as 00000012.INI, so that CALCULATE writes its result file.
    void openAndImport()
    {
        ASSERT_TRUE(QDir().mkpath(resultFolder()));
        ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", exam()));
        open();
        window->cmdImport()->click();
        ASSERT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
        dialogs.messages.clear();
    }

    static void backdate(const QString& path, int seconds)
    {
        const timespec then{time(nullptr) - seconds, 0};
        const timespec times[2] = {then, then};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
};

TEST_F(SavesTest, APersonsOwnFilesBesideTheSavedOnesAreKept)
{
    const struct {
        const char* folder;
        const char* name;
    } copies[] = {
        {"", "config.ini.backup"},
        {"", "config.ini.202401"},
        {"", "config.ini.Ab12Cd"},
        {"data_exchange/Corvane/", "00000012.INI.backup"},
        {"data_exchange/Corvane/", "00000012.INI.before"},
        {"data_exchange/Corvane/", "00000012.INI.orig01"},
    };
    ASSERT_TRUE(QDir().mkpath(resultFolder()));
    for (const auto& copy : copies) {
        const QString path = folder.file(copy.folder) + copy.name;
        ASSERT_TRUE(writeBytes(path, "[Directories]\r\nImpExp=/clinic/share\r\n"));
        backdate(path, 3600);
    }

    openAndImport();
    window->cmdProcesar()->click();
    expectCalculated();
    ASSERT_TRUE(readBytes(resultFolder() + "/00000012.INI").contains("\r\nring=one segment: 140/15\r\n"));
    for (const auto& copy : copies)
        EXPECT_EQ(readBytes(folder.file(copy.folder) + copy.name), "[Directories]\r\nImpExp=/clinic/share\r\n")
            << copy.name;
}

// A result file or result folder that another member of the group turns into
// a link to someone's files elsewhere, and back, again and again while the
// surgeon calculates: no CALCULATE reads or writes anything there.
struct SwapCase {
    const char* name;
    bool folder;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwappedResultLinks : public SavesTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedResultLinks, NeverLeadCalculateOutOfTheExchangeFolder)
{
    const QString outside = folder.file("home");
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray theirs = "[Mine]\r\nsecret=1\r\n";
    ASSERT_TRUE(writeBytes(outside + "/00000012.INI", theirs));
    openAndImport();
    window->cmdProcesar()->click();
    expectCalculated();

    {
        const LinkSwapper swapper(GetParam().folder ? resultFolder() : resultFolder() + "/00000012.INI",
                                  GetParam().folder ? outside : outside + "/00000012.INI");
        // However fast the swaps come on this machine, many fall among the presses.
        const QDeadlineTimer deadline(60000);
        for (int presses = 0; (presses < 300 || swapper.swaps() < 100) && !deadline.hasExpired(); ++presses)
            window->cmdProcesar()->click();
        EXPECT_GE(swapper.swaps(), 100);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readBytes(outside + "/00000012.INI"), theirs);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"00000012.INI"});
    for (const QFileInfo& file : QDir(resultFolder()).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!file.isSymLink()) {
            EXPECT_FALSE(readBytes(file.filePath()).contains("secret")) << file.fileName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedResultLinks,
                         ::testing::Values(SwapCase{"TheResultFile", false}, SwapCase{"TheResultFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
