#pragma once

// The calculator window: the case lives in the input fields of its first two
// pages, the result in the labels of the third, the chosen eye in flgSelect.
// Input -> CALCULATE reads a RingCase from the fields -> the nomogram engine
// computes the RingRecommendation -> its texts and eye diagram are written
// into the result page -> the result file is written. Every control is made
// from the design table and reached by its accessor, named like it.

#include "calculator/calculator_controls.h"
#include "platform/gui/controls.h"

#include <QWidget>

struct RingRecommendation;
namespace exchange {
class classINI_FILE;
}

namespace calculator {

class CorvaneRingsCalculator : public QWidget {
    Q_OBJECT
public:
    enum class Opening { Run, Skip };
    // Makes the window with its layout and controls, shows it, and (unless
    // Skip, for tests of the design state) runs its open event.
    explicit CorvaneRingsCalculator(Opening opening = Opening::Run);

    CORVANE_CALCULATOR_CONTROLS(CORVANE_CONTROL_ACCESSOR)

    int flgSelect() const { return m_flgSelect; }

    // Handlers, attached where the controls are made.
    void BevelButton1_Action();
    void txtK2_KeyUp(const QString& key);
    void txtAxisK2_KeyUp(const QString& key);
    void txtAxisK1_KeyUp(const QString& key);
    void txtK1_KeyUp(const QString& key);
    void cmdSiguiente_Action();
    void cmdProcesar_Action();
    void cmdLeft1_Action();
    void cmdRight1_Action();
    void cmdImprimir_Action();
    void txtPachimetry2_KeyUp(const QString& key);
    void txtPachimetry1_KeyUp(const QString& key);
    void cmdImport_Action();
    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void attachHandlers();

    // Opening steps that hand over to the exchange subsystem.
    void importFromCommandLine();
    void setUpExchangeFolder();
    void showBannerOrHeader();

    // Shows the chosen eye in the icons of the four eye buttons and keeps it.
    void showEyeChoice(int eye);
    void checkRange(platform::TextField* field, const QString& key);

    void WriteResultFile(const RingRecommendation& result);
    // Fills the case on the first two pages from an exchange file.
    void Importar(const QString& path);
    QString ChooseExchangeFolder(exchange::classINI_FILE& settings);

    int m_flgSelect = 0;
};

} // namespace calculator

// The single instance: made, shown and opened at the first request.
calculator::CorvaneRingsCalculator* CorvaneRingsCalculator();
