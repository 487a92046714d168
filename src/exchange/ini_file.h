#pragma once

// The INI store behind the settings file and the result files: one file, its
// entries held in memory by section and key (both without regard to letter
// case), read by Load and written whole by Save. It never reports a failure:
// an unreadable file loads as empty and a failed Save leaves the old file.

#include <QString>
#include <cstdint>
#include <map>

namespace exchange {

// A colour as the store writes it: "&hRRGGBB".
struct Color {
    std::uint32_t rgb = 0;
    friend bool operator==(Color, Color) = default;
};

class classINI_FILE {
public:
    // The file is not read until Load. An empty path binds no file; Load and
    // Save then do nothing. With confinedTo, Load reads and Save writes only a
    // file whose folder is a folder of its own inside that folder, links
    // resolved, and neither follows a link renamed into the path meanwhile.
    explicit classINI_FILE(const QString& filePath, const QString& confinedTo = QString());

    QString Get(const QString& section, const QString& key, const QString& defaultValue);
    // A string literal would otherwise convert to bool rather than to QString.
    QString Get(const QString& section, const QString& key, const char* defaultValue);
    bool Get(const QString& section, const QString& key, bool defaultValue);
    Color Get(const QString& section, const QString& key, Color defaultValue);
    std::int32_t Get(const QString& section, const QString& key, std::int32_t defaultValue);
    float Get(const QString& section, const QString& key, float defaultValue);

    void Load();

    void Put(const QString& section, const QString& key, const QString& value);
    void Put(const QString& section, const QString& key, const char* value);
    void Put(const QString& section, const QString& key, bool value);
    void Put(const QString& section, const QString& key, Color value);
    void Put(const QString& section, const QString& key, std::int32_t value);
    void Put(const QString& section, const QString& key, float value);

    void Remove(const QString& section, const QString& key);
    void Save() const;
    void Remove_Section(const QString& section);

private:
    void Clear();
    static QString Real_Key(const QString& section, const QString& key);

    std::map<QString, QString> INI_Data;
    QString FileInfo;
    QString ConfinedTo;
};

// The text with "/" appended unless it already ends with one.
QString Slash_Add_Trailing(const QString& text);

} // namespace exchange
