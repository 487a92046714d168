#pragma once

// The choice of the exchange file that IMPORT reads: the candidate with the
// highest exam number in the exchange folder.

#include <QString>
#include <cstdint>

namespace exchange {

struct LatestExchangeFile {
    std::int32_t number = -1; // -1 when the folder holds no candidate
    QString name;
};

// Candidates are the entries whose name ends in "INI" in any letter case;
// the exam number is read from the first eight characters. Entries are taken
// in code-unit order of their names, so of two with the same number the first
// in that order wins.
LatestExchangeFile FindLatestExchangeFile(const QString& folderPath);

} // namespace exchange
