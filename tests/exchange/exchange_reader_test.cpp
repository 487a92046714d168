#include "exchange/exchange_reader.h"
#include "file_bytes.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exchange;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so every test starts with an empty folder, a
// reader that has loaded nothing and no messages.
class ExchangeReader : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + u'/' + name;
        writeBytes(path, bytes);
        return path;
    }

    // Both helpers use the same m_reader, so a file loaded by one is cached for the other.
    ExchangeValues readAll(const QString& path) { return readExchangeValues(m_reader, path, sink()); }
    // The first flag drops the cached lines after the read, the second keeps the read silent. Both
    // are off here, so reads share the cache and report their failures.
    QString read(const QString& path, const QString& key) { return m_reader.ReadINI(path, key, false, false, sink()); }

    MessageSink sink()
    {
        // The sink holds a pointer to the fixture and must not be called after the test has ended.
        return [this](const QString& text) { m_messages.append(text); };
    }

    static QStringList notDefined(const QStringList& keys, const QString& path)
    {
        // The texts follow the order of the keys, and the comparisons with m_messages depend on
        // that order.
        QStringList texts;
        for (const QString& key : keys)
            texts.append(key + " was not defined in " + path);
        return texts;
    }

    QTemporaryDir m_dir;
    ExchangeFileReader m_reader;
    QStringList m_messages;
};

// The sample mixes a decimal point with a decimal comma, writes one key in lower case and ends
// with a key that is not among the nine, which must cause no message.
const QByteArray kExam = "[Patient]\r\n"
                         "Surname=Núñez Ana\r\n"
                         "Eye=OS\r\n"
                         "Exam=12\r\n"
                         "\r\n"
                         "[Values]\r\n"
                         "Asph Q 4.5mm=-0.31\r\n"
                         "Pachy Steepest Half Meridian 5.0mm zone=480\r\n"
                         "pachy min 5.0mm zone=452.5\r\n"
                         "SimK flat d=43.25\r\n"
                         "SimK steep d=47,5\r\n"
                         "SimK flat ax=10\r\n"
                         "SimK steep ax=100\r\n"
                         "Other=1=2\r\n";

} // namespace

TEST_F(ExchangeReader, ReadsTheNineKeysOfAnExam)
{
    const QString path = write("00000012.INI", kExam);
    const ExchangeValues v = readAll(path);
    EXPECT_EQ(v.Surname, QString::fromUtf8("Núñez Ana"));
    EXPECT_EQ(v.Eye, "OS");
    EXPECT_EQ(v.Asphericity, "-0.31");
    EXPECT_EQ(v.Pachimetry1, "480");
    EXPECT_EQ(v.Pachimetry2, "452.5") << "keys match without regard to letter case";
    EXPECT_EQ(v.K1, "43.25");
    EXPECT_EQ(v.K2, "47,5");
    EXPECT_EQ(v.AxisK1, "10");
    EXPECT_EQ(v.AxisK2, "100");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    // The test of files that cannot be loaded counts on this number, as it expects one message per
    // key.
    EXPECT_EQ(exchangeKeys().size(), 9);
}

// Windows software writes exams with a byte-order mark, often in UTF-16; the
// first line then holds a key like any other.
TEST_F(ExchangeReader, AnExamWithAByteOrderMarkReadsAsWhatItIs)
{
    const QString exam =
        QString::fromUtf8("Surname=Núñez Ana\r\nEye=OS\r\nAsph Q 4.5mm=-0.31\r\n"
                          "Pachy Steepest Half Meridian 5.0mm zone=480\r\nPachy Min 5.0mm zone=452.5\r\n"
                          "SimK flat d=43.25\r\nSimK steep d=47,5\r\nSimK flat ax=10\r\nSimK steep ax=100\r\n");
    const auto withMark = [&](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(exam));
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } encodings[] = {
        {"UTF-8", withMark(QStringConverter::Utf8)},
        {"UTF-16LE", withMark(QStringConverter::Utf16LE)},
        {"UTF-16BE", withMark(QStringConverter::Utf16BE)},
    };
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        m_messages.clear();
        const ExchangeValues v = readAll(write(QString("%1.INI").arg(encoding.name), encoding.bytes));
        EXPECT_EQ(v.Surname, QString::fromUtf8("Núñez Ana"));
        EXPECT_EQ(v.Eye, "OS");
        EXPECT_EQ(v.Pachimetry2, "452.5");
        EXPECT_EQ(v.AxisK2, "100");
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    }
}

