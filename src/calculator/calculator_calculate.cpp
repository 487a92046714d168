/*
 * Carries one case from the input fields through the nomogram and back to the result page. The
 * fields are gathered into a RingCase, ComputeRecommendation turns that into a record, and the
 * record fills the labels and the eye diagram before it goes to the result file. Nothing is kept
 * here between two runs; the eye alone comes from a member, m_flgSelect, and not from a control.
 */
#include "calculator/calculator_window.h"

#include "nomogram/incision.h"
#include "nomogram/nomogram.h"
#include "platform/core/text.h"
#include "platform/gui/dialogs.h"
#include "shell/pictures.h"

namespace calculator {

// Runs from top to bottom without an early return: a case with a warning still fills the result
// page and is still written to the file.
void CorvaneRingsCalculator::cmdProcesar_Action()
{
    RingCase ringCase;
    ringCase.PatientName = txtName()->text();
    ringCase.Eye = m_flgSelect;
    ringCase.ConeType = CmbBowties()->currentText();
    ringCase.K1 = MiCDbl(txtK1()->text());
    ringCase.K2 = MiCDbl(txtK2()->text());
    ringCase.AxisK1 = MiCDbl(txtAxisK1()->text());
    ringCase.AxisK2 = MiCDbl(txtAxisK2()->text());
    ringCase.Pachimetry1 = MiCDbl(txtPachimetry1()->text());
    ringCase.Pachimetry2 = MiCDbl(txtPachimetry2()->text());
    // Passed on as typed, unlike the numbers above, so the engine can tell an empty optional field
    // or a text that is no number from a real value.
    ringCase.AsphericityText = txtAsphericity()->text();

    const RingRecommendation result = ComputeRecommendation(ringCase);

    // Every warning is seen before anything on the window changes.
    for (const QString& warning : result.Warnings)
        platform::MsgBox(warning);

    // The labels below repeat the typed text and not the number read from it: "12,5" is shown as
    // "12,5º", and an empty axis as "º" alone.
    const QString degree = QString::fromUtf8("º");
    lblPaciente()->setCaption(txtName()->text());
    lblK1()->setCaption(txtK1()->text());
    lblK2()->setCaption(txtK2()->text());
    lblAxis1()->setCaption(txtAxisK1()->text() + degree);
    lblAxis2()->setCaption(txtAxisK2()->text() + degree);
    lblBestSurgicalDetalle()->setCaption(result.BestSurgicalText);
    lblUseSegmentDetalle()->setCaption(result.UseSegmentDetailText);
    lblUseSegment()->setCaption(result.UseSegmentText);
    lblIncisionManualDetalle()->setCaption(AxisText(result.IncisionAxis));
    lblIncisionFemtoDetalle()->setCaption(AxisText(result.IncisionAxis));
    lblIncisionDepthManualDetalle()->setCaption(DepthText(result.IncisionDepthManual));
    lblIncisionDepthFemtoDetalle()->setCaption(DepthText(result.IncisionDepthFemto));
    // The record holds the name of a diagram, such as "eyeS240", and the picture is looked up
    // here, which keeps the engine free of pictures.
    imgOjo()->setImage(pictureByName(result.EyePicture));
    lblType()->setCaption(CmbBowties()->currentText());

    // The labels filled above all lie on page 3 of the design, and the panel is switched after
    // they hold the new case.
    TabP()->setValue(2);

    WriteResultFile(result);
}

} // namespace calculator
