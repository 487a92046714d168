// The installed program as a user meets it: started on its own X server from
// a fresh copy of the application folder, driven by clicks and keys at the
// controls' design positions, judged by the files it leaves and by what its
// window shows.

#include "end_to_end.h"
#include "qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>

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
    return "\r\n[CORVANERING]\r\ngraph=" + appFolder.toStdString() +
           "eyes\\eyeS120.jpg\r\n"
           "incision=418.4\r\n"
           "incisiondepth=100\r\n"
           "ring=one segment: 160/20\r\n";
}

// Other exams in the folder, each a different case, so a wrong pick shows in
// the result file.
const QByteArray kOlderExam = "Surname=Older Exam\r\nEye=OS\r\nAsph Q 4.5mm=-0.5\r\n"
                              "Pachy Steepest Half Meridian 5.0mm zone=480\r\nPachy Min 5.0mm zone=470\r\n"
                              "SimK flat d=44\r\nSimK steep d=46\r\nSimK flat ax=30\r\nSimK steep ax=120\r\n";
const QByteArray kLowerCaseTwin = "Surname=Lower Case\r\nEye=OS\r\nAsph Q 4.5mm=1.5\r\n"
                                  "Pachy Steepest Half Meridian 5.0mm zone=600\r\nPachy Min 5.0mm zone=600\r\n"
                                  "SimK flat d=47\r\nSimK steep d=42\r\nSimK flat ax=170\r\nSimK steep ax=80\r\n";

std::string expectedSettingsFile(const QString& appFolder)
{
    return "\r\n[DIRECTORIES]\r\nimpexp=" + appFolder.toStdString() + "data_exchange\r\n";
}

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
    waitUntil([&] { return QFile::exists(resultFile); });
    EXPECT_EQ(readBytes(resultFile), expectedResultFile(run->folder()));
    EXPECT_EQ(entriesOf(exchange + QStringLiteral("Corvane")), QStringList{QStringLiteral("00000012.INI")});
    EXPECT_EQ(readBytes(exchange + QStringLiteral("00000012.INI")), kCase.toStdString());

    run->click(design::tabNameAndEye);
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

const char* entryName(Entry entry) { return entry == Entry::CommandLineFile ? "CommandLineFile" : "Typed"; }
void PrintTo(Entry entry, std::ostream* out) { *out << entryName(entry); }

class CaseEntry : public EndToEnd, public ::testing::WithParamInterface<Entry> {
protected:
    static void startWithExchangeFile(AppRun& run, QImage* resultPage)
    {
        // Two arguments: the program joins them with a blank into one path.
        writeBytes(run.scratch() + QStringLiteral("exams/case OD.INI"), kCase);
        ASSERT_NO_FATAL_FAILURE(start(
            run, {QStringLiteral("file=") + run.scratch() + QStringLiteral("exams/case"), QStringLiteral("OD.INI")}));
        ASSERT_NO_FATAL_FAILURE(nextAndCalculate(run, resultPage));
    }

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
        run.click(design::txtAsphericity);
        x.xdotool({QStringLiteral("type"), QStringLiteral("0,3")});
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
        ASSERT_NO_FATAL_FAILURE(startWithExchangeFile(*run, &page3));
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

TEST_F(EndToEnd, EveryStartRewritesTheSettingsFile)
{
    std::unique_ptr<AppRun> run;
    ASSERT_NO_FATAL_FAILURE(newRun(&run));
    const QString settings = run->folder() + QStringLiteral("config.ini");
    ASSERT_NO_FATAL_FAILURE(start(*run));
    EXPECT_EQ(run->title(), QStringLiteral("Corvane Rings Calculator v. " CORVANE_VERSION));
    waitUntil([&] { return readBytes(settings) == expectedSettingsFile(run->folder()); });
    EXPECT_EQ(readBytes(settings), expectedSettingsFile(run->folder()));
    EXPECT_TRUE(QDir(run->folder() + QStringLiteral("data_exchange/Corvane")).exists());
    quitWithExitCodeZero(*run);

    writeBytes(settings, "[Other]\nkey=value\n[Directories]\nImpExp=/somewhere/else\n");
    writeBytes(run->folder() + QStringLiteral("data_exchange/00000001.INI"), kCase);
    ASSERT_NO_FATAL_FAILURE(start(*run));
    waitUntil([&] { return readBytes(settings) == expectedSettingsFile(run->folder()); });
    EXPECT_EQ(readBytes(settings), expectedSettingsFile(run->folder()));
    EXPECT_EQ(readBytes(run->folder() + QStringLiteral("data_exchange/00000001.INI")), kCase.toStdString());
    quitWithExitCodeZero(*run);
}

} // namespace
