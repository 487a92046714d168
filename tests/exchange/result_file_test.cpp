/*
 * Checks writeResultFile, which puts four entries into the CORVANERING section of a file in the
 * Corvane subfolder of the exchange folder. A file already there is merged: the four entries are
 * replaced and the rest stays. The last three tests cover an exchange folder that is gone, an
 * empty file name and an empty folder name.
 */
#include "file_bytes.h"
#include "result_file.h"
#include "temp_app_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using exchange::writeResultFile;

namespace {

class ExchangeResultFile : public ::testing::Test {
protected:
    // writeResultFile does not make the exchange folder itself, so the fixture has to; m_app is
    // already built when this body runs.
    ExchangeResultFile() { QDir().mkpath(exchangeFolder()); }

    QString exchangeFolder() const { return m_app.file("data_exchange"); }
    QString resultFile(const QString& name) const { return m_app.file("data_exchange/Corvane/") + name; }

    // The picture is fixed, so calls compared with this text have to pass eyeS150. The axis is
    // expected under incisiondepth and the depth under incision.
    QByteArray expectedSection(const char* ring, const char* axis, const char* depth) const
    {
        return "\r\n[CORVANERING]\r\ngraph=" + m_app.path().toUtf8() + "eyes\\eyeS150.jpg\r\nincision=" + depth +
               "\r\nincisiondepth=" + axis + "\r\nring=" + ring + "\r\n";
    }

    TempAppFolder m_app;
};

} // namespace

TEST_F(ExchangeResultFile, WritesTheFourEntriesAndTheSameFileTwice)
{
    const QString ring = QString::fromUtf8("Use one 160º segment of 200 µm");
    writeResultFile(exchangeFolder(), "00000012.INI", ring, "eyeS150", 100.0, 0.8 * 500.0);
    const QByteArray expected = expectedSection("Use one 160\xc2\xba segment of 200 \xc2\xb5m", "100", "400");
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), expected);

    writeResultFile(exchangeFolder(), "00000012.INI", ring, "eyeS150", 100.0, 400.0);
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), expected);

    // Numbers are written in short decimal form: 100 without a fraction above, and 0.8 * 333 here
    // as 266.4.
    writeResultFile(exchangeFolder(), "00000012.INI", "x", "eyeS150", 97.5, 0.8 * 333.0);
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), expectedSection("x", "97.5", "266.4"));
}

TEST_F(ExchangeResultFile, KeepsWhatElseTheFileHeld)
{
    QDir().mkpath(resultFile(""));
    writeBytes(resultFile("00000012.INI"), "[Patient]\r\n"
                                           "Name=N\xfa\xf1" "ez\r\n"
                                           "[CorvaneRing]\r\n"
                                           "RING=old\r\n"
                                           "Extra=1\r\n");
    writeResultFile(exchangeFolder(), "00000012.INI", "new", "eyeS150", 100.0, 400.0);
    const QByteArray ours = expectedSection("new", "100", "400");
    // Cuts the header off our section, so that extra, which sorts before graph, can be placed
    // between the two.
    EXPECT_EQ(readBytes(resultFile("00000012.INI")),
              "\r\n[CORVANERING]\r\nextra=1" + ours.mid(ours.indexOf("\r\ngraph=")) +
                  "\r\n[PATIENT]\r\nname=N\xc3\xba\xc3\xb1" "ez\r\n");
}

TEST_F(ExchangeResultFile, AnExchangeFolderThatIsGoneIsNotMadeAgain)
{
    const QString gone = m_app.file("picked");
    writeResultFile(gone, "00000012.INI", "x", "eyeS150", 100.0, 400.0);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(ExchangeResultFile, WithoutAnImportedFileNameNothingIsWritten)
{
    writeResultFile(exchangeFolder(), QString(), "x", "eyeS150", 100.0, 400.0);
    EXPECT_TRUE(QFileInfo(resultFile("")).isDir()) << "the result folder is still made";
    EXPECT_TRUE(QDir(resultFile("")).isEmpty());
}

TEST_F(ExchangeResultFile, WithoutAnExchangeFolderNothingIsMadeAtTheTop)
{
    // A folder that was there beforehand would make the check below fail whatever the call did.
    if (QFileInfo::exists("/Corvane"))
        GTEST_SKIP() << "/Corvane exists already";
    writeResultFile(QString(), "00000012.INI", "x", "eyeS150", 100.0, 400.0);
    EXPECT_FALSE(QFileInfo::exists("/Corvane"));
}
