/*
 * Drives the calculator window's entry pages by simulated clicks and keys: the eye buttons, the
 * Next button, the checks that Return runs on the number fields, and the cone type list. The
 * fixture opens a window before each test, and messages land in the dialogs recorder, whose list
 * grows until a test clears it. QTest sends keys to a named widget, while sendReturn picks the
 * message box or the focused field at the moment of sending. A box exists there only after
 * showMessageBoxes; without it, messages are merely recorded.
 */
#include "window_fixture.h"

#include "shell/pictures.h"

#include <QAbstractItemView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

namespace {

const QString kPellucid = QStringLiteral("PELLUCID MARGINAL DEGENERATION");
const QString kInvalidK1 = QStringLiteral("Invalid K1. It must be between 20 and 90 degress");

// How the platform reports the repeats of a key held down. Qt's X11 layer
// marks a repeat only when the repeated press is already queued behind the
// release; otherwise the pair comes unmarked, the press with the release's
// timestamp.
enum class Repeats { Marked, Unmarked, Mixed };

class EntryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open();
        window->activateWindow();
    }

    // Both halves go to the same field, whatever happens to the focus in between. The check runs
    // on the release, so a press alone would test nothing.
    void pressReturn(QWidget* field)
    {
        QTest::keyPress(field, Qt::Key_Return);
        QTest::keyRelease(field, Qt::Key_Return);
    }

    // A Return as the platform delivers it: to the message box while one is
    // up, else to the field with the focus.
    void sendReturn(QEvent::Type type, bool autoRepeat, quint64 time)
    {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        event.setTimestamp(time);
        // Looked up anew for each event, so one hold can begin in the box and end in the field. A
        // closed box still exists but is hidden, hence both tests.
        QWidget* target = box && box->isVisible() ? box.get() : window->focusWidget();
        QApplication::sendEvent(target, &event);
    }

    // One physical press of Return, held through the repeat delay and 20
    // repeats, then let go; the platform's clock moves on.
    void holdReturn(Repeats repeats)
    {
        // Traced from a clock of 1000: press at 1000, first repeat at 1500, twentieth at 2127,
        // release at 2160, and the next hold starts at 2560.
        sendReturn(QEvent::KeyPress, false, m_clock);
        m_clock += 500;
        for (int i = 0; i < 20; ++i, m_clock += 33) {
            // Mixed marks the odd repeats: the first (i = 0) comes unmarked, the second marked,
            // ten of each in one hold.
            const bool marked = repeats == Repeats::Marked || (repeats == Repeats::Mixed && i % 2 == 1);
            // Both events of a repeat carry the same timestamp. That is what sets an unmarked
            // repeat apart from a new press, which here comes 400 ms after the last release.
            sendReturn(QEvent::KeyRelease, marked, m_clock);
            sendReturn(QEvent::KeyPress, marked, m_clock);
        }
        sendReturn(QEvent::KeyRelease, false, m_clock);
        m_clock += 400;
    }

    // Message boxes stand in for the real one: up until a Return press reaches them.
    void showMessageBoxes()
    {
        // show() returns at once, unlike exec(), so the test keeps control and can feed the box
        // its keys. A new message replaces the box before it. The lambda holds this, so it must
        // not be called once the fixture is gone.
        dialogs.onMessage = [this](const QString& text) {
            box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
            box->show();
        };
    }

    void TearDown() override
    {
        // A box may still be showing when a test ends; it has to go before the base class tears
        // down the rest.
        box.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<QMessageBox> box;

    // Icons of cmdRight1, cmdLeft1, cmdRight2, cmdLeft2.
    std::array<qint64, 4> eyeIcons() const
    {
        // Copies that share one picture have equal cache keys, so the keys tell which picture a
        // button shows without comparing pixels. The expected arrays must keep this order.
        return {window->cmdRight1()->iconPicture().cacheKey(), window->cmdLeft1()->iconPicture().cacheKey(),
                window->cmdRight2()->iconPicture().cacheKey(), window->cmdLeft2()->iconPicture().cacheKey()};
    }

private:
    quint64 m_clock = 1000;
};

