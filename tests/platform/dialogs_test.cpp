/*
 * Builds message boxes with makeMessageBox, without showing them, and checks that markup in a text
 * is displayed as typed characters. Each text is checked both on the box and on the label inside
 * that draws it.
 */
#include "platform/gui/dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// The label of a box that shows the given text.
QLabel* labelShowing(const QMessageBox& box, const QString& text)
{
    // Searches all descendants by their text, so the test does not depend on how Qt names or nests
    // the label. The box keeps ownership.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

TEST(PlatformDialogs, AMessageBoxShowsItsTextAsPlainTextUnderTheProgramsName)
{
    // With Qt's automatic text format, the strings holding tags could be taken for rich text.
    const QString texts[] = {
        QStringLiteral("Fill your name."),
        QStringLiteral("[BOT]/exchange\\00000099<h1>BIG<font color=red>spoof.INI could not be loaded."),
        QString::fromUtf8("Último archivo detectado 00000099<img width=900 height=900 src=x>.INI"),
        QStringLiteral("Surname was not defined in <b>&amp;</b>"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const std::unique_ptr<QMessageBox> box = platform::makeMessageBox(text);
        EXPECT_EQ(box->windowTitle(), "Corvane Rings Calculator");
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        const QLabel* label = labelShowing(*box, text);
        // Must stop here on failure, since the next line uses the pointer.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // An HTML picture 900 pixels wide would push the OK button off a small screen.
        EXPECT_LT(box->sizeHint().width(), 900);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    }
}

} // namespace
