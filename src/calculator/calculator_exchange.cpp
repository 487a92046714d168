/*
 * Moves a case between exchange files and the window. An import, from the command line or the
 * import button, ends in Importar, which reads one file and writes its values into the fields, the
 * cone type list and the eye choice. The folder and file captions are more than display: the
 * result file is later written from them.
 */
#include "calculator/calculator_window.h"

#include "exchange/exchange_reader.h"
#include "exchange/exchange_scan.h"
#include "exchange/result_file.h"
#include "exchange/settings.h"
#include "nomogram/nomogram.h"
#include "platform/core/text.h"
#include "platform/gui/dialogs.h"
#include "shell/app.h"

namespace calculator {

namespace {

// The line cache of the exchange-file reader lives for the whole run.
exchange::ExchangeFileReader& exchangeReader()
{
    static exchange::ExchangeFileReader reader;
    return reader;
}

void showMessage(const QString& text) { platform::MsgBox(text); }

} // namespace

void CorvaneRingsCalculator::setUpExchangeFolder() { lblDirectorio()->setCaption(exchange::runStartUpSteps()); }

void CorvaneRingsCalculator::importFromCommandLine()
{
    // The path is whatever follows "file=", up to a second "file=" or the end, so
    // "file=C:\x\1.ini" gives "C:\x\1.ini". Without the marker there is a single piece and nothing
    // is imported.
    const QStringList pieces = platform::Split(App()->CommandLine(), QStringLiteral("file="));
    if (pieces.size() > 1)
        Importar(pieces[1]);
}

void CorvaneRingsCalculator::Importar(const QString& path)
{
    // Emptied first because the read below can stop at a message box, and the previous case would
    // otherwise still stand in the fields behind it.
    for (platform::TextField* field :
         {txtName(), txtAsphericity(), txtPachimetry1(), txtPachimetry2(), txtK1(), txtK2(), txtAxisK1(), txtAxisK2()})
        field->setText(QString());

    const exchange::ExchangeValues values = exchange::readExchangeValues(exchangeReader(), path, showMessage);

    txtName()->setText(values.Surname);
    txtAsphericity()->setText(exchange::MiCDblR(values.Asphericity));
    txtPachimetry1()->setText(exchange::MiCDblR(values.Pachimetry1));
    txtPachimetry2()->setText(exchange::MiCDblR(values.Pachimetry2));
    txtK1()->setText(exchange::MiCDblR(values.K1));
    txtK2()->setText(exchange::MiCDblR(values.K2));
    txtAxisK1()->setText(exchange::MiCDblR(values.AxisK1));
    txtAxisK2()->setText(exchange::MiCDblR(values.AxisK2));

    // The cone type is chosen from the text as read, not from the comma form put in the field.
    CmbBowties()->setCurrentIndex(exchange::PreselectConeType(values.Asphericity));

    // Code 0 must not reach showEyeChoice, which would draw it as the left eye.
    if (const int eye = exchange::eyeCode(values.Eye); eye != 0)
        showEyeChoice(eye);
}

QString CorvaneRingsCalculator::ChooseExchangeFolder(exchange::classINI_FILE& settings)
{
    const std::optional<QString> chosen = platform::SelectFolder();
    QString path;
    if (chosen)
        path = *chosen;
    else
        platform::MsgBox(QStringLiteral("Error!"));
    exchange::writeSettings(settings, path);
    lblDirectorio()->setCaption(path);
    return path;
}

void CorvaneRingsCalculator::cmdImport_Action()
{
    exchange::classINI_FILE settings = exchange::readSettings();
    QString folder = exchange::exchangeFolderSetting(settings);
    if (folder.isEmpty())
        folder = ChooseExchangeFolder(settings);

    const exchange::LatestExchangeFile latest = exchange::FindLatestExchangeFile(folder);
    // A number of 0 or less counts as no file found, and the fields keep their present case.
    if (latest.number <= 0) {
        platform::MsgBox(QString::fromUtf8("Probablemente no se encuentra ningún archivo INI con nombre 0000000X"));
        return;
    }
    lblArchivo()->setCaption(latest.name);
    platform::MsgBox(QString::fromUtf8("Último archivo detectado ") + latest.name);
    Importar(folder + u'\\' + latest.name);
}

void CorvaneRingsCalculator::WriteResultFile(const RingRecommendation& result)
{
    exchange::writeResultFile(lblDirectorio()->caption(), lblArchivo()->caption(), lblBestSurgicalDetalle()->caption(),
                              result.EyePicture, result.IncisionAxis, result.IncisionDepthManual);
}

} // namespace calculator
