// The INI store on arbitrary bytes, loaded and saved again and again: saving a
// loaded file, loading that and saving again gives the same bytes. A section
// name with "/" is split into header and key name when saved, and what that
// save writes can read back differently (an empty header, a key name holding
// "=", an entry line that looks like a header), so a round whose file has such
// a header is held to no more than not crashing. Without such headers the
// first save must also be what the format's rules make of the input, worked
// out here by a plain model of them.

#include "exchange/ini_file.h"
#include "fuzz_support.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace {

QByteArray loadAndSave(const QString& path)
{
    exchange::classINI_FILE store(path);
    store.Load();
    store.Save();
    return fuzz::readBytes(path);
}

// Every CR and every LF ends a line.
QStringList trimmedLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            lines << platform::Trim(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

bool isHeader(const QString& line) { return line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']'); }

bool hasSectionWithSlash(const QString& text)
{
    for (const QString& line : trimmedLines(text)) {
        if (isHeader(line) && line.mid(1, line.size() - 2).contains(u'/'))
            return true;
    }
    return false;
}

// Load: the last entry of a section and key wins; Save: in the order of the
// composite keys "SECTION/key", each section under its upper-case header,
// CR LF line ends, UTF-8.
QByteArray modelLoadAndSave(const QString& text)
{
    std::map<QString, std::pair<QString, QString>> entries;
    QString section;
    for (const QString& line : trimmedLines(text)) {
        if (isHeader(line)) {
            section = platform::Trim(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (section.isEmpty() || eq <= 0 || eq >= line.size() - 1)
            continue;
        const QString header = platform::Trim(section.toUpper());
        const QString key = platform::Trim(line.left(eq).toLower());
        entries[header + u'/' + key] = {header, key + u'=' + platform::Trim(line.mid(eq + 1))};
    }
    QString saved;
    QString lastHeader;
    for (const auto& [compositeKey, entry] : entries) {
        if (entry.first != lastHeader || saved.isEmpty())
            saved += QStringLiteral("\r\n[") + entry.first + QStringLiteral("]\r\n");
        lastHeader = entry.first;
        saved += entry.second + QStringLiteral("\r\n");
    }
    return saved.toUtf8();
}

// Typed reads of every entry a save wrote: the number conversions see
// arbitrary stored text.
void readTyped(const QString& path, const QByteArray& saved)
{
    exchange::classINI_FILE store(path);
    store.Load();
    QString section;
    for (const QString& line : QString::fromUtf8(saved).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || section.isEmpty())
            continue;
        const QString key = line.left(eq);
        store.Get(section, key, false);
        store.Get(section, key, exchange::Color{0x123456});
        store.Get(section, key, std::int32_t{5});
        fuzz::check(std::isfinite(store.Get(section, key, 1.5f)), "a Single read is finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = fuzz::scratchFile("store.ini");
    fuzz::writeBytes(path, input);

    const QByteArray first = loadAndSave(path);
    fuzz::check(first.isEmpty() || first.startsWith("\r\n["), "a saved file begins with an empty line and a header");
    if (const QString text = platform::decodeText(input); !hasSectionWithSlash(text))
        fuzz::check(first == modelLoadAndSave(text), "the first save follows the format's rules");

    QByteArray before = input;
    QByteArray saved = first;
    for (int round = 0; round < 3; ++round) {
        const QByteArray again = loadAndSave(path);
        if (!hasSectionWithSlash(platform::decodeText(before)))
            fuzz::check(again == saved, "saving a loaded file, loading that and saving again gives the same bytes");
        before = saved;
        saved = again;
    }

    readTyped(path, first);
    return 0;
}
