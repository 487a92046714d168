#pragma once

// Reading a topographer's exchange file: lines of key "=" value, split at
// CR LF only, nothing trimmed, the last line of a key giving its value. The
// reader keeps the lines of the last file it loaded and does not open a file
// again while the path text stays the same.

#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

using MessageSink = std::function<void(const QString&)>;

class ExchangeFileReader {
public:
    // The value of the key, or the empty text. Unless silent, a file that
    // cannot be loaded or a key without a value is reported through the sink.
    QString ReadINI(const QString& fileName, const QString& key, bool resetCache, bool silent,
                    const MessageSink& messageSink);

private:
    QString m_cachedPath;
    QStringList m_cachedLines;
};

// The values of the nine keys of one exam, as read.
struct ExchangeValues {
    QString Surname;
    QString Eye;
    QString Asphericity;
    QString Pachimetry1;
    QString Pachimetry2;
    QString K1;
    QString K2;
    QString AxisK1;
    QString AxisK2;
};

// The nine keys in the order they are read.
const QStringList& exchangeKeys();

// Reads the nine keys in order, each read's messages before the next read.
ExchangeValues readExchangeValues(ExchangeFileReader& reader, const QString& path, const MessageSink& messageSink);

// Every "." turned into ",", for display in an input field.
QString MiCDblR(const QString& text);

// The cone-type row for an asphericity text: 1 "PELLUCID MARGINAL
// DEGENERATION", 0 "OVAL CONES", 2 "NIPPLE CONES".
int PreselectConeType(const QString& asphericityText);

// The eye choice for an "Eye" value: 1 for "OD", 2 for "OS", 0 for anything
// else, which leaves the choice as it was.
int eyeCode(const QString& eye);

} // namespace exchange
