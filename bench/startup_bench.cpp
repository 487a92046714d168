// Start-up benchmark: the calculator against a bare Qt Widgets program (one
// 785 x 740 window, linked to Qt Widgets only), every start a fresh process.
//
//   startup_bench [rounds]     rounds after one warm-up round; at least 11, default 15
//
// A round starts the bare program, the calculator without a banner and, where
// the machine has a network (the calculator asks for the banner only then),
// the calculator with a banner served from a loopback server; the order turns
// round from one round to the next. A probe preloaded into each process
// reports the first paint of its top-level window and its peak memory (VmHWM)
// by then; with a banner also the moment the view has loaded the page. Printed:
// the medians with their ranges, and the calculator's ratios to the bare
// program at the first paint. Runs on the environment's display, else on a
// private Xvfb, else on the offscreen platform.

#include "http_server.h"
#include "platform/gui/network.h"
#include "x_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char kBannerPath[] = "/proyectos/CorvaneRing/cabCorvaneRings.html";
const char kBannerPage[] = "<!DOCTYPE html><html><body style=\"background:#ff00ff;margin:0\">"
                           "<!-- cabCorvaneRings.swf --></body></html>";

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One program in one setting, and what its probe reported in every round.
struct Case {
    const char* name;
    QString program;
    QString bannerOrigin;           // for the calculator; empty: no banner
    std::vector<const char*> marks; // what the probe reports, the last one ending the program
    std::vector<std::vector<double>> seconds{marks.size()};
    std::vector<std::vector<double>> mebibytes{marks.size()};
};

// One fresh process of the case; false, with what it wrote, when a mark did not come.
bool startOnce(Case& c, QProcessEnvironment env, bool keep, QString* error)
{
    env.insert(QStringLiteral("CORVANE_BANNER_ORIGIN"), c.bannerOrigin);
    if (!c.bannerOrigin.isEmpty())
        env.insert(QStringLiteral("STARTUP_PROBE_BANNER"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(c.program);
    const long long started = monotonicNs();
    process.start();
    std::size_t next = 0;
    while (next < c.marks.size() && process.waitForReadyRead(60000)) {
        while (next < c.marks.size() && process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            if (fields.size() == 3 && fields[0] == c.marks[next]) {
                if (keep) {
                    c.seconds[next].push_back(double(fields[1].toLongLong() - started) / 1e9);
                    c.mebibytes[next].push_back(fields[2].toDouble() / 1024.0);
                }
                ++next;
            }
        }
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    if (next < c.marks.size())
        *error = QString::fromLatin1(c.name) + QStringLiteral(": no ") + QLatin1String(c.marks[next])
                 + QStringLiteral("; it wrote: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return next == c.marks.size();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program's folder as installed, without what earlier runs left in it, so
// the benchmark never writes into the build's own.
bool copyApplicationFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        const QString top = relative.section(u'/', 0, 0);
        if (top == QLatin1String("config.ini") || top == QLatin1String("data_exchange"))
            continue;
        const QString target = to + u'/' + relative;
        const bool copied = it.fileInfo().isDir() ? QDir().mkpath(target)
                                                  : QFile::copy(source, target)
                                                        && QFile::setPermissions(target, it.fileInfo().permissions());
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication driver(argc, argv);
    const int rounds = argc >= 2 ? std::max(11, std::atoi(argv[1])) : 15;

    QTemporaryDir folder;
    QTemporaryDir runtime; // private, as a desktop session gives each user
    if (!folder.isValid() || !runtime.isValid()
        || !copyApplicationFolder(QStringLiteral(CORVANE_BENCH_APP_DIR), folder.path())) {
        std::fprintf(stderr, "cannot copy %s\n", CORVANE_BENCH_APP_DIR);
        return 1;
    }
    const QString calculator = folder.path() + QStringLiteral("/corvane-rings-calculator");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CORVANE_BENCH_PROBE));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // A desktop start: the environment's display, else a private X server,
    // else (no Xvfb) the offscreen platform.
    XDisplay privateDisplay;
    QString displayError;
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))) {
        if (privateDisplay.start(&displayError))
            env.insert(QStringLiteral("DISPLAY"), privateDisplay.name());
        else
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    const QString platform = env.contains(QStringLiteral("QT_QPA_PLATFORM"))
                                 ? env.value(QStringLiteral("QT_QPA_PLATFORM"))
                                 : QStringLiteral("xcb on ") + env.value(QStringLiteral("DISPLAY"));
    for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.remove(QLatin1String(proxy)); // the banner server is our own on 127.0.0.1

    HttpServer server(kBannerPath, kBannerPage);
    std::string serverError;
    const bool banner = platform::isConnected() && server.start(&serverError);
    std::vector<Case> cases = {{"bare window", QStringLiteral(CORVANE_BENCH_BARE), {}, {"first-paint"}},
                               {"calculator, no banner", calculator, {}, {"first-paint"}}};
    if (banner)
        cases.push_back({"calculator, banner", calculator, server.origin(), {"first-paint", "banner-loaded"}});

    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Case& c = cases[round % 2 ? cases.size() - 1 - i : i];
            QString error;
            if (!startOnce(c, env, round > 0, &error)) { // the first round only warms the caches
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
        }
    }

    std::printf("%d rounds after one warm-up, platform %s; medians (range)\n", rounds, qPrintable(platform));
    std::printf("%-38s %-26s %s\n", "program, moment", "time from process start", "peak memory (VmHWM)");
    for (const Case& c : cases) {
        for (std::size_t m = 0; m < c.marks.size(); ++m) {
            const auto [fastest, slowest] = std::minmax_element(c.seconds[m].begin(), c.seconds[m].end());
            const auto [least, most] = std::minmax_element(c.mebibytes[m].begin(), c.mebibytes[m].end());
            const QString row = QLatin1String(c.name) + QStringLiteral(", ") + QLatin1String(c.marks[m]);
            std::printf("%-38s %.3f s (%.3f-%.3f)      %.1f MiB (%.1f-%.1f)\n", qPrintable(row), median(c.seconds[m]),
                        *fastest, *slowest, median(c.mebibytes[m]), *least, *most);
        }
    }
    for (std::size_t i = 1; i < cases.size(); ++i)
        std::printf("%s / bare window, first paint: time %.2fx, memory %.2fx\n", cases[i].name,
                    median(cases[i].seconds[0]) / median(cases[0].seconds[0]),
                    median(cases[i].mebibytes[0]) / median(cases[0].mebibytes[0]));
    if (!banner)
        std::printf("calculator, banner: not measured (%s)\n",
                    serverError.empty() ? "no network interface besides loopback" : serverError.c_str());
    return 0;
}
