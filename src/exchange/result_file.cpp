#include "exchange/result_file.h"

#include "exchange/ini_file.h"
#include "exchange/settings.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace exchange {

void writeResultFile(const QString& exchangeFolder, const QString& exchangeFileName, const QString& ringText,
                     const QString& eyePicture, double incisionAxis, double incisionDepthManual)
{
    // Without an exchange folder the result folder's text would be "\Corvane\",
    // a folder at the top of the file system.
    if (platform::Trim(exchangeFolder).isEmpty())
        return;

    const QString folder = resultFolderPath(exchangeFolder);
    platform::createFolder(folder);
    // A result folder that is a link out of the exchange folder would take the
    // result elsewhere.
    if (!platform::liesInside(folder, exchangeFolder))
        return;

    // With no file name the path is the folder itself, which loads as empty
    // and cannot be saved over. The load and the save check the folder again
    // themselves: a link renamed into the result folder's place since cannot
    // lead them out.
    classINI_FILE result(folder + exchangeFileName, exchangeFolder);
    result.Load();
    const QString section = QStringLiteral("CorvaneRing");
    result.Put(section, QStringLiteral("Graph"),
               platform::executableFolder() + QStringLiteral("eyes\\") + eyePicture + QStringLiteral(".jpg"));
    result.Put(section, QStringLiteral("Ring"), ringText);
    result.Put(section, QStringLiteral("IncisionDepth"), platform::Str(incisionAxis));
    result.Put(section, QStringLiteral("Incision"), platform::Str(incisionDepthManual));
    result.Save();
}

} // namespace exchange