TEST_F(ExchangeReader, LinesAndValuesAreTakenAsWritten)
{
    // The first "=" ends the key and blanks around it are kept, so "Eye = OD" has the key "Eye "
    // and the value " OD".
    const QString path = write("a.INI", "Surname=Ann\r\n"
                                        "Surname=Ann=Lee\r\n"
                                        "Eye = OD\r\n"
                                        "SimK flat d= 43.25\r\n"
                                        "Pachy Min 5.0mm zone=500\r\n"
                                        "Pachy Min 5.0mm zone=\r\n"
                                        "[Asph Q 4.5mm]\r\n");
    EXPECT_EQ(read(path, "Surname"), "Ann Lee") << "the last line wins, further \"=\" become blanks";
    EXPECT_EQ(read(path, "Eye"), "") << "the blank belongs to the key";
    EXPECT_EQ(read(path, "Eye "), " OD");
    EXPECT_EQ(read(path, "SimK flat d"), " 43.25");
    EXPECT_EQ(read(path, "Pachy Min 5.0mm zone"), "") << "the last line wins even when empty";
    EXPECT_EQ(read(path, "Asph Q 4.5mm"), "");
    // An empty value is reported just like a missing key, and a section heading does not count as
    // a key. The three reads that gave "" thus left three messages, in the order of the reads.
    EXPECT_EQ(m_messages, notDefined({"Eye", "Pachy Min 5.0mm zone", "Asph Q 4.5mm"}, path));
}

TEST_F(ExchangeReader, OnlyCrLfEndsALine)
{
    // Without a CRLF the file is one single line. Its first "=" ends the key Surname, the later
    // ones become blanks and the line feeds stay in the value.
    const QString path = write("lf.INI", "Surname=Ann\nEye=OD\nSimK flat d=43\n");
    const ExchangeValues v = readAll(path);
    EXPECT_EQ(v.Surname, "Ann\nEye OD\nSimK flat d 43\n");
    EXPECT_EQ(v.Eye, "");
    QStringList others = exchangeKeys();
    // Surname comes first in the list and is the one key found, so the remaining eight are
    // reported.
    others.removeFirst();
    EXPECT_EQ(m_messages, notDefined(others, path));
}

TEST_F(ExchangeReader, AFileThatCannotBeLoadedIsReportedAtEveryRead)
{
    const QString missing = m_dir.path() + "\\00000012.INI.missing";
    const ExchangeValues v = readAll(missing);
    EXPECT_EQ(v.Surname, "");
    EXPECT_EQ(v.AxisK2, "");
    // A failed load is not remembered, so each of the nine keys tries again and sends its own
    // message. No "was not defined" text is added to it.
    EXPECT_EQ(m_messages, QStringList(9, "[BOT]" + missing + " could not be loaded."));

    m_messages.clear();
    EXPECT_EQ(read(m_dir.path(), "Surname"), "") << "a folder is no text file";
    EXPECT_EQ(m_messages, QStringList{"[BOT]" + m_dir.path() + " could not be loaded."});
}

