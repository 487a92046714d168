/*
 * Looks up values by key in text files of "key=value" lines and turns them into the forms the
 * window needs. The reader keeps the lines of the last file it loaded, so the keys of one exam
 * cost one disk read; a different path or a reset makes it load again. The free functions gather
 * one exam's values and derive the comma form, the cone type and the eye code.
 */
#include "exchange/exchange_reader.h"

#include "platform/core/files.h"
#include "platform/core/text.h"

#include <optional>

namespace exchange {

namespace {

void show(const MessageSink& sink, const QString& text)
{
    if (sink)
        sink(text);
}

} // namespace

// When a key occurs more than once the last line wins: "Eye=OD" followed by "Eye=OS" gives "OS".
// Lines without "=" are skipped.
QString ExchangeFileReader::ReadINI(const QString& fileName, const QString& key, bool resetCache, bool silent,
                                    const MessageSink& messageSink)
{
    // Paths compare exactly: on a file system that tells letter case apart,
    // "00000012.ini" and "00000012.INI" are two exams.
    if (fileName != m_cachedPath) {
        const std::optional<QString> text = platform::readTextFile(fileName);
        if (!text) {
            if (!silent)
                show(messageSink, QStringLiteral("[BOT]") + fileName + QStringLiteral(" could not be loaded."));
            // The cache is untouched at this point, so the earlier file stays loaded and this one
            // is tried again on the next call.
            return QString();
        }
        m_cachedLines = platform::Split(*text, QStringLiteral("\r\n"));
        m_cachedPath = fileName;
    }

    QString result;
    for (const QString& line : std::as_const(m_cachedLines)) {
        QStringList parts = platform::Split(line, QStringLiteral("="));
        if (parts.size() >= 2 && platform::textEquals(parts.first(), key)) {
            parts.removeFirst();
            result = parts.join(u' ');
        }
    }

    if (resetCache) {
        m_cachedLines = QStringList{QString()};
        m_cachedPath.clear();
    }
    // An empty value is reported in the same way as a missing key.
    if (result.isEmpty() && !silent)
        show(messageSink, key + QStringLiteral(" was not defined in ") + fileName);
    return result;
}

const QStringList& exchangeKeys()
{
    // readExchangeValues picks these by position, so a change of order here must be made there
    // too.
    static const QStringList keys{
        QStringLiteral("Surname"),
        QStringLiteral("Eye"),
        QStringLiteral("Asph Q 4.5mm"),
        QStringLiteral("Pachy Steepest Half Meridian 5.0mm zone"),
        QStringLiteral("Pachy Min 5.0mm zone"),
        QStringLiteral("SimK flat d"),
        QStringLiteral("SimK steep d"),
        QStringLiteral("SimK flat ax"),
        QStringLiteral("SimK steep ax"),
    };
    return keys;
}

ExchangeValues readExchangeValues(ExchangeFileReader& reader, const QString& path, const MessageSink& messageSink)
{
    const QStringList& keys = exchangeKeys();
    // Unless the path is already cached, the first call loads the file and the other eight use its
    // lines. If the file cannot be read, each of the nine calls reports it.
    const auto read = [&](qsizetype i) { return reader.ReadINI(path, keys[i], false, false, messageSink); };
    ExchangeValues values;
    values.Surname = read(0);
    values.Eye = read(1);
    values.Asphericity = read(2);
    values.Pachimetry1 = read(3);
    values.Pachimetry2 = read(4);
    values.K1 = read(5);
    values.K2 = read(6);
    values.AxisK1 = read(7);
    values.AxisK2 = read(8);
    return values;
}

// Turns every point into a comma, so "43.5" becomes "43,5"; empty text stays empty.
QString MiCDblR(const QString& text)
{
    QString copy = text;
    copy.replace(u'.', u',');
    return copy;
}

int PreselectConeType(const QString& asphericityText)
{
    const double q = MiCDbl(asphericityText);
    if (q <= -0.23)
        return 1;
    if (0.23 < q && q < 1.25)
        return 0;
    return 2;
}

// Gives the codes showEyeChoice expects, 1 for right and 2 for left; on 0 Importar leaves the
// present choice alone.
int eyeCode(const QString& eye)
{
    if (platform::textEquals(eye, QStringLiteral("OD")))
        return 1;
    if (platform::textEquals(eye, QStringLiteral("OS")))
        return 2;
    return 0;
}

} // namespace exchange
