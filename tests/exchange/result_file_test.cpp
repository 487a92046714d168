/*
 * Calls writeResultFile on a temporary application folder and compares the files it leaves byte
 * for byte. The result goes into a CORVANERING section of a file in the Corvane folder below the
 * exchange folder, and other sections already there are merged, not lost. The remaining tests fix
 * when nothing may be written: no exchange folder, no file name, a link that leads to the wrong
 * place, or an existing file that cannot be read. The link and unreadable cases are tables whose
 * make function prepares the disk before the one call under test.
 */
#include "exchange/result_file.h"
#include "file_bytes.h"
#include "platform/core/files.h"
#include "temp_app_folder.h"
#include "unprivileged_user.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

using exchange::writeResultFile;

namespace {

class ExchangeResultFile : public ::testing::Test {
protected:
    // The exchange folder has to exist beforehand, as writeResultFile does not make it. The
    // Corvane folder below it is left to the call.
    ExchangeResultFile() { QDir().mkpath(exchangeFolder()); }

    QString exchangeFolder() const { return m_app.file("data_exchange"); }
    // An empty name gives the result folder itself, with a trailing slash.
    QString resultFile(const QString& name) const { return m_app.file("data_exchange/Corvane/") + name; }

    // Keys stand in the sorted order of a save. The fifth argument of writeResultFile is expected
    // under incisiondepth and the sixth under incision: 100.0 and 400.0 give incisiondepth=100 and
    // incision=400.
    QByteArray expectedSection(const char* ring, const char* axis, const char* depth) const
    {
        return "\r\n[CORVANERING]\r\ngraph=" + m_app.path().toUtf8() + "eyes\\eyeS150.jpg\r\nincision=" + depth
               + "\r\nincisiondepth=" + axis + "\r\nring=" + ring + "\r\n";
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

    // Writing again over an existing file replaces the four entries and adds no second section or
    // key.
    writeResultFile(exchangeFolder(), "00000012.INI", ring, "eyeS150", 100.0, 400.0);
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), expected);

    // Whole numbers are written without decimals, others with a point: 97.5 stays 97.5 and 0.8 *
    // 333 becomes 266.4.
    writeResultFile(exchangeFolder(), "00000012.INI", "x", "eyeS150", 97.5, 0.8 * 333.0);
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), expectedSection("x", "97.5", "266.4"));
}

TEST_F(ExchangeResultFile, KeepsWhatElseTheFileHeld)
{
    QDir().mkpath(resultFile(""));
    // The earlier file is Latin-1 with CR LF and mixed case; after the merge it comes back as
    // UTF-8 with sorted, normalised names. RING=old is the same key as ring and is replaced, while
    // Extra stays.
    writeBytes(resultFile("00000012.INI"), "[Patient]\r\n"
                                           "Name=N\xfa\xf1"
                                           "ez\r\n"
                                           "[CorvaneRing]\r\n"
                                           "RING=old\r\n"
                                           "Extra=1\r\n");
    writeResultFile(exchangeFolder(), "00000012.INI", "new", "eyeS150", 100.0, 400.0);
    const QByteArray ours = expectedSection("new", "100", "400");
    // The expected section is spliced: mid drops the header and starts at graph, so that extra=1
    // can stand before it in sorted order.
    EXPECT_EQ(readBytes(resultFile("00000012.INI")), "\r\n[CORVANERING]\r\nextra=1"
                                                         + ours.mid(ours.indexOf("\r\ngraph="))
                                                         + "\r\n[PATIENT]\r\nname=N\xc3\xba\xc3\xb1"
                                                           "ez\r\n");
}

