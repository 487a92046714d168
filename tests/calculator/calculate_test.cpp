/*
 * Drives the calculator window through its controls: fill the input fields, click cmdProcesar,
 * then compare the result labels, the eye picture and the shown tab page. The fixture opens the
 * window before each test, and its dialog recorder collects the messages and runs a callback while
 * one is up, which lets a test read the labels before the warning is closed. Pictures are compared
 * by cache key, which copies of one cached pixmap share.
 */
#include "window_fixture.h"

#include "shell/pictures.h"

namespace {

class CalculateTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open();
    }

    // The braces in the tests fill this in order: both K values, both axes, both pachymetries,
    // asphericity. A member left out is typed as empty text, so type() leaves no earlier input
    // standing.
    struct Typed {
        const char* k1 = "";
        const char* k2 = "";
        const char* axis1 = "";
        const char* axis2 = "";
        const char* pachy1 = "";
        const char* pachy2 = "";
        const char* asphericity = "";
    };

    void type(const Typed& t)
    {
        window->txtK1()->setText(QString::fromUtf8(t.k1));
        window->txtK2()->setText(QString::fromUtf8(t.k2));
        window->txtAxisK1()->setText(QString::fromUtf8(t.axis1));
        window->txtAxisK2()->setText(QString::fromUtf8(t.axis2));
        window->txtPachimetry1()->setText(QString::fromUtf8(t.pachy1));
        window->txtPachimetry2()->setText(QString::fromUtf8(t.pachy2));
        window->txtAsphericity()->setText(QString::fromUtf8(t.asphericity));
    }

    // The fourteen result controls' texts, in the order they are written.
    QStringList resultTexts() const
    {
        // Positions the tests pick out: 0 is the patient, 5 to 7 the segment advice, 8 the manual
        // incision's axis, 12 the cone type.
        const auto& w = *window;
        return {w.lblPaciente()->caption(),
                w.lblK1()->caption(),
                w.lblK2()->caption(),
                w.lblAxis1()->caption(),
                w.lblAxis2()->caption(),
                w.lblBestSurgicalDetalle()->caption(),
                w.lblUseSegmentDetalle()->caption(),
                w.lblUseSegment()->caption(),
                w.lblIncisionManualDetalle()->caption(),
                w.lblIncisionFemtoDetalle()->caption(),
                w.lblIncisionDepthManualDetalle()->caption(),
                w.lblIncisionDepthFemtoDetalle()->caption(),
                w.lblType()->caption()};
    }
};

TEST_F(CalculateTest, EmptyFieldsCountAsZeroAfterTheAsphericityWarning)
{
    QStringList shownWhileWarning;
    // No page has the value -1, so it would show that the callback did not run.
    int pageWhileWarning = -1;
    dialogs.onMessage = [&](const QString&) {
        shownWhileWarning = resultTexts();
        pageWhileWarning = window->TabP()->value();
    };
    window->TabP()->setValue(1);
    window->cmdProcesar()->click();

    EXPECT_EQ(dialogs.messages, QStringList{"Data Error in Asphericity"});
    EXPECT_EQ(pageWhileWarning, 1);
    // value() gives an empty string for a missing entry, so a warning that did not come fails this
    // check instead of indexing an empty list.
    EXPECT_EQ(shownWhileWarning.value(0), "Paciente") << "no label changes before the warning is closed";
    EXPECT_EQ(resultTexts(),
              (QStringList{"", "", "", QString::fromUtf8("º"), QString::fromUtf8("º"), "one segment: 140/15",
                           "KVS. 140/15.", "Use one segment", QString::fromUtf8("0º"), QString::fromUtf8("0º"),
                           QString::fromUtf8("0 µm"), QString::fromUtf8("0 µm"), "OVAL CONES"}));
    EXPECT_EQ(window->imgOjo()->image().cacheKey(), eyeS210().cacheKey());
    EXPECT_EQ(window->TabP()->value(), 2);
}

TEST_F(CalculateTest, ShowsTheRecommendationWithInputsEchoedAsTyped)
{
    window->txtName()->setText(" Ana Ruiz ");
    window->cmdRight1()->click();
    window->CmbBowties()->setCurrentIndex(2);
    // The labels repeat the typed text, not a number formatted again: "43,50" keeps its comma and
    // "100.0" its decimal, with just the degree sign added. The outer blanks of the name stay too.
    type({"43,50", "45", "10", "100.0", "420", "480", ""});
    window->cmdProcesar()->click();

    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(resultTexts(), (QStringList{" Ana Ruiz ", "43,50", "45", QString::fromUtf8("10º"),
                                          QString::fromUtf8("100.0º"), "one segment: 210/15", "KVS. 210/15.",
                                          "Use one segment", QString::fromUtf8("120º"), QString::fromUtf8("120º"),
                                          QString::fromUtf8("336 µm"), QString::fromUtf8("315 µm"), "NIPPLE CONES"}));
    EXPECT_EQ(window->imgOjo()->image().cacheKey(), eyeS150().cacheKey());
}

TEST_F(CalculateTest, TwoSegmentsAndATypedConeType)
{
    window->CmbBowties()->setEditText("my own cone");
    type({"49", "49", "30", "40", "500", "500", ""});
    window->cmdProcesar()->click();
    const QStringList first = resultTexts();
    EXPECT_EQ(first.mid(5, 3),
              (QStringList{"two segments: 160/15, 160/20", "KVS. 160/15 , KVS.160/20.", "Use two segments"}));
    EXPECT_EQ(first.value(8), QString::fromUtf8("40º")) << "equal K: the axis of K2";
    EXPECT_EQ(first.value(12), "my own cone");
    EXPECT_EQ(window->imgOjo()->image().cacheKey(), eyeP030210().cacheKey());

    // Leaving the result page first makes the second click's return to value 2 visible.
    window->TabP()->setValue(0);
    window->cmdProcesar()->click();
    EXPECT_EQ(resultTexts(), first) << "the same inputs give the same display";
    EXPECT_EQ(window->TabP()->value(), 2);
}

TEST_F(CalculateTest, NotRecommendedShowsFirstThenAThicknessOfZero)
{
    type({"", "", "", "", "500", "250", "-1,8"});
    QString bestWhileWarning;
    dialogs.onMessage = [&](const QString&) { bestWhileWarning = window->lblBestSurgicalDetalle()->caption(); };
    window->cmdProcesar()->click();
    EXPECT_EQ(dialogs.messages, QStringList{"Not recommended"});
    // This is the design's placeholder, trailing blank included: the label still has its old text
    // while the message is up and gets the result after it closes.
    EXPECT_EQ(bestWhileWarning, "two segments: 15, 15 ");
    EXPECT_EQ(window->lblBestSurgicalDetalle()->caption(), "one segment: 210/0");
    EXPECT_EQ(window->lblUseSegmentDetalle()->caption(), "KVS. 210/0.");
}

} // namespace
