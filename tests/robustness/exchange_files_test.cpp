// Exchange folders holding what a user can leave there: a very large exam, a
// picture saved under an exam's name, a folder named like an exam.

#include "robustness_fixture.h"

#include "exchange/exchange_reader.h"

#include <QElapsedTimer>

namespace {

class ExchangeFilesTest : public RobustnessTest {
protected:
    void SetUp() override
    {
        RobustnessTest::SetUp();
        open();
        dialogs.messages.clear();
    }

    // About six megabytes of keys the program does not read, some holding "=".
    static QByteArray noise(const char* lineEnd)
    {
        QByteArray bytes;
        for (int i = 0; i < 120000; ++i)
            bytes += "Map point " + QByteArray::number(i) + "=0.125=0.250=0.375=sample" + lineEnd;
        return bytes;
    }

    static QString notDefined(const QString& key, const QString& path) { return key + " was not defined in " + path; }
};

TEST_F(ExchangeFilesTest, AnExamOfSeveralMegabytesIsReadWhole)
{
    // Earlier lines of the same keys give way to the last ones.
    const QByteArray bytes = "Surname=Decoy\r\nEye=OS\r\n" + noise("\r\n") + exam();
    ASSERT_GT(bytes.size(), 5'000'000);
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", bytes));

    QElapsedTimer timer;
    timer.start();
    window->cmdImport()->click();
    EXPECT_LT(timer.elapsed(), 20'000) << "an import of a large exam stays quick";

    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8("Último archivo detectado 00000012.INI")});
    EXPECT_EQ(fields(), examFields());
    EXPECT_EQ(window->flgSelect(), 1);

    dialogs.messages.clear();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
    EXPECT_TRUE(readBytes(resultFolder() + "/00000012.INI").contains("\r\nring=one segment: 140/15\r\n"));
}

TEST_F(ExchangeFilesTest, ASeveralMegabyteExamWithLfLineEndsIsOneLine)
{
    const QByteArray bytes = exam().mid(exam().indexOf("Surname")).replace("\r\n", "\n") + noise("\n");
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", bytes));
    window->cmdImport()->click();

    // Only the key at the very start matches; its value runs to the end.
    const QString path = exchangeFolder() + "\\00000012.INI";
    QStringList expected{QString::fromUtf8("Último archivo detectado 00000012.INI")};
    for (const QString& key : exchange::exchangeKeys().mid(1))
        expected << notDefined(key, path);
    EXPECT_EQ(dialogs.messages, expected);
    EXPECT_TRUE(window->txtName()->text().startsWith("Ana Ruiz\nEye OD\n[Topography]\nAsph Q 4.5mm -0.35"));
    EXPECT_EQ(window->CmbBowties()->currentIndex(), 2);

    dialogs.messages.clear();
    typeQuietCase();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
}

// A picture renamed like an exam, in each place where the program reads an
// INI file: the settings file, the newest exam and its result file.
TEST_F(ExchangeFilesTest, ABinaryFileWithAnIniNameReadsAsTextWithoutKeys)
{
    const QByteArray picture = readBytes(folder.path() + "Resources/fondo.jpg");
    ASSERT_GT(picture.size(), 1000);
    ASSERT_TRUE(picture.contains('\0'));
    ASSERT_TRUE(writeBytes(folder.file("config.ini"), picture));
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", picture));
    ASSERT_TRUE(writeBytes(resultFolder() + "/00000012.INI", picture));

    // The next start replaces the settings file as always.
    window.reset();
    open();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readBytes(folder.file("config.ini")),
              ("\r\n[DIRECTORIES]\r\nimpexp=" + exchangeFolder() + "\r\n").toUtf8());

    window->cmdImport()->click();
    const QString path = exchangeFolder() + "\\00000012.INI";
    ASSERT_EQ(dialogs.messages.size(), 10);
    EXPECT_EQ(dialogs.messages.first(), QString::fromUtf8("Último archivo detectado 00000012.INI"));
    EXPECT_EQ(dialogs.messages.value(1), notDefined("Surname", path));
    EXPECT_EQ(dialogs.messages.last(), notDefined("SimK steep ax", path));
    EXPECT_EQ(fields(), QStringList(8, QString()));

    dialogs.messages.clear();
    typeQuietCase();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
    const QByteArray result = readBytes(resultFolder() + "/00000012.INI");
    EXPECT_TRUE(result.contains("\r\n[CORVANERING]\r\ngraph=")) << result.left(200).toStdString();
    EXPECT_TRUE(result.contains("\r\nring=one segment: 140/15\r\n"));
}

TEST_F(ExchangeFilesTest, AFolderNamedLikeAnExamIsPickedButNeitherReadNorWrittenOver)
{
    ASSERT_TRUE(writeBytes(exchangeFolder() + "/00000012.INI", exam()));
    for (const QString& place : {exchangeFolder(), resultFolder()}) {
        ASSERT_TRUE(QDir().mkpath(place + "/00000013.INI"));
        ASSERT_TRUE(writeBytes(place + "/00000013.INI/kept.txt", "kept"));
    }

    window->cmdImport()->click();
    const QString path = exchangeFolder() + "\\00000013.INI";
    ASSERT_EQ(dialogs.messages.size(), 10);
    EXPECT_EQ(dialogs.messages.first(), QString::fromUtf8("Último archivo detectado 00000013.INI"));
    EXPECT_EQ(QStringList(dialogs.messages.mid(1)), QStringList(9, "[BOT]" + path + " could not be loaded."));
    EXPECT_EQ(window->lblArchivo()->caption(), "00000013.INI");
    EXPECT_EQ(fields(), QStringList(8, QString()));

    dialogs.messages.clear();
    typeQuietCase();
    window->cmdProcesar()->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectCalculated();
    EXPECT_TRUE(QFileInfo(resultFolder() + "/00000013.INI").isDir());
    EXPECT_EQ(readBytes(resultFolder() + "/00000013.INI/kept.txt"), "kept");
}

} // namespace