TEST_F(ExchangeResultFile, AnExchangeFolderThatIsGoneIsNotMadeAgain)
{
    const QString gone = m_app.file("picked");
    writeResultFile(gone, "00000012.INI", "x", "eyeS150", 100.0, 400.0);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(ExchangeResultFile, WithoutAnImportedFileNameNothingIsWritten)
{
    // The folder is made although the name is null, so a missing name shows as an empty folder,
    // not as a missing one.
    writeResultFile(exchangeFolder(), QString(), "x", "eyeS150", 100.0, 400.0);
    EXPECT_TRUE(QFileInfo(resultFile("")).isDir()) << "the result folder is still made";
    EXPECT_TRUE(QDir(resultFile("")).isEmpty());
}

TEST_F(ExchangeResultFile, WithoutAnExchangeFolderNothingIsMadeAtTheTop)
{
    // With an empty exchange folder the result path would begin at the root, as /Corvane. If that
    // already exists, the check below could not tell who made it.
    if (QFileInfo::exists("/Corvane"))
        GTEST_SKIP() << "/Corvane exists already";
    writeResultFile(QString(), "00000012.INI", "x", "eyeS150", 100.0, 400.0);
    EXPECT_FALSE(QFileInfo::exists("/Corvane"));
}

namespace {

// Where a result would go through links: a result file or a result folder
// that leads out of the exchange folder is not written; one that stays inside is.
struct LinkCase {
    // It becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* name;
    // Makes the links and gives the file that ends up holding the result, or nothing.
    std::function<QString(const QString& exchange, const QString& outside)> make;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LinkCase;
// otherwise a failure prints the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test. TestWithParam
// would bring in Test a second time.
class ResultFileLinks : public ExchangeResultFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ResultFileLinks, LeadOnlyWhereTheyStayInsideTheExchangeFolder)
{
    const QString outside = m_app.file("outside");
    QDir().mkpath(outside);
    // Both decoys, this one and the exam below, carry the name of the result file, so a link
    // followed wrongly would change one of them.
    writeBytes(outside + "/00000012.INI", "[Mine]\r\nkey=1\r\n");
    QDir().mkpath(exchangeFolder());
    writeBytes(exchangeFolder() + "/00000012.INI", "Surname=Exam\r\n");
    const QString holder = GetParam().make(exchangeFolder(), outside);

    writeResultFile(exchangeFolder(), "00000012.INI", "new", "eyeS150", 100.0, 400.0);
    EXPECT_EQ(readBytes(outside + "/00000012.INI"), "[Mine]\r\nkey=1\r\n");
    EXPECT_EQ(readBytes(exchangeFolder() + "/00000012.INI"), "Surname=Exam\r\n") << "the exam is never written";
    // An empty holder means that the result may go nowhere; the two checks above then carry the
    // test.
    if (!holder.isEmpty()) {
        EXPECT_TRUE(readBytes(holder).contains("\r\nring=new\r\n")) << readBytes(holder).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultFileLinks,
    ::testing::Values(LinkCase{"ResultFileLinkedOut",
                               [](const QString& exchange, const QString& outside) {
                                   QDir().mkpath(exchange + "/Corvane");
                                   QFile::link(outside + "/00000012.INI", exchange + "/Corvane/00000012.INI");
                                   return QString();
                               }},
                      LinkCase{"ResultFileLinkedToTheExam",
                               [](const QString& exchange, const QString&) {
                                   QDir().mkpath(exchange + "/Corvane");
                                   // A relative target is resolved from the folder that holds the
                                   // link, so ".." leads from Corvane to the exam in the exchange
                                   // folder.
                                   QFile::link("../00000012.INI", exchange + "/Corvane/00000012.INI");
                                   return QString();
                               }},
                      LinkCase{"ResultFolderLinkedOut",
                               [](const QString& exchange, const QString& outside) {
                                   QFile::link(outside, exchange + "/Corvane");
                                   return QString();
                               }},
                      LinkCase{"ResultFolderLinkedToTheExchangeFolder",
                               [](const QString& exchange, const QString&) {
                                   // Here the link never leaves the exchange folder, yet
                                   // Corvane/00000012.INI is then the exam file itself. Staying
                                   // inside is therefore not enough.
                                   QFile::link(".", exchange + "/Corvane");
                                   return QString();
                               }},
                      LinkCase{"ResultFolderLinkedInside",
                               [](const QString& exchange, const QString&) {
                                   QDir().mkpath(exchange + "/results");
                                   // Resolved from the exchange folder, this makes Corvane another
                                   // name for results, and the result is expected there.
                                   QFile::link("results", exchange + "/Corvane");
                                   return exchange + "/results/00000012.INI";
                               }},
                      LinkCase{"ResultFileLinkedInsideItsFolder",
                               [](const QString& exchange, const QString&) {
                                   QDir().mkpath(exchange + "/Corvane");
                                   writeBytes(exchange + "/Corvane/kept.INI", "[Kept]\r\nkey=2\r\n");
                                   // The target sits beside the link and already has a section, so
                                   // the write goes through the link into kept.INI.
                                   QFile::link("kept.INI", exchange + "/Corvane/00000012.INI");
                                   return exchange + "/Corvane/kept.INI";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(ExchangeResultFile, AUtf16ResultFileKeepsItsSections)
{
    QDir().mkpath(resultFile(""));
    const QString earlier = QString::fromUtf8("[Patient]\r\nName=Núñez €\r\n[Map]\r\nPoints=3\r\n");
    // The byte order mark tells the load that this is UTF-16. The euro sign is not in Latin-1, so
    // it would be lost if the text passed through that encoding; it is expected as three bytes of
    // UTF-8.
    writeBytes(resultFile("00000012.INI"),
               QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(earlier));

    writeResultFile(exchangeFolder(), "00000012.INI", "new", "eyeS150", 100.0, 400.0);
    EXPECT_EQ(readBytes(resultFile("00000012.INI")),
              expectedSection("new", "100", "400")
                  + "\r\n[MAP]\r\npoints=3\r\n\r\n[PATIENT]\r\nname=N\xc3\xba\xc3\xb1"
                    "ez \xe2\x82\xac\r\n");
}

namespace {

// A result file that exists but cannot be read is not saved over: the store
// would hold none of its sections, and the save would drop them all.
struct UnreadableCase {
    const char* name;
    // Makes the file from the bytes it begins with.
    std::function<void(const QString& path, const QByteArray& head)> make;
    // Set where the case depends on mode bits, which root would read past.
    bool needsPermissions = false;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableResultFiles : public ExchangeResultFile, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableResultFiles, AreLeftAsTheyAre)
{
    if (GetParam().needsPermissions)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    const QString path = resultFile("00000012.INI");
    const QByteArray head = "[Other]\r\nkey=1\r\n";
    QDir().mkpath(resultFile(""));
    GetParam().make(path, head);
    const qint64 size = QFileInfo(path).size();

    writeResultFile(exchangeFolder(), "00000012.INI", "new", "eyeS150", 100.0, 400.0);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // The mode was opened up again just above, so that the case without read permission can be
    // read here. Size and first bytes stand for the whole content, which in the large case is too
    // long to compare usefully.
    EXPECT_EQ(QFileInfo(path).size(), size);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(head.size()), head);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableResultFiles,
                         ::testing::Values(UnreadableCase{"LargerThanTheBound",
                                                          [](const QString& path, const QByteArray& head) {
                                                              QFile file(path);
                                                              ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                                              file.write(head);
                                                              // Growing the file by resize puts it one byte over
                                                              // the bound without writing that many bytes.
                                                              file.resize(platform::maxTextFileBytes + 1);
                                                          }},
                                           UnreadableCase{"WithoutReadPermission",
                                                          [](const QString& path, const QByteArray& head) {
                                                              writeBytes(path, head);
                                                              // 0220 leaves write permission in place, so the
                                                              // write itself would be allowed and only the failed
                                                              // read can hold it back. ASSERT_EQ returns from the
                                                              // lambda without a value, which is why make has to
                                                              // return void.
                                                              ASSERT_EQ(::chmod(QFile::encodeName(path).constData(),
                                                                                0220),
                                                                        0);
                                                          },
                                                          true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
