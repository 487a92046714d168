// The installed program as a user meets it: started on its own X server from
// a fresh copy of the application folder, driven by clicks and keys at the
// controls' design positions, judged by the files it leaves and by what its
// window shows.

#include "end_to_end.h"
#include "file_size_limit.h"
#include "qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// The case of the exams below, worked out by hand from the nomogram: Q 0.3
// preselects "OVAL CONES" and adjusts to 0.53, so one 160º segment, the
// thickest under half of 450 µm, 200 µm; K2 is the steeper, so the axis is
// 100, which for the right eye is diagram eyeS120; the manual depth is
// 0.8 × 523 = 418.40000000000003, written to seven digits.
const QByteArray kCase = "[Patient]\r\n"
                         "Surname=Ana Ruiz\r\n"
                         "Eye=OD\r\n"
                         "[Topography]\r\n"
                         "Asph Q 4.5mm=0.3\r\n"
                         "Pachy Steepest Half Meridian 5.0mm zone=523\r\n"
                         "Pachy Min 5.0mm zone=450\r\n"
                         "SimK flat d=43.5\r\n"
                         "SimK steep d=45.25\r\n"
                         "SimK flat ax=10\r\n"
                         "SimK steep ax=100\r\n";

std::string expectedResultFile(const QString& appFolder)
{
    return "\r\n[CORVANERING]\r\ngraph=" + appFolder.toStdString()
           + "eyes\\eyeS120.jpg\r\n"
             "incision=418.4\r\n"
             "incisiondepth=100\r\n"
             "ring=one segment: 160/20\r\n";
}

// Other exams in the folder, each a different case, so a wrong pick shows in
// the result file.
const QByteArray kOlderExam = "Surname=Older Exam\r\nEye=OS\r\nAsph Q 4.5mm=-0.5\r\n"
                              "Pachy Steepest Half Meridian 5.0mm zone=480\r\nPachy Min 5.0mm zone=470\r\n"
                              "SimK flat d=44\r\nSimK steep d=46\r\nSimK flat ax=30\r\nSimK steep ax=120\r\n";
// Saved under the same name as kCase except for the letter case of the ending. Every value differs
// from kCase, such as the left eye and Q 1.5, so picking this file would change the result.
const QByteArray kLowerCaseTwin = "Surname=Lower Case\r\nEye=OS\r\nAsph Q 4.5mm=1.5\r\n"
                                  "Pachy Steepest Half Meridian 5.0mm zone=600\r\nPachy Min 5.0mm zone=600\r\n"
                                  "SimK flat d=47\r\nSimK steep d=42\r\nSimK flat ax=170\r\nSimK steep ax=80\r\n";

std::string expectedSettingsFile(const QString& appFolder)
{
    // The folder already ends in "/", so data_exchange is joined on directly, and the value itself
    // has no final slash.
    return "\r\n[DIRECTORIES]\r\nimpexp=" + appFolder.toStdString() + "data_exchange\r\n";
}

// Four files compete: number 3 is lower, "notes.txt" is no exam, and the ".ini" twin has the same
// number as the ".INI" file that must win. All of them are in place before the program starts.
TEST_F(EndToEnd, ImportPicksTheHighestExamAndCalculateWritesItsResultFile)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString exchange = run->folder() + QStringLiteral("data_exchange/");
    writeBytes(exchange + QStringLiteral("00000003.INI"), kOlderExam);
    writeBytes(exchange + QStringLiteral("00000012.INI"), kCase);
    writeBytes(exchange + QStringLiteral("00000012.ini"), kLowerCaseTwin);
    writeBytes(exchange + QStringLiteral("notes.txt"), "Surname=Not An Exam\r\n");
    ASSERT_NO_FATAL_FAILURE(start(*run));

    ASSERT_NO_FATAL_FAILURE(importExam(*run));
    QImage page3;
    ASSERT_NO_FATAL_FAILURE(nextAndCalculate(*run, &page3));

    const QString resultFile = exchange + QStringLiteral("Corvane/00000012.INI");
    // The outcome of the wait is not checked here, since the comparison that follows reports a
    // missing file itself.
    waitUntil([&] { return QFile::exists(resultFile); });
    EXPECT_EQ(readBytes(resultFile), expectedResultFile(run->folder()));
    // A single entry shows that no other exam got a result file, and the next check that the
    // picked exam was left as it was.
    EXPECT_EQ(entriesOf(exchange + QStringLiteral("Corvane")), QStringList{QStringLiteral("00000012.INI")});
    EXPECT_EQ(readBytes(exchange + QStringLiteral("00000012.INI")), kCase.toStdString());

    run->click(design::tabNameAndEye);
    // Each wait compares with the page just left, so the next tab is clicked, and each picture
    // saved, only after the switch has shown.
    const QImage page1 = run->waitForPicture([&](const QImage& shown) { return shown != page3; });
    run->click(design::tabKeratometry);
    const QImage page2 = run->waitForPicture([&](const QImage& shown) { return shown != page1; });
    saveArtifact(page1, QStringLiteral("page1.png"));
    saveArtifact(page2, QStringLiteral("page2.png"));
    saveArtifact(page3, QStringLiteral("page3.png"));

    quitWithExitCodeZero(*run);
}

