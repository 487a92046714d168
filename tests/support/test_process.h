#pragma once

// What every test process gives itself before its application object is made,
// so that no test depends on the environment it was started from: ctest, and
// gtest_discover_tests at build time, pass on whatever the caller has.

#include "unprivileged_user.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class TestProcess {
public:
    TestProcess()
    {
        // Qt wants a private runtime folder; without one it warns and falls
        // back to a shared folder under /tmp that another user may own.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && m_runtime.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

private:
    // First of all, before any file is made.
    struct Unprivileged {
        Unprivileged() { unprivileged::becomeUnprivilegedWhenAsked(); }
    } m_unprivileged;
    QTemporaryDir m_runtime; // made with mode 0700, as Qt requires
};
