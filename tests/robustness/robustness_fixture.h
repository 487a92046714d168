#pragma once

// Bad input a user can meet, met by the whole window: open, IMPORT, CALCULATE.
// Each test checks that the program goes on and shows only the messages the
// program is meant to show.

#include "window_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

class RobustnessTest : public WindowTest {
protected:
    QString exchangeFolder() const { return folder.path() + "data_exchange"; }
    QString resultFolder() const { return exchangeFolder() + "/Corvane"; }

    static QByteArray exam()
    {
        return "[Patient]\r\nSurname=Ana Ruiz\r\nEye=OD\r\n[Topography]\r\nAsph Q 4.5mm=-0.35\r\n"
               "Pachy Steepest Half Meridian 5.0mm zone=500\r\nPachy Min 5.0mm zone=480\r\n"
               "SimK flat d=43.5\r\nSimK steep d=45.25\r\nSimK flat ax=10\r\nSimK steep ax=100\r\n";
    }
    // What the fields show after an import of exam().
    static QStringList examFields() { return {"Ana Ruiz", "-0,35", "500", "480", "43,5", "45,25", "10", "100"}; }
    static constexpr const char* kExamRing = "one segment: 140/15";

    static bool writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList fields() const
    {
        const auto& w = *window;
        return {w.txtName()->text(), w.txtAsphericity()->text(), w.txtPachimetry1()->text(), w.txtPachimetry2()->text(),
                w.txtK1()->text(),   w.txtK2()->text(),          w.txtAxisK1()->text(),      w.txtAxisK2()->text()};
    }

    // Types a case that raises no warning, so CALCULATE has nothing to say.
    void typeQuietCase() const
    {
        const QStringList values = examFields();
        const auto& w = *window;
        platform::TextField* const targets[] = {w.txtName(), w.txtAsphericity(), w.txtPachimetry1(), w.txtPachimetry2(),
                                                w.txtK1(),   w.txtK2(),          w.txtAxisK1(),      w.txtAxisK2()};
        for (int i = 0; i < values.size(); ++i)
            targets[i]->setText(values[i]);
        w.CmbBowties()->setCurrentIndex(1);
    }

    // CALCULATE shows its result on the third page.
    void expectCalculated() const
    {
        EXPECT_EQ(window->TabP()->value(), 2);
        EXPECT_EQ(window->lblBestSurgicalDetalle()->caption(), kExamRing);
    }
};