// Other roads to the same case must give the same result page, pixel for
// pixel, as the IMPORT of that case; only IMPORT names a result file.
enum class Entry { CommandLineFile, Typed };

// The name becomes part of the test's name, where gtest takes only letters, digits and
// underscores, and of the saved picture's file name.
const char* entryName(Entry entry) { return entry == Entry::CommandLineFile ? "CommandLineFile" : "Typed"; }
// gtest finds this overload by the argument's type and prints the name instead of a bare value.
void PrintTo(Entry entry, std::ostream* out) { *out << entryName(entry); }

class CaseEntry : public EndToEnd, public ::testing::WithParamInterface<Entry> {
protected:
    // Enters kCase by hand: 43.5 and 45.25 with their axes 10 and 100, then the thicknesses 523
    // and 450, and last Q 0.3. Decimals are typed with a comma where the file has a point, so
    // equal result pages also show that both are read alike.
    static void typeTheCase(AppRun& run, QImage* resultPage)
    {
        const XDisplay& x = run.display();
        ASSERT_NO_FATAL_FAILURE(start(run));
        const QImage opened = run.waitForPicture([](const QImage&) { return true; });
        x.xdotool({QStringLiteral("type"), QStringLiteral("Ana Ruiz")}); // the opening put the focus in txtName
        run.click(design::cmdRight1);
        run.click(design::cmdSiguiente);
        const QImage page2 = run.waitForPicture([&](const QImage& shown) { return shown != opened; });
        // An accepted Return moves the focus down the power column, then on to the
        // pachymetries, so each value lands in its own field only if every check passes.
        for (const char* value : {"43,5", "45,25", "10", "100", "523", "450"}) {
            x.xdotool({QStringLiteral("type"), QLatin1String(value)});
            x.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        }
        // This field is reached by a click, as the Return keys before it only lead through the six
        // values of the loop.
        run.click(design::txtAsphericity);
        x.xdotool({QStringLiteral("type"), QStringLiteral("0,3")});
        // The page with all values entered is the base for the next wait; without it, a late
        // redraw of typed text could pass for the result page.
        const QImage typed = run.waitForPicture([&](const QImage& shown) { return shown != page2; });
        expectNoMessageBox(run);
        run.click(design::cmdProcesar);
        *resultPage = run.waitForPicture([&](const QImage& shown) { return shown != typed; });
        expectNoMessageBox(run);
    }
};

TEST_P(CaseEntry, ShowsTheResultPageOfTheImportedCaseAndWritesNoResultFile)
{
    std::unique_ptr<AppRun> reference;
    ASSERT_NO_FATAL_FAILURE(newRun(&reference));
    writeBytes(reference->folder() + QStringLiteral("data_exchange/00000012.INI"), kCase);
    ASSERT_NO_FATAL_FAILURE(start(*reference));
    ASSERT_NO_FATAL_FAILURE(importExam(*reference));
    QImage importedPage;
    ASSERT_NO_FATAL_FAILURE(nextAndCalculate(*reference, &importedPage));
    quitWithExitCodeZero(*reference);

    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    QImage page3;
    if (GetParam() == Entry::CommandLineFile) {
        ASSERT_NO_FATAL_FAILURE(startWithExchangeFile(*run, kCase, &page3));
    } else {
        ASSERT_NO_FATAL_FAILURE(typeTheCase(*run, &page3));
    }

    const QString artifact = QLatin1String(entryName(GetParam())) + QStringLiteral("-page3.png");
    saveArtifact(page3, artifact);
    EXPECT_TRUE(page3 == importedPage) << "the result page differs from the imported case's: see "
                                       << CORVANE_E2E_ARTIFACTS "/" << artifact.toStdString();
    EXPECT_EQ(entriesOf(run->folder() + QStringLiteral("data_exchange/Corvane")), QStringList());

    quitWithExitCodeZero(*run);
}

