#pragma once

// What every end-to-end test shares: the X server of the test suite, a fresh
// copy of the application folder per run, and the steps a user takes.

#include "app_run.h"
#include "display_test.h"
#include "x_display.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <string>

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// As a std::string, so a failure prints the bytes readably.
inline std::string readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

inline void saveArtifact(const QImage& picture, const QString& name)
{
    const QString folder = QStringLiteral(CORVANE_E2E_ARTIFACTS);
    QDir().mkpath(folder);
    picture.save(folder + u'/' + name);
}

class EndToEnd : public DisplayTest {
protected:
    static void newRun(std::unique_ptr<AppRun>* run)
    {
        *run = std::make_unique<AppRun>(*s_display);
        QString error;
        ASSERT_TRUE((*run)->copyApplicationFolder(&error)) << error.toStdString();
    }

    static void start(AppRun& run, const QStringList& args = {})
    {
        QString error;
        ASSERT_TRUE(run.start(args, &error)) << error.toStdString();
        ASSERT_EQ(run.geometry().size(), QSize(785, 740));
    }

    static void expectNoMessageBox(AppRun& run)
    {
        EXPECT_EQ(run.otherWindows(), QStringList()) << "a message box is open";
    }

    // IMPORT shows one box, the name of the exam it picked; Return closes it.
    static void importExam(AppRun& run)
    {
        run.click(design::cmdImport);
        QString box;
        ASSERT_TRUE(run.waitForMessageBox(&box)) << "IMPORT showed no message";
        ASSERT_TRUE(run.closeMessageBox(box));
        expectNoMessageBox(run);
    }

    // NEXT, then CALCULATE, each waited for on the screen; gives the result page.
    static void nextAndCalculate(AppRun& run, QImage* resultPage)
    {
        const QImage page1 = run.waitForPicture([](const QImage&) { return true; });
        run.click(design::cmdSiguiente);
        const QImage page2 = run.waitForPicture([&](const QImage& shown) { return shown != page1; });
        expectNoMessageBox(run);
        run.click(design::cmdProcesar);
        *resultPage = run.waitForPicture([&](const QImage& shown) { return shown != page2; });
        expectNoMessageBox(run);
    }

    // The case as the topographer's software hands it over, on the command
    // line; gives the result page.
    static void startWithExchangeFile(AppRun& run, const QByteArray& exam, QImage* resultPage)
    {
        // Two arguments: the program joins them with a blank into one path.
        writeBytes(run.scratch() + QStringLiteral("exams/case OD.INI"), exam);
        ASSERT_NO_FATAL_FAILURE(start(run, {QStringLiteral("file=") + run.scratch() + QStringLiteral("exams/case"),
                                            QStringLiteral("OD.INI")}));
        ASSERT_NO_FATAL_FAILURE(nextAndCalculate(run, resultPage));
    }

    static void quitWithExitCodeZero(AppRun& run)
    {
        run.click(design::BevelButton1);
        int exitCode = -1;
        ASSERT_TRUE(run.waitForExit(&exitCode)) << "the quit button did not end the program";
        EXPECT_EQ(exitCode, 0) << run.errorOutput().toStdString();
    }

    // Starts the program, takes the window's first settled picture and quits.
    static void pictureOfAStart(AppRun& run, QImage* picture)
    {
        ASSERT_NO_FATAL_FAILURE(start(run));
        *picture = run.waitForPicture([](const QImage&) { return true; });
        quitWithExitCodeZero(run);
    }
};
