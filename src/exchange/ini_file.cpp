/*
 * Keeps the entries of an INI file in one sorted map from composite key to text and converts typed
 * values to and from that text. Load replaces the map with what the file holds, Get and Put work
 * in memory, and Save writes the whole map out, so a change reaches the disk only through Save.
 * The typed overloads end in the QString ones, which address the map through Real_Key. Load stores
 * through Put, so entries read from disk follow the same key form.
 */
#include "exchange/ini_file.h"

#include "platform/core/files.h"
#include "platform/core/text.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace exchange {

namespace {

// Takes CR, LF and CR LF each as one line end. A terminator at the very end adds no empty line,
// but blank lines inside the text are kept: "a\r\n\r\nb" gives "a", "" and "b".
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // The LF of a CR LF pair is stepped over here; otherwise it would count as a second line
        // end and add an empty line.
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// The "&h" prefix makes Val read the two characters as hexadecimal, so "FF" gives 255.
std::int32_t hexPair(const QString& text, qsizetype from)
{
    return platform::toInt32(platform::Val(QStringLiteral("&h") + text.mid(from, 2)));
}

// 1e39, for example, becomes the largest float, about 3.4e38.
float toSingle(double value)
{
    // A double beyond the range of a float has no float value to convert to.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

} // namespace

// An empty path is not passed through nativePath, so FileInfo stays empty, which is the mark Load
// and Save test for "no file".
classINI_FILE::classINI_FILE(const QString& filePath, const QString& confinedTo)
    : FileInfo(filePath.isEmpty() ? QString() : platform::nativePath(filePath)), ConfinedTo(confinedTo)
{
}

// A miss is not a pure read: the trimmed default is stored, so the next Save writes it to the
// file. The caller still gets the default untrimmed, so a default of " 5 " returns " 5 " on the
// first call and "5" on the next. A blank default is returned but not stored.
QString classINI_FILE::Get(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString writeBack = platform::Trim(defaultValue);
    const auto found = INI_Data.find(Real_Key(section, key));
    if (found != INI_Data.end())
        return found->second;
    if (!writeBack.isEmpty())
        Put(section, key, writeBack);
    return defaultValue;
}

QString classINI_FILE::Get(const QString& section, const QString& key, const char* defaultValue)
{
    return Get(section, key, QString::fromUtf8(defaultValue));
}

// Only the word "true", in any letter case, reads as true; a stored "1" or "yes" gives false.
bool classINI_FILE::Get(const QString& section, const QString& key, bool defaultValue)
{
    return Get(section, key, platform::Str(defaultValue)).toUpper() == u"TRUE";
}

// The text is cut at fixed positions after the two characters of "&h": "&h10A0FF" gives red 16,
// green 160 and blue 255, which are packed again as 0x10A0FF.
Color classINI_FILE::Get(const QString& section, const QString& key, Color defaultValue)
{
    const QString text = Get(section, key, platform::StrColor(defaultValue.rgb));
    const auto red = static_cast<std::uint32_t>(hexPair(text, 2));
    const auto green = static_cast<std::uint32_t>(hexPair(text, 4));
    const auto blue = static_cast<std::uint32_t>(hexPair(text, 6));
    return Color{(red << 16) | (green << 8) | blue};
}

std::int32_t classINI_FILE::Get(const QString& section, const QString& key, std::int32_t defaultValue)
{
    return platform::toInt32(platform::Val(Get(section, key, platform::Str(defaultValue))));
}

float classINI_FILE::Get(const QString& section, const QString& key, float defaultValue)
{
    return toSingle(platform::Val(Get(section, key, platform::Str(static_cast<double>(defaultValue)))));
}

// Clearing comes first, so loading again drops unsaved changes, and a file that cannot be read
// leaves the store empty rather than with its earlier entries.
void classINI_FILE::Load()
{
    Clear();
    if (FileInfo.isEmpty())
        return;
    const std::optional<QString> text = platform::readTextFile(FileInfo, ConfinedTo);
    if (!text)
        return;

    QString section;
    for (const QString& rawLine : splitLines(*text)) {
        const QString line = platform::Trim(rawLine);
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = platform::Trim(line.mid(1, line.size() - 2));
            continue;
        }
        // Entries above the first header belong to no section and are skipped, as are those after
        // a header with a blank name such as "[ ]".
        if (section.isEmpty())
            continue;
        const qsizetype p = line.indexOf(u'=');
        // Both sides of the first "=" must hold something, so "=b" and "a=" are skipped, while
        // "a=b=c" stores "b=c" under "a". When a key is repeated in a section, the last line wins,
        // because Put overwrites.
        if (p > 0 && p < line.size() - 1)
            Put(section, platform::Trim(line.left(p)), platform::Trim(line.mid(p + 1)));
    }
}

