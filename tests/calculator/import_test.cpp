/*
 * Checks how an exam gets from an exchange INI file into the window and how Calculate writes its
 * result file. An exam arrives through the command line while the window opens, or through the
 * IMPORT button, which looks in the folder named in config.ini. The tests write real files and
 * then compare the fields, the recorded messages and the rewritten files. Opening the window
 * creates the exchange folder, so tests that place exams there call open() first.
 */
#include "window_fixture.h"

#include "shell/pictures.h"

#include <QDir>
#include <QFile>

namespace {

// Holds the nine entries that the import asks for, plus Other, which it must pass over without a
// message. The fixed K values give a cylinder of 45.25 - 43.5 = 1.75, on which the expected ring
// in the result file depends.
QByteArray exchangeFile(const char* surname, const char* eye, const char* asphericity)
{
    return QByteArray("[Patient]\r\nSurname=") + surname + "\r\nEye=" + eye
           + "\r\n[Topography]\r\nAsph Q 4.5mm=" + asphericity
           + "\r\nPachy Steepest Half Meridian 5.0mm zone=500\r\nPachy Min 5.0mm zone=480\r\n"
             "SimK flat d=43.5\r\nSimK steep d=45.25\r\nSimK flat ax=10\r\nSimK steep ax=100\r\nOther=1\r\n";
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT leaves just this helper: the test is marked as failed but runs on. The file is closed
    // on return, so the program can read the full content afterwards.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString readFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty string. Without the Text flag the CR LF
    // pairs are kept, so tests can compare them.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ImportTest : public WindowTest {
protected:
    // No slash is added here, so folder.path() has to end in one.
    QString exchangeFolder() const { return folder.path() + "data_exchange"; }

    QStringList fields() const
    {
        return {window->txtName()->text(),        window->txtAsphericity()->text(), window->txtPachimetry1()->text(),
                window->txtPachimetry2()->text(), window->txtK1()->text(),          window->txtK2()->text(),
                window->txtAxisK1()->text(),      window->txtAxisK2()->text()};
    }

    QStringList resultFiles() const { return QDir(exchangeFolder() + "/Corvane").entryList(QDir::Files); }
};

// First in this file: the reader's line cache lives for the whole process, and
// only before any file was read does the empty path equal the cached one.
TEST_F(ImportTest, CommandLineEndingInTheMarkerImportsTheEmptyPath)
{
    App()->setCommandLine("file=");
    auto& w = open();
    // One message for each of the nine entries. This has to be an ASSERT, because first() and
    // last() need a list that is not empty.
    ASSERT_EQ(dialogs.messages.size(), 9);
    EXPECT_EQ(dialogs.messages.first(), "Surname was not defined in ");
    EXPECT_EQ(dialogs.messages.last(), "SimK steep ax was not defined in ");
    EXPECT_EQ(w.CmbBowties()->currentIndex(), 2) << "an empty asphericity selects NIPPLE CONES";
    EXPECT_EQ(w.flgSelect(), 0);
}

TEST_F(ImportTest, EveryStartSetsUpTheExchangeFolderAndRewritesTheSettings)
{
    // Neither the foreign section nor the other folder survives the start: the file is written
    // anew with one section, its name in capitals and its key in small letters.
    writeFile(folder.file("config.ini"), "[Other]\r\nkey=value\r\n[Directories]\r\nImpExp=/elsewhere\r\n");
    auto& w = open();
    EXPECT_EQ(w.lblDirectorio()->caption(), folder.path() + "data_exchange");
    EXPECT_TRUE(QDir(exchangeFolder() + "/Corvane").exists());
    EXPECT_EQ(readFile(folder.file("config.ini")),
              "\r\n[DIRECTORIES]\r\nimpexp=" + folder.path() + "data_exchange\r\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ImportTest, CommandLineImportFillsTheCaseButNamesNoResultFile)
{
    QDir().mkpath(folder.path() + "exams");
    const QString path = folder.path() + "exams/00000007.INI";
    writeFile(path, exchangeFile("Ana Ruiz", "OS", "-0.35"));
    App()->setCommandLine("file=" + path);
    auto& w = open();

    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Decimal points in the file become commas in the fields: 43.5 is shown as 43,5.
    EXPECT_EQ(fields(), (QStringList{"Ana Ruiz", "-0,35", "500", "480", "43,5", "45,25", "10", "100"}));
    EXPECT_EQ(w.CmbBowties()->currentIndex(), 1) << "q -0.35 is at most -0.23";
    EXPECT_EQ(w.flgSelect(), 2);
    EXPECT_EQ(w.cmdLeft2()->iconPicture().cacheKey(), eyeLeftSelect().cacheKey());
    EXPECT_EQ(w.lblArchivo()->caption(), "");

    w.cmdProcesar()->click();
    EXPECT_EQ(w.TabP()->value(), 2);
    EXPECT_TRUE(resultFiles().isEmpty());
}

TEST_F(ImportTest, CommandLineTakesTheTextUpToASecondMarker)
{
    const QString path = folder.path() + "a b.INI";
    writeFile(path, exchangeFile("Ana", "OD", "0.5"));
    // The marker is found in capitals too, the blank inside the path is kept, and the path ends
    // where the second marker begins.
    App()->setCommandLine("-x FILE=" + path + "file=other");
    auto& w = open();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.txtName()->text(), "Ana");
    EXPECT_EQ(w.CmbBowties()->currentIndex(), 0);
    EXPECT_EQ(w.flgSelect(), 1);
}

TEST_F(ImportTest, ImportTakesTheNewestExamAndCalculateWritesItsResultFile)
{
    open();
    writeFile(exchangeFolder() + "/00000003.INI", exchangeFile("Old", "OD", "0.5"));
    // This exam has the higher number and is also the later file, so it must win over
    // 00000003.INI.
    writeFile(exchangeFolder() + "/00000012.INI", exchangeFile("Ana Ruiz", "OD", "-0.35"));
    writeFile(exchangeFolder() + "/notes.txt", "x");
    window->cmdImport()->click();

    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
    EXPECT_EQ(window->lblArchivo()->caption(), "00000012.INI");
    EXPECT_EQ(window->txtName()->text(), "Ana Ruiz");
    EXPECT_EQ(window->TabP()->value(), 0) << "IMPORT turns no page";

    window->cmdProcesar()->click();
    const QString expected = "\r\n[CORVANERING]\r\ngraph=" + folder.path()
                             + "eyes\\eyeS120.jpg\r\nincision=400\r\nincisiondepth=100\r\n"
                               "ring=one segment: 140/15\r\n"; // PELLUCID (preselected by q -0.35), cylinder 1.75
    const QString resultFile = exchangeFolder() + "/Corvane/00000012.INI";
    EXPECT_EQ(readFile(resultFile), expected);

    // Earlier content is kept, and a second calculation writes the same values.
    writeFile(resultFile, (readFile(resultFile) + "\r\n[Mine]\r\nx=1\r\n").toUtf8());
    window->cmdProcesar()->click();
    // [Mine] coming back as [MINE] shows that the file is read and written anew, not appended to;
    // the earlier [CORVANERING] values are replaced, not doubled.
    EXPECT_EQ(readFile(resultFile), expected + "\r\n[MINE]\r\nx=1\r\n");
    EXPECT_EQ(resultFiles(), QStringList{"00000012.INI"});
}

TEST_F(ImportTest, NoExamKeepsTheEarlierFileAndTheCase)
{
    open();
    window->cmdProcesar()->click();
    EXPECT_TRUE(resultFiles().isEmpty()) << "nothing is written before an IMPORT";

    writeFile(exchangeFolder() + "/00000012.INI", exchangeFile("Ana", "OD", "0.5"));
    window->cmdImport()->click();
    QFile::remove(exchangeFolder() + "/00000012.INI");
    // Eight characters and the right extension, but letters where an exam has digits, so the
    // import must not take it.
    writeFile(exchangeFolder() + "/ABCDEFGH.INI", exchangeFile("Bo", "OS", "0.5"));
    dialogs.messages.clear();
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.messages,
              QStringList{QString::fromUtf8("Probablemente no se encuentra ningún archivo INI con nombre 0000000X")});
    EXPECT_EQ(window->lblArchivo()->caption(), "00000012.INI");
    EXPECT_EQ(window->txtName()->text(), "Ana");
}

TEST_F(ImportTest, MissingSettingsEntryAsksForTheFolder)
{
    open();
    QFile::remove(folder.file("config.ini"));
    dialogs.folderAnswers = QStringList{QString()};
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.messages, (QStringList{"Error!", QString::fromUtf8("Probablemente no se encuentra ningún "
                                                                         "archivo INI con nombre 0000000X")}));
    EXPECT_EQ(window->lblDirectorio()->caption(), "");
    EXPECT_EQ(readFile(folder.file("config.ini")), "\r\n[DIRECTORIES]\r\nimpexp=\r\n");

