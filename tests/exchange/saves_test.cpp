// The settings file and a result file under the faults a save can meet: a
// process killed at the save's first write, and a file size limit, on both
// roads of a save (a new file renamed onto the old one, and the old file
// rewritten in place where the folder takes no new file). Each leaves the old
// bytes as they were.

#include "exchange/result_file.h"
#include "exchange/settings.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "temp_app_folder.h"
#include "unprivileged_user.h"

#include <QDir>
#include <csignal>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <ostream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

enum class Step { StartUp, Calculate };
enum class Road { NewFile, InPlace };
enum class Fault { KilledAtFirstWrite, FileSizeLimit, FileSizeLimitThatKills };

// From here on, the first write to a descriptor past stderr kills the process
// before anything is written, as a kill -9 at that moment would.
void killAtFirstFileWrite()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_writev, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwritev, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(100);
}

// Runs the step in a child process under the fault; the child's wait status.
int runUnderFault(Fault fault, const std::function<void()>& step)
{
    constexpr rlim_t kLimit = 16;
    const pid_t child = fork();
    if (child == 0) {
        switch (fault) {
        case Fault::KilledAtFirstWrite: killAtFirstFileWrite(); break;
        case Fault::FileSizeLimit: {
            const FileSizeLimit limit(kLimit);
            step();
            _exit(0);
        }
        case Fault::FileSizeLimitThatKills: {
            const rlimit limit{kLimit, kLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            break;
        }
        }
        step();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Far longer than the file size limit, as both files are in a clinic.
QByteArray oldFile(const char* sectionOfItsOwn)
{
    // Not as a save would write it, so that a save's first bytes differ.
    QByteArray bytes = "[" + QByteArray(sectionOfItsOwn) + "]\r\n";
    for (int i = 0; bytes.size() < 3000; ++i)
        bytes += "key" + QByteArray::number(i) + "=value of an earlier run\r\n";
    return bytes;
}

using SaveCase = std::tuple<Step, Road, Fault>;

std::string caseName(const SaveCase& c)
{
    const auto [step, road, fault] = c;
    static const char* const steps[] = {"StartUp", "Calculate"};
    static const char* const roads[] = {"NewFile", "InPlace"};
    static const char* const faults[] = {"KilledAtFirstWrite", "FileSizeLimit", "FileSizeLimitThatKills"};
    return std::string(steps[int(step)]) + roads[int(road)] + faults[int(fault)];
}
void PrintTo(const SaveCase& c, std::ostream* os) { *os << caseName(c); }

class FaultySaves : public ::testing::TestWithParam<SaveCase> {
protected:
    ~FaultySaves() override
    {
        for (const QString& path : {m_app.path(), exchangeFolder() + "/Corvane"})
            ::chmod(QFile::encodeName(path).constData(), 0700);
    }
    QString exchangeFolder() const { return m_app.file("data_exchange"); }

    TempAppFolder m_app;
};

TEST_P(FaultySaves, LeaveTheOldBytes)
{
    const auto [step, road, fault] = GetParam();
    if (road == Road::InPlace)
        CORVANE_RUN_AS_UNPRIVILEGED_USER();
    ASSERT_TRUE(QDir().mkpath(exchangeFolder() + "/Corvane"));
    const bool startUp = step == Step::StartUp;
    const QString file = startUp ? m_app.file("config.ini") : exchangeFolder() + "/Corvane/00000012.INI";
    const QByteArray old = oldFile(startUp ? "Directories" : "Other");
    writeBytes(file, old);
    if (road == Road::InPlace) {
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), 0555), 0);
    }
    const QStringList names = QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);

    const int status = runUnderFault(fault, [&] {
        if (startUp)
            exchange::runStartUpSteps();
        else
            exchange::writeResultFile(exchangeFolder(), "00000012.INI", "one segment", "eyeS150", 100.0, 400.0);
    });
    if (fault == Fault::KilledAtFirstWrite) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
            << "the save wrote nothing, wait status " << status;
    } else if (fault == Fault::FileSizeLimit) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden), names)
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultySaves,
                         ::testing::Combine(::testing::Values(Step::StartUp, Step::Calculate),
                                            ::testing::Values(Road::NewFile, Road::InPlace),
                                            ::testing::Values(Fault::KilledAtFirstWrite, Fault::FileSizeLimit,
                                                              Fault::FileSizeLimitThatKills)),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
