#pragma once

// The result file: the recommendation of the last calculation, kept in section
// "CorvaneRing" of a file in the result folder named like the exchange file
// last imported. Whatever else the file holds is kept.

#include <QString>

namespace exchange {

// exchangeFolder and exchangeFileName are the texts of lblDirectorio and
// lblArchivo, ringText that of lblBestSurgicalDetalle. Shows nothing and
// reports nothing; without a file name nothing is written.
void writeResultFile(const QString& exchangeFolder, const QString& exchangeFileName, const QString& ringText,
                     const QString& eyePicture, double incisionAxis, double incisionDepthManual);

} // namespace exchange