    // The empty entry reads back as missing: the chooser is asked again.
    const QString chosen = folder.path() + "picked";
    QDir().mkpath(chosen);
    // The extension in small letters must be found as well, and the result file keeps that
    // spelling.
    writeFile(chosen + "/00000005.ini", exchangeFile("Eva", "OD", "0.5"));
    dialogs.messages.clear();
    dialogs.folderAnswers = QStringList{chosen};
    window->cmdImport()->click();
    EXPECT_EQ(dialogs.folderRequests, 2);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000005.ini")});
    EXPECT_EQ(window->lblDirectorio()->caption(), chosen);
    EXPECT_EQ(readFile(folder.file("config.ini")), "\r\n[DIRECTORIES]\r\nimpexp=" + chosen + "\r\n");
    EXPECT_EQ(window->txtName()->text(), "Eva");

    // The result goes under the folder that lblDirectorio shows.
    window->cmdProcesar()->click();
    EXPECT_TRUE(QFile::exists(chosen + "/Corvane/00000005.ini"));
}

TEST_F(ImportTest, MissingExchangeFileShowsNineMessagesAndLeavesTheEye)
{
    open();
    window->cmdRight1()->click();
    App()->setCommandLine(QString());
    writeFile(exchangeFolder() + "/00000012.INI", exchangeFile("Ana", "OS", "0.5"));
    window->cmdImport()->click();
    EXPECT_EQ(window->flgSelect(), 2);
    // A path text other than the cached one that names no file.
    QFile::remove(exchangeFolder() + "/00000012.INI");
    // A folder that bears an exam's name is found by the search but cannot be read as a file.
    QDir().mkpath(exchangeFolder() + "/00000013.INI");
    dialogs.messages.clear();
    window->cmdImport()->click();
    // One message for the name that was found and nine for its entries.
    ASSERT_EQ(dialogs.messages.size(), 10);
    EXPECT_EQ(dialogs.messages.value(1), "[BOT]" + exchangeFolder() + "\\00000013.INI could not be loaded.");
    EXPECT_EQ(fields(), QStringList(8, QString()));
    EXPECT_EQ(window->CmbBowties()->currentIndex(), 2);
    EXPECT_EQ(window->flgSelect(), 2);
}

} // namespace