TEST_F(ExchangeReader, ReadsWindows1252AndFolderPathsWithABackslash)
{
    write("00000012.INI", "Surname=N\xfa\xf1"
                          "ez\r\n");
    EXPECT_EQ(read(m_dir.path() + "\\00000012.INI", "Surname"), QString::fromUtf8("Núñez"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ExchangeReader, KeepsTheLinesOfTheLastFileLoaded)
{
    const QString first = write("00000001.INI", "Surname=Ann\r\n");
    const QString second = write("00000002.INI", "Surname=Bea\r\n");
    EXPECT_EQ(read(first, "Surname"), "Ann");

    // From here the disk and the cache differ, so the value returned shows which of them was used.
    write("00000001.INI", "Surname=Changed\r\n");
    EXPECT_EQ(read(first, "Surname"), "Ann") << "the same path text is not read again";
    QFile::remove(first);
    EXPECT_EQ(read(first, "Surname"), "Ann");

    EXPECT_EQ(read(second, "Surname"), "Bea");
    // Reading the second file has displaced the first, which must now be loaded again but has been
    // removed from the disk.
    EXPECT_EQ(read(first, "Surname"), "") << "another path replaced the cache";
    EXPECT_EQ(m_messages, QStringList{"[BOT]" + first + " could not be loaded."});
    EXPECT_EQ(read(second, "Surname"), "Bea") << "a failed load keeps the cache";

    write("00000002.INI", "Surname=Changed\r\n");
    // The read that asks for the reset still answers from the old lines, "Bea"; the cache is
    // dropped afterwards, and the next read sees the new file.
    EXPECT_EQ(m_reader.ReadINI(second, "Surname", true, true, sink()), "Bea");
    EXPECT_EQ(read(second, "Surname"), "Changed") << "a reset cache reads the file again";
}

TEST_F(ExchangeReader, PathsThatDifferInLetterCaseAreTwoFiles)
{
    // This needs a file system that tells letter case apart. Elsewhere the second write would
    // replace the first file and both reads would give "Bea".
    const QString upper = write("00000012.INI", "Surname=Ann\r\n");
    const QString lower = write("00000012.ini", "Surname=Bea\r\n");
    EXPECT_EQ(read(upper, "Surname"), "Ann");
    EXPECT_EQ(read(lower, "Surname"), "Bea");
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ExchangeReader, TheEmptyPathEqualsTheCachedPathAtFirst)
{
    // A new reader has an empty cached path, so the empty path counts as already loaded. The keys
    // are reported as not defined, and no load error appears.
    readAll(QString());
    EXPECT_EQ(m_messages, notDefined(exchangeKeys(), QString()));
    EXPECT_TRUE(m_messages.first().endsWith(" was not defined in "));
}

TEST_F(ExchangeReader, SilentReadsShowNothing)
{
    // Silence covers both kinds of message: the file that cannot be loaded here and the missing
    // key below.
    EXPECT_EQ(m_reader.ReadINI(m_dir.path() + "/missing", "Surname", false, true, sink()), "");
    const QString path = write("a.INI", "Eye=OD\r\n");
    EXPECT_EQ(m_reader.ReadINI(path, "Surname", false, true, sink()), "");
    // A silent read that finds its value also works with no sink at all.
    EXPECT_EQ(m_reader.ReadINI(path, "Eye", false, true, nullptr), "OD");
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST(ExchangeCaseFilling, DecimalPointsBecomeCommas)
{
    EXPECT_EQ(MiCDblR("43.25"), "43,25");
    EXPECT_EQ(MiCDblR("43,25"), "43,25");
    EXPECT_EQ(MiCDblR("1.2.3"), "1,2,3");
    EXPECT_EQ(MiCDblR(""), "");
}

TEST(ExchangeCaseFilling, ConeTypeFromTheAsphericity)
{
    const struct {
        const char* q;
        int row;
    } cases[] = {
        {"-0.23", 1}, {"-0,23", 1}, {"-1", 1},   {"-0.22", 2}, {"0.23", 2}, {"0.24", 0},
        {"1.24", 0},  {"1,24", 0},  {"1.25", 2}, {"3", 2},     {"", 2},     {"abc", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreselectConeType(c.q), c.row) << c.q;
}

TEST(ExchangeCaseFilling, EyeCodes)
{
    // Letter case is ignored but blanks are not. As the reader keeps blanks, a line "Eye= OD"
    // would end up as code 0.
    const struct {
        const char* eye;
        int code;
    } cases[] = {{"OD", 1}, {"OS", 2}, {"od", 1}, {"Os", 2}, {" OD", 0}, {"OD ", 0}, {"", 0}, {"R", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(eyeCode(c.eye), c.code) << '"' << c.eye << '"';
}
