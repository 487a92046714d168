#pragma once

// Permission bits bind every user but root, and CI runs as root. A test of
// them therefore runs, when root, again and alone in a new process of the same
// test binary, which the test main turns into the user and group 65534 before
// it makes or touches any file; the test here passes or fails with it.
//
//     TEST(..., AReadOnlyFolder)
//     {
//         CORVANE_RUN_AS_UNPRIVILEGED_USER();
//         ... the case, as any user but root ...
//     }

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace unprivileged {

inline constexpr const char* kVariable = "CORVANE_TEST_AS_UNPRIVILEGED_USER";
inline constexpr uid_t kUser = 65534;
inline constexpr gid_t kGroup = 65534;
// The exit code of a test process that could not give up root.
inline constexpr int kCannotDrop = 77;

// True in the process that runs a test for root's process.
inline bool& runsForRoot()
{
    static bool forRoot = false;
    return forRoot;
}

// In the test main, before anything else: becomes the unprivileged user when
// the process was started for that. The runtime and temporary folders that
// root's process named are closed to it, so it makes its own.
inline void becomeUnprivilegedWhenAsked()
{
    if (!std::getenv(kVariable))
        return;
    ::unsetenv(kVariable);
    runsForRoot() = true;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0 || ::setuid(0) == 0) {
        std::perror("cannot become the user 65534");
        std::_Exit(kCannotDrop);
    }
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", "HOME"})
        ::unsetenv(variable);
}

struct Run {
    // The test ran in the other process (or cannot run): its body here stops.
    bool elsewhere = false;
    std::string skipped;
};

// As root, runs the current test as the unprivileged user and reports a
// failure of it here; as any other user, does nothing.
inline Run runCurrentTestUnprivileged()
{
    if (::geteuid() != 0 || runsForRoot())
        return {};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find the test binary";
        return {true, {}};
    }
    self.resize(length);
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string brief = "--gtest_brief=1";
    std::vector<char*> arguments{self.data(), filter.data(), brief.data(), nullptr};
    std::string request = std::string(kVariable) + "=1";
    std::vector<char*> environment{request.data()};
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);

    // The child's output goes where ours does, so its failures show with ours.
    std::fflush(stdout);
    pid_t child = 0;
    if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0) {
        ADD_FAILURE() << "cannot start " << self;
        return {true, {}};
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        return {true, "this machine does not let root become the user 65534 (no CAP_SETUID)"};
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed as the user 65534 (its output is above), wait status " << status;
    return {true, {}};
}

} // namespace unprivileged

#define CORVANE_RUN_AS_UNPRIVILEGED_USER() \
    do { \
        const ::unprivileged::Run unprivilegedRun = ::unprivileged::runCurrentTestUnprivileged(); \
        if (!unprivilegedRun.skipped.empty()) \
            GTEST_SKIP() << unprivilegedRun.skipped; \
        if (unprivilegedRun.elsewhere) \
            return; \
    } while (false)