INSTANTIATE_TEST_SUITE_P(Roads, CaseEntry, ::testing::Values(Entry::CommandLineFile, Entry::Typed),
                         [](const ::testing::TestParamInfo<Entry>& info) { return entryName(info.param); });

// A fontconfig setup of this machine's own with the design's font family
// hidden, as on a machine that lacks it.
const QByteArray kFontsWithoutLiberation =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
    "  <selectfont><rejectfont><glob>/usr/share/fonts/truetype/liberation*</glob></rejectfont></selectfont>\n"
    "</fontconfig>\n";

QString fontFor(const QString& family)
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{family}"), family});
    match.waitForFinished(10000);
    return QString::fromUtf8(match.readAllStandardOutput());
}

TEST_F(EndToEnd, ResultPageIsTheSameOnAMachineWithoutTheDesignFont)
{
    std::unique_ptr<AppRun> reference;
    ASSERT_NO_FATAL_FAILURE(newRun(&reference));
    QImage withFont;
    ASSERT_NO_FATAL_FAILURE(startWithExchangeFile(*reference, kCase, &withFont));
    quitWithExitCodeZero(*reference);

    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString config = run->scratch() + QStringLiteral("fonts.conf");
    writeBytes(config, kFontsWithoutLiberation);
    // The program inherits the test's environment.
    qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
    const QString fallback = fontFor(QStringLiteral("Liberation Sans"));
    QImage withoutFont;
    startWithExchangeFile(*run, kCase, &withoutFont);
    qunsetenv("FONTCONFIG_FILE");
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(fallback.isEmpty() || fallback.startsWith(QStringLiteral("Liberation")))
        << "the font is not hidden: fontconfig gives " << fallback.toStdString();

    saveArtifact(withoutFont, QStringLiteral("page3-without-system-font.png"));
    EXPECT_TRUE(withoutFont == withFont) << "the result page differs where fontconfig gives " << fallback.toStdString()
                                         << ": see " CORVANE_E2E_ARTIFACTS "/page3-without-system-font.png";
    quitWithExitCodeZero(*run);
}

// Quits from the keratometry page; the settings test does so from the first page and CaseEntry
// from the result page.
TEST_F(EndToEnd, QuitButtonEndsTheProgramOnAnyPage)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    ASSERT_NO_FATAL_FAILURE(start(*run));
    const QImage page1 = run->waitForPicture([](const QImage&) { return true; });
    run->click(design::tabKeratometry);
    run->waitForPicture([&](const QImage& shown) { return shown != page1; });
    quitWithExitCodeZero(*run);
}

// Two starts in one copy: the first finds no config.ini, the second finds one with other contents,
// and both must leave the same bytes.
TEST_F(EndToEnd, EveryStartRewritesTheSettingsFile)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString settings = run->folder() + QStringLiteral("config.ini");
    ASSERT_NO_FATAL_FAILURE(start(*run));
    EXPECT_EQ(run->title(), QStringLiteral("Corvane Rings Calculator v. " CORVANE_VERSION));
    // Waits for the contents and not just for the file, which may exist before it is fully written
    // and, at the second start, is there from the beginning.
    waitUntil([&] { return readBytes(settings) == expectedSettingsFile(run->folder()); });
    EXPECT_EQ(readBytes(settings), expectedSettingsFile(run->folder()));
    // The copy leaves data_exchange out, so this folder can only come from the program.
    EXPECT_TRUE(QDir(run->folder() + QStringLiteral("data_exchange/Corvane")).exists());
    quitWithExitCodeZero(*run);

    // Another section, LF line ends, different letter case and a foreign folder: none of it may
    // survive the next start.
    writeBytes(settings, "[Other]\nkey=value\n[Directories]\nImpExp=/somewhere/else\n");
    writeBytes(run->folder() + QStringLiteral("data_exchange/00000001.INI"), kCase);
    ASSERT_NO_FATAL_FAILURE(start(*run));
    waitUntil([&] { return readBytes(settings) == expectedSettingsFile(run->folder()); });
    EXPECT_EQ(readBytes(settings), expectedSettingsFile(run->folder()));
    EXPECT_EQ(readBytes(run->folder() + QStringLiteral("data_exchange/00000001.INI")), kCase.toStdString());
    quitWithExitCodeZero(*run);
}

