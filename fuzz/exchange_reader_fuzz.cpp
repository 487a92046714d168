// The exchange-file reader on arbitrary bytes and keys. The value found must
// be what the file's text says, worked out here without the reader's own
// splitting: of the CR LF lines whose text before the first "=" is the key,
// the last one, with every "=" after that one read as a blank. The line cache
// must give the same values while the path stays the same, and an import of
// the file must give values the window can show.

#include "exchange/exchange_reader.h"
#include "fuzz_support.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

QString expectedValue(const QString& text, const QString& key)
{
    QString value;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && platform::textEquals(line.left(eq), key))
            value = line.mid(eq + 1).replace(u'=', u' ');
        start = end + 2;
    }
    return value;
}

QString text(FuzzedDataProvider& provider, std::size_t maxLength)
{
    return QString::fromStdString(provider.ConsumeRandomLengthString(maxLength));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const bool knownKey = provider.ConsumeBool();
    const QString ownKey = text(provider, 48);
    const QString key = knownKey ? exchange::exchangeKeys()[provider.ConsumeIntegralInRange<qsizetype>(0, 8)] : ownKey;
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    const QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));

    // Two paths in turn, so that each input also replaces the cache.
    static int turn = 0;
    const QString path = fuzz::scratchFile(++turn % 2 ? "00000001.INI" : "00000002.INI");
    fuzz::writeBytes(path, content);

    static exchange::ExchangeFileReader reader;
    QStringList messages;
    const auto sink = [&messages](const QString& message) { messages << message; };

    const QString expected = expectedValue(platform::decodeText(content), key);
    const QString value = reader.ReadINI(path, key, false, false, sink);
    fuzz::check(value == expected, "the value is that of the key's last line");
    fuzz::check(messages
                    == (value.isEmpty() ? QStringList{key + QStringLiteral(" was not defined in ") + path}
                                        : QStringList{}),
                "one message exactly when the value is empty");

    // The cache answers while the path is the same, even after the file changed.
    fuzz::writeBytes(path, QByteArray("Surname=changed\r\n"));
    fuzz::check(reader.ReadINI(path, key, false, true, {}) == value, "a cached file is not read again");

    messages.clear();
    const exchange::ExchangeValues values = exchange::readExchangeValues(reader, path, sink);
    int empty = 0;
    for (const QString* v : {&values.Surname, &values.Eye, &values.Asphericity, &values.Pachimetry1,
                             &values.Pachimetry2, &values.K1, &values.K2, &values.AxisK1, &values.AxisK2}) {
        fuzz::check(!v->contains(u'='), "no value holds \"=\"");
        fuzz::check(!exchange::MiCDblR(*v).contains(u'.'), "a field shows no decimal point");
        fuzz::check(std::isfinite(MiCDbl(exchange::MiCDblR(*v))), "a field's number is finite");
        empty += v->isEmpty() ? 1 : 0;
    }
    fuzz::check(messages.size() == empty, "one message for each key without a value");
    const int row = exchange::PreselectConeType(values.Asphericity);
    fuzz::check(row >= 0 && row <= 2, "the cone type is one of the three rows");
    const int eye = exchange::eyeCode(values.Eye);
    fuzz::check(eye >= 0 && eye <= 2, "the eye is none, right or left");

    // After a reset the next read loads the file again.
    reader.ReadINI(path, key, true, true, {});
    fuzz::check(reader.ReadINI(path, QStringLiteral("Surname"), false, true, {}) == u"changed",
                "a reset cache reads the file anew");
    return 0;
}
