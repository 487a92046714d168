/*
 * Builds the window from its design table, connects the controls to their handlers and quits the
 * program when the window closes. The controls have to exist before handlers are attached and
 * before the opening steps fill them, which fixes the order in the constructor. The function at
 * the end gives callers the one shared window.
 */
#include "calculator/calculator_window.h"

#include "calculator/calculator_design.h"
#include "platform/core/text.h"
#include "shell/app.h"

#include <QCloseEvent>

namespace calculator {

CorvaneRingsCalculator::CorvaneRingsCalculator(Opening opening)
{
    m_flgSelect = 0;
    Layout();
    CreateControls();
    show();
    // With Skip, the caller has to run Event_Open itself if the window is to be filled.
    if (opening == Opening::Run)
        Event_Open();
}

void CorvaneRingsCalculator::Layout() { platform::applyWindowRecord(this, kWindowRecord); }

void CorvaneRingsCalculator::CreateControls()
{
    platform::createControls(this, calculatorDesign());
    TabP()->setCaptions(tabCaptions());
    TabP()->setValue(0);
    attachHandlers();
}

void CorvaneRingsCalculator::attachHandlers()
{
    const auto onPress = [this](platform::BevelButton* button, void (CorvaneRingsCalculator::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    const auto onKeyUp = [this](platform::TextField* field, void (CorvaneRingsCalculator::*handler)(const QString&)) {
        connect(field, &platform::TextField::keyUp, this, handler);
    };
    onPress(BevelButton1(), &CorvaneRingsCalculator::BevelButton1_Action);
    onKeyUp(txtK2(), &CorvaneRingsCalculator::txtK2_KeyUp);
    onKeyUp(txtAxisK2(), &CorvaneRingsCalculator::txtAxisK2_KeyUp);
    onKeyUp(txtAxisK1(), &CorvaneRingsCalculator::txtAxisK1_KeyUp);
    onKeyUp(txtK1(), &CorvaneRingsCalculator::txtK1_KeyUp);
    onPress(cmdSiguiente(), &CorvaneRingsCalculator::cmdSiguiente_Action);
    onPress(cmdProcesar(), &CorvaneRingsCalculator::cmdProcesar_Action);
    onPress(cmdLeft1(), &CorvaneRingsCalculator::cmdLeft1_Action);
    onPress(cmdRight1(), &CorvaneRingsCalculator::cmdRight1_Action);
    onPress(cmdImprimir(), &CorvaneRingsCalculator::cmdImprimir_Action);
    onKeyUp(txtPachimetry2(), &CorvaneRingsCalculator::txtPachimetry2_KeyUp);
    onKeyUp(txtPachimetry1(), &CorvaneRingsCalculator::txtPachimetry1_KeyUp);
    onPress(cmdImport(), &CorvaneRingsCalculator::cmdImport_Action);
}

void CorvaneRingsCalculator::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void CorvaneRingsCalculator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The reference is the design size, 785 by 740, not the size before this event: a width of 885
    // counts as 100 more than the design.
    platform::applyEdgeLocks(this, calculatorDesign(), kDesignSize);
}

void CorvaneRingsCalculator::BevelButton1_Action() { App()->Quit(0); }

void CorvaneRingsCalculator::Event_Close() { App()->Quit(0); }

} // namespace calculator

// Function and class share a name, so the using-declaration is needed for it to mean the class
// inside the body. The window is made with Skip because the second callback runs Event_Open; with
// Run the opening steps would be run twice.
calculator::CorvaneRingsCalculator* CorvaneRingsCalculator()
{
    using calculator::CorvaneRingsCalculator;
    return platform::singleInstance<CorvaneRingsCalculator>(
        [] { return new CorvaneRingsCalculator(CorvaneRingsCalculator::Opening::Skip); },
        [](CorvaneRingsCalculator* window) { window->Event_Open(); });
}