// Every entry below the folder, with its kind and content.
QStringList filesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        QString line = entry.filePath() + u' ';
        if (entry.isSymLink())
            line += QStringLiteral("link to ") + entry.symLinkTarget();
        else if (entry.isDir())
            line += QStringLiteral("folder");
        else if (!entry.isFile())
            line += QStringLiteral("special");
        else
            line += QString::fromStdString(readBytes(entry.filePath()));
        entries << line;
    }
    entries.sort();
    return entries;
}

// A disk without room for one byte more: no save of the program can succeed.
// The result file holds the topographer's own sections, which must survive.
TEST_F(EndToEnd, AFullDiskLeavesEveryFileAsItWasAndTheWindowWorking)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString exchange = run->folder() + QStringLiteral("data_exchange/");
    writeBytes(exchange + QStringLiteral("00000012.INI"), kCase);
    writeBytes(exchange + QStringLiteral("Corvane/00000012.INI"), "[Topographer]\r\nMap=1\r\nNotes=keep\r\n");
    writeBytes(run->folder() + QStringLiteral("config.ini"),
               "[Directories]\nImpExp=" + exchange.chopped(1).toUtf8() + "\n[Other]\nkey=value\n");
    const QStringList before = filesBelow(run->folder() + QStringLiteral("data_exchange"));
    const std::string settingsBefore = readBytes(run->folder() + QStringLiteral("config.ini"));
    {
        const FileSizeLimit fullDisk(0);
        ASSERT_NO_FATAL_FAILURE(start(*run));
    }
    ASSERT_NO_FATAL_FAILURE(importExam(*run));
    QImage page3;
    ASSERT_NO_FATAL_FAILURE(nextAndCalculate(*run, &page3));
    run->click(design::tabNameAndEye);
    EXPECT_NE(run->waitForPicture([&](const QImage& shown) { return shown != page3; }), page3)
        << "the window does not answer";

    EXPECT_EQ(readBytes(run->folder() + QStringLiteral("config.ini")), settingsBefore);
    EXPECT_EQ(filesBelow(run->folder() + QStringLiteral("data_exchange")), before);
    quitWithExitCodeZero(*run);
}

// The newest exam is something that reading would wait on or never finish:
// each of the nine reads says it could not be loaded, and nothing changes.
enum class NoFile { Fifo, EndlessDevice };
const char* noFileName(NoFile kind) { return kind == NoFile::Fifo ? "Fifo" : "EndlessDevice"; }
void PrintTo(NoFile kind, std::ostream* out) { *out << noFileName(kind); }

class ExamThatIsNoFile : public EndToEnd, public ::testing::WithParamInterface<NoFile> {};

TEST_P(ExamThatIsNoFile, IsReportedNineTimesAndLeavesTheWindowWorking)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString exchange = run->folder() + QStringLiteral("data_exchange/");
    writeBytes(exchange + QStringLiteral("00000012.INI"), kCase);
    const QString newest = exchange + QStringLiteral("00000099.INI");
    if (GetParam() == NoFile::Fifo)
        ASSERT_EQ(mkfifo(QFile::encodeName(newest).constData(), 0600), 0);
    else
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), newest));
    ASSERT_NO_FATAL_FAILURE(start(*run));
    const QString settings = run->folder() + QStringLiteral("config.ini");
    ASSERT_TRUE(waitUntil([&] { return readBytes(settings) == expectedSettingsFile(run->folder()); }));
    const QStringList before = filesBelow(run->folder() + QStringLiteral("data_exchange"));

    run->click(design::cmdImport);
    for (int box = 0; box < 10; ++box) {
        QString id;
        ASSERT_TRUE(run->waitForMessageBox(&id)) << "message " << box + 1 << " of 10 did not come";
        EXPECT_EQ(run->display().xdotool({QStringLiteral("getwindowname"), id}),
                  QStringLiteral("Corvane Rings Calculator"));
        ASSERT_TRUE(run->closeMessageBox(id));
    }
    expectNoMessageBox(*run);

    // The window still answers: NEXT without a name shows its refusal.
    run->click(design::cmdSiguiente);
    QString refusal;
    ASSERT_TRUE(run->waitForMessageBox(&refusal)) << "the window does not answer";
    ASSERT_TRUE(run->closeMessageBox(refusal));

    EXPECT_EQ(filesBelow(run->folder() + QStringLiteral("data_exchange")), before);
    EXPECT_EQ(readBytes(settings), expectedSettingsFile(run->folder()));
    quitWithExitCodeZero(*run);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExamThatIsNoFile, ::testing::Values(NoFile::Fifo, NoFile::EndlessDevice),
                         [](const ::testing::TestParamInfo<NoFile>& info) { return noFileName(info.param); });

} // namespace
