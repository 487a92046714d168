/*
 * Handles typing and button presses on the input pages. The chosen eye is kept in m_flgSelect and
 * mirrored in two pairs of buttons, and the step to the second page waits for a name and an eye.
 * The number fields share one table-driven check, run on Return: a value out of range gives a
 * message, a good one moves the focus along the chain in the table.
 */
#include "calculator/calculator_window.h"

#include "platform/core/text.h"
#include "platform/gui/dialogs.h"
#include "shell/pictures.h"

#include <optional>

namespace calculator {

namespace {

// One row per number field: its accepted range (bounds included), its
// message, and the field an accepted Return moves the focus to.
struct RangeCheck {
    const char* field;
    double lower;
    std::optional<double> upper;
    const char* message;
    const char* next; // nullptr: the focus stays
};

// The strings must equal the object names of the controls: a field without a row here is not
// checked, and next is looked up by name when the focus moves.
const RangeCheck kRangeChecks[] = {
    {"txtK1", 20.0, 90.0, "Invalid K1. It must be between 20 and 90 degress", "txtK2"},
    {"txtK2", 20.0, 90.0, "Invalid K2. It must be between 20 and 90 degress", "txtAxisK1"},
    {"txtAxisK1", 0.0, 360.0, "Invalid Axis 1. It must be between 0 and 360 degress", "txtAxisK2"},
    {"txtAxisK2", 0.0, 360.0, "Invalid Axis 2. It must be between 0 and 360 degress", "txtPachimetry1"},
    {"txtPachimetry1", 300.0, std::nullopt, "The value must be bigger than 300", "txtPachimetry2"},
    {"txtPachimetry2", 300.0, std::nullopt, "The value must be bigger than 300", nullptr},
};

} // namespace

// Pass 1 for the right eye or 2 for the left, never 0: anything but 1 is drawn as the left eye,
// while 0 in m_flgSelect means that none is chosen.
void CorvaneRingsCalculator::showEyeChoice(int eye)
{
    const bool right = eye == 1;
    cmdRight1()->setIconPicture(right ? eyeRightSelect() : eyeRight());
    cmdLeft1()->setIconPicture(right ? eyeLeft() : eyeLeftSelect());
    cmdRight2()->setIconPicture(right ? eyeRightSelect() : eyeRight());
    cmdLeft2()->setIconPicture(right ? eyeLeft() : eyeLeftSelect());
    m_flgSelect = eye;
}

void CorvaneRingsCalculator::cmdRight1_Action() { showEyeChoice(1); }

void CorvaneRingsCalculator::cmdLeft1_Action() { showEyeChoice(2); }

void CorvaneRingsCalculator::cmdSiguiente_Action()
{
    if (platform::Trim(txtName()->text()).isEmpty()) {
        platform::MsgBox(QStringLiteral("Fill your name."));
        return;
    }
    if (m_flgSelect == 0) {
        platform::MsgBox(QStringLiteral("Select eye."));
        return;
    }
    TabP()->setValue(1);
    txtK1()->setFocus();
}

void CorvaneRingsCalculator::checkRange(platform::TextField* field, const QString& key)
{
    // Character 13 is the carriage return. Other keys leave at once, so a half-typed number brings
    // no message.
    if (!platform::textEquals(key, QString(QChar(13))))
        return;
    for (const RangeCheck& check : kRangeChecks) {
        if (field->objectName() != QLatin1String(check.field))
            continue;
        const double value = platform::CDbl(field->text());
        // K1 = 90 passes and goes on to txtK2, while 90.5 shows the message and leaves the focus.
        // Without an upper bound only the lower one is tested, so 900 passes in txtPachimetry1.
        if (value < check.lower || (check.upper && value > *check.upper)) {
            platform::MsgBox(QString::fromUtf8(check.message));
            return;
        }
        if (check.next)
            platform::control<platform::TextField>(this, check.next)->setFocus();
        return;
    }
}

void CorvaneRingsCalculator::txtK1_KeyUp(const QString& key) { checkRange(txtK1(), key); }
void CorvaneRingsCalculator::txtK2_KeyUp(const QString& key) { checkRange(txtK2(), key); }
void CorvaneRingsCalculator::txtAxisK1_KeyUp(const QString& key) { checkRange(txtAxisK1(), key); }
void CorvaneRingsCalculator::txtAxisK2_KeyUp(const QString& key) { checkRange(txtAxisK2(), key); }
void CorvaneRingsCalculator::txtPachimetry1_KeyUp(const QString& key) { checkRange(txtPachimetry1(), key); }
void CorvaneRingsCalculator::txtPachimetry2_KeyUp(const QString& key) { checkRange(txtPachimetry2(), key); }

} // namespace calculator
