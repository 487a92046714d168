#include "exchange/exchange_scan.h"

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace exchange {

namespace {

bool isCandidate(const QString& name)
{
    // The name is joined to the folder path with "\" and read back as a path:
    // a separator inside it would reach outside the exchange folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
    return name.right(3).toUpper() == u"INI";
}

} // namespace

LatestExchangeFile FindLatestExchangeFile(const QString& folderPath)
{
    LatestExchangeFile best;
    for (const QString& name : platform::folderEntries(folderPath)) {
        if (!isCandidate(name))
            continue;
        const std::int32_t number = platform::toInt32(platform::Val(name.left(8)));
        if (best.number < number) {
            best.number = number;
            best.name = name;
        }
    }
    return best;
}

} // namespace exchange
