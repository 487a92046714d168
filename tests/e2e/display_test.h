#pragma once

// A test fixture with a private X server for the test process, started before
// a suite's first test and stopped after its last. The tests skip themselves
// where the X tools are missing.

#include "x_display.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class DisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QStringList missing = XDisplay::missingTools();
        if (!missing.isEmpty()) {
            s_skipReason = QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "));
            return;
        }
        s_display = std::make_unique<XDisplay>();
        if (!s_display->start(&s_displayError))
            s_display.reset();
    }
    static void TearDownTestSuite() { s_display.reset(); }

    void SetUp() override
    {
        if (!s_skipReason.isEmpty())
            GTEST_SKIP() << s_skipReason.toStdString();
        ASSERT_TRUE(s_display) << s_displayError.toStdString();
    }

    static inline std::unique_ptr<XDisplay> s_display;
    static inline QString s_displayError;
    static inline QString s_skipReason;
};