TEST_F(EntryTest, EyeButtonsShowTheChoiceOnBothPages)
{
    window->cmdRight1()->click();
    EXPECT_EQ(window->flgSelect(), 1);
    EXPECT_EQ(eyeIcons(), (std::array<qint64, 4>{eyeRightSelect().cacheKey(), eyeLeft().cacheKey(),
                                                 eyeRightSelect().cacheKey(), eyeLeft().cacheKey()}));
    window->cmdLeft1()->click();
    EXPECT_EQ(window->flgSelect(), 2);
    EXPECT_EQ(eyeIcons(), (std::array<qint64, 4>{eyeRight().cacheKey(), eyeLeftSelect().cacheKey(),
                                                 eyeRight().cacheKey(), eyeLeftSelect().cacheKey()}));
    window->cmdLeft1()->click();
    EXPECT_EQ(window->flgSelect(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EntryTest, NextChecksTheNameBeforeTheEye)
{
    // Blanks alone count as no name, so the third case asks for the name although an eye is
    // chosen. " Ana " passes, and its blanks stay in the field.
    const struct {
        const char* name;
        int eye;             // 0 none, 1 right, 2 left
        const char* message; // nullptr: page 2 with the focus in K1
    } cases[] = {
        {"", 0, "Fill your name."}, {"", 1, "Fill your name."}, {"   ", 2, "Fill your name."},
        {"Ana", 0, "Select eye."},  {" Ana ", 1, nullptr},      {"Ana", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh opening: the fourth expects no eye chosen, though the third
        // chose the left one.
        open();
        window->activateWindow();
        window->txtName()->setText(QString::fromLatin1(c.name));
        if (c.eye == 1)
            window->cmdRight1()->click();
        if (c.eye == 2)
            window->cmdLeft1()->click();
        dialogs.messages.clear();
        window->cmdSiguiente()->click();
        if (c.message) {
            EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(window->TabP()->value(), 0);
            // Either message puts the focus in the name, even when it is the eye that is missing.
            EXPECT_EQ(window->focusWidget(), window->txtName());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(window->TabP()->value(), 1);
            EXPECT_EQ(window->focusWidget(), window->txtK1());
        }
        EXPECT_EQ(window->txtName()->text(), QString::fromLatin1(c.name)) << "the field keeps its text";
    }
}

TEST_F(EntryTest, NextAfterAMissingNameAsksForTheEyeOnceTheNameIsTyped)
{
    window->cmdSiguiente()->click();
    window->txtName()->setText("Ana");
    window->cmdSiguiente()->click();
    EXPECT_EQ(dialogs.messages, (QStringList{"Fill your name.", "Select eye."}));
}

TEST_F(EntryTest, ReturnChecksEachFieldAtItsBoundsAndMovesTheFocus)
{
    // The bounds themselves pass: 20 and 90, 0 and 360, 300. A comma separates decimals as a point
    // does: "90,5" is refused for K2, though 90 alone would pass. Text without a number behaves
    // like 0, so "abc" passes for an axis while an empty K1 is refused. The last field names
    // itself as next, since the focus goes no further.
    const struct {
        const char* field;
        const char* text;
        const char* message; // nullptr: accepted
        const char* next;    // where an accepted Return puts the focus
    } cases[] = {
        {"txtK1", "20", nullptr, "txtK2"},
        {"txtK1", "90", nullptr, "txtK2"},
        {"txtK1", "19.99", "Invalid K1. It must be between 20 and 90 degress", nullptr},
        {"txtK1", "90.01", "Invalid K1. It must be between 20 and 90 degress", nullptr},
        {"txtK1", "", "Invalid K1. It must be between 20 and 90 degress", nullptr},
        {"txtK1", "44,5", nullptr, "txtK2"},
        {"txtK2", "20", nullptr, "txtAxisK1"},
        {"txtK2", "90,5", "Invalid K2. It must be between 20 and 90 degress", nullptr},
        {"txtAxisK1", "0", nullptr, "txtAxisK2"},
        {"txtAxisK1", "360", nullptr, "txtAxisK2"},
        {"txtAxisK1", "abc", nullptr, "txtAxisK2"},
        {"txtAxisK1", "-1", "Invalid Axis 1. It must be between 0 and 360 degress", nullptr},
        {"txtAxisK1", "360.5", "Invalid Axis 1. It must be between 0 and 360 degress", nullptr},
        {"txtAxisK2", "360", nullptr, "txtPachimetry1"},
        {"txtAxisK2", "-0.01", "Invalid Axis 2. It must be between 0 and 360 degress", nullptr},
        {"txtPachimetry1", "300", nullptr, "txtPachimetry2"},
        {"txtPachimetry1", "5000", nullptr, "txtPachimetry2"},
        {"txtPachimetry1", "299.9", "The value must be bigger than 300", nullptr},
        {"txtPachimetry2", "300", nullptr, "txtPachimetry2"},
        {"txtPachimetry2", "299,9", "The value must be bigger than 300", nullptr},
        {"txtPachimetry2", "", "The value must be bigger than 300", nullptr},
    };
    // The number fields are on the second page, index 1; on a hidden page they would not take the
    // focus at once.
    window->TabP()->setValue(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        auto* field = window->findChild<platform::TextField*>(c.field);
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromUtf8(c.text));
        field->setFocus();
        dialogs.messages.clear();
        pressReturn(field);
        if (c.message) {
            EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(window->focusWidget(), field) << "a refused value leaves the focus";
            EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << "and the text";
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(window->focusWidget()->objectName(), QString::fromLatin1(c.next));
        }
    }
}

TEST_F(EntryTest, ReturnGoesDownThePowerColumnWhileTabGoesAcross)
{
    window->TabP()->setValue(1);
    // Listed in the order in which Return must visit them. The values lie within the bounds,
    // because a refused one would hold the focus and fail the next name check.
    const char* values[][2] = {{"txtK1", "43"},      {"txtK2", "45"},           {"txtAxisK1", "10"},
                               {"txtAxisK2", "100"}, {"txtPachimetry1", "500"}, {"txtPachimetry2", "480"}};
    window->txtK1()->setFocus();
    for (const auto& [name, value] : values) {
        QWidget* focused = window->focusWidget();
        ASSERT_EQ(focused->objectName(), QString::fromLatin1(name));
        static_cast<platform::TextField*>(focused)->setText(value);
        pressReturn(focused);
    }
    EXPECT_EQ(window->focusWidget(), window->txtPachimetry2()) << "the last field keeps the focus";
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // 5 is below the lower bound of 20, so a check on leaving the field would show up as a
    // message.
    window->txtK1()->setText("5");
    window->txtK1()->setFocus();
    QTest::keyClick(window->txtK1(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), window->txtAxisK1()) << "Tab runs no check";
    QTest::keyClick(window->txtAxisK1(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), window->txtK2());
    QTest::keyClick(window->txtK2(), Qt::Key_A);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "other keys run no check";
}

TEST_F(EntryTest, TheReturnThatClosesAMessageBoxDoesNotCheckAgain)
{
    window->TabP()->setValue(1);
    window->txtK1()->setText("5");
    window->txtK1()->setFocus();
    pressReturn(window->txtK1());
    // No box is shown in this test; it sends the field just the events that a real box would let
    // through.
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The box closes on the press, so only the release reaches the field.
    QTest::keyRelease(window->txtK1(), Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The count stays at 1 through this press and the marked release, then rises to 2 with the
    // unmarked one: the check waits until the key is really let go.
    QTest::keyPress(window->txtK1(), Qt::Key_Return, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(window->txtK1(), &repeat);
    EXPECT_EQ(dialogs.messages.size(), 1) << "an auto-repeat release does not count";
    QTest::keyRelease(window->txtK1(), Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), 2) << "the next press and release checks again";
}

// Each case makes four holds: the first brings the message, the second closes the box, the third
// checks again, and the fourth, with a valid K1, moves the focus on.
TEST_F(EntryTest, ReturnHeldDownChecksOncePerPress)
{
    const struct {
        const char* name;
        Repeats repeats;
    } cases[] = {{"marked", Repeats::Marked}, {"unmarked", Repeats::Unmarked}, {"mixed", Repeats::Mixed}};
    showMessageBoxes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->activateWindow();
        window->TabP()->setValue(1);
        dialogs.messages.clear();

        window->txtK1()->setText("5");
        window->txtK1()->setFocus();
        holdReturn(c.repeats);
        EXPECT_EQ(dialogs.messages, QStringList{kInvalidK1});
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible()) << "no repeat closes the box";
        // The next press closes the box; the rest of it reaches the field,
        // which saw no press.
        holdReturn(c.repeats);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(dialogs.messages.size(), 1);
        holdReturn(c.repeats);
        EXPECT_EQ(dialogs.messages.size(), 2) << "the next press in the field checks again";
        // The third hold left a box up, which would catch the Return events meant for the field.
        box.reset();

        // Accepted, the focus moves on once: empty K2 would be refused.
        window->txtK1()->setText("43");
        window->txtK1()->setFocus();
        dialogs.messages.clear();
        // Once K1 is accepted, sendReturn follows the focus, so the remaining events of this hold
        // reach txtK2.
        holdReturn(c.repeats);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(window->focusWidget(), window->txtK2());
    }
}

TEST_F(EntryTest, ConeTypeFieldShowsAChosenRowFromItsStart)
{
    platform::ComboBox* box = window->CmbBowties();
    QLineEdit* field = box->lineEdit();
    // Without this the test would prove nothing, as a text that fits needs no scrolling.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(kPellucid), field->width()) << "the row is longer than its field";
    const auto expectStartShown = [&] {
        EXPECT_EQ(box->currentText(), kPellucid);
        EXPECT_EQ(field->cursorPosition(), 0);
        field->grab(); // painting scrolls the line to its cursor
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LT(cursor.left(), field->fontMetrics().horizontalAdvance(u'P')) << "the line is not scrolled";
    };

    // Chosen from the list, as a user does.
    box->setFocus();
    box->showPopup();
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_FALSE(box->view()->isVisible());
    expectStartShown();

    // Typing goes on where the user types.
    field->end(false);
    // end(false) drops the selection, so the two characters are appended to the row's text and do
    // not replace it.
    QTest::keyClicks(field, " X");
    EXPECT_EQ(box->currentText(), kPellucid + " X");
    EXPECT_EQ(field->cursorPosition(), kPellucid.size() + 2);

    // Chosen by the program (the import), over the typed text.
    box->setCurrentIndex(1);
    // Row 1 was the chosen row before the typing too, so asking for it again must still restore
    // its text.
    expectStartShown();
}

TEST_F(EntryTest, ConeTypeListShowsEveryRowWhole)
{
    platform::ComboBox* box = window->CmbBowties();
    ASSERT_EQ(box->count(), 3);
    box->showPopup();
    QAbstractItemView* list = box->view();
    // Row rectangles and the list's position mean little until the popup is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->window()->x(), box->mapToGlobal(QPoint()).x()) << "the list opens at the box's left edge";
    for (int row = 0; row < box->count(); ++row) {
        SCOPED_TRACE(box->itemText(row).toStdString());
        const QModelIndex index = list->model()->index(row, 0);
        const QRect shown = list->visualRect(index);
        // The viewport is the visible part of the list, so a row that needs scrolling to be seen
        // fails here.
        EXPECT_TRUE(list->viewport()->rect().contains(shown));
        EXPECT_GE(shown.width(), list->sizeHintForIndex(index).width()) << "the row needs no eliding";
    }
    box->hidePopup();
}

} // namespace