void classINI_FILE::Put(const QString& section, const QString& key, const QString& value)
{
    INI_Data[Real_Key(section, key)] = value;
}

void classINI_FILE::Put(const QString& section, const QString& key, const char* value)
{
    Put(section, key, QString::fromUtf8(value));
}

void classINI_FILE::Put(const QString& section, const QString& key, bool value)
{
    Put(section, key, platform::Str(value));
}

void classINI_FILE::Put(const QString& section, const QString& key, Color value)
{
    Put(section, key, platform::StrColor(value.rgb));
}

void classINI_FILE::Put(const QString& section, const QString& key, std::int32_t value)
{
    Put(section, key, platform::Str(value));
}

void classINI_FILE::Put(const QString& section, const QString& key, float value)
{
    Put(section, key, platform::Str(static_cast<double>(value)));
}

void classINI_FILE::Remove(const QString& section, const QString& key) { INI_Data.erase(Real_Key(section, key)); }

void classINI_FILE::Save() const
{
    if (FileInfo.isEmpty())
        return;

    struct Line {
        QString header;
        QString name;
        QString order;
        // Points into INI_Data, which Save does not change, so the pointer stays valid while the
        // lines are moved and sorted.
        const QString* value;
        // Two composite keys can be written alike: section "A/B" with key "c" and section "A" with
        // key "b/c" both become "b/c" under [A]. The position fixes their order, and so which of
        // them a later Load keeps.
        std::size_t position = 0; // ties keep the order of the composite keys
    };
    std::vector<Line> lines;
    lines.reserve(INI_Data.size());
    for (const auto& [compositeKey, value] : INI_Data) {
        const qsizetype slash = compositeKey.indexOf(u'/');
        if (slash < 0)
            continue;
        Line line{platform::Trim(compositeKey.left(slash).toUpper()),
                  platform::Trim(compositeKey.mid(slash + 1).toLower()), QString(), &value};
        line.order = line.header + u'/' + line.name;
        line.position = lines.size();
        lines.push_back(std::move(line));
    }
    // Ordered by the text as written, which for a section name without "/" is
    // the order of the composite keys. A section name with "/" is split into
    // header and key name here; ordering by what is written keeps a file that
    // is loaded and saved again in the order of its first save.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    });

    QString text;
    QString lastHeader;
    for (const Line& line : lines) {
        const QString header = u'[' + line.header + u']';
        // The sort has put the lines of one header next to each other, so comparing with the
        // previous header is enough to write it once. The brackets make even the first header
        // differ from the empty lastHeader.
        if (header != lastHeader) {
            text += QStringLiteral("\r\n") + header + QStringLiteral("\r\n");
            lastHeader = header;
        }
        text += line.name + u'=' + *line.value + QStringLiteral("\r\n");
    }
    platform::writeTextFile(FileInfo, text, ConfinedTo);
}

// The trailing slash makes the prefix end with the section name, so removing "A" leaves section
// "AB" alone. A section named "A/B" does match the prefix "A/" and goes too.
void classINI_FILE::Remove_Section(const QString& section)
{
    const QString prefix = Slash_Add_Trailing(platform::Trim(section.toUpper()));
    for (auto it = INI_Data.begin(); it != INI_Data.end();) {
        if (platform::textEquals(it->first.left(prefix.size()), prefix))
            it = INI_Data.erase(it);
        else
            ++it;
    }
}

void classINI_FILE::Clear() { INI_Data.clear(); }

// Section in upper case and key in lower case, each trimmed: " Foo" and "Bar" give "FOO/bar".
// Remove_Section and Save rely on this form, so a change here must be carried over to both.
QString classINI_FILE::Real_Key(const QString& section, const QString& key)
{
    return platform::Trim(section.toUpper()) + u'/' + platform::Trim(key.toLower());
}

QString Slash_Add_Trailing(const QString& text) { return text.endsWith(u'/') ? text : text + u'/'; }

} // namespace exchange
