// Start-up benchmark: each case runs in a fresh process; the driver measures
// the time from starting the process to the window's first paint and reads
// the peak memory the process reached by then (VmHWM).
//
//   startup_bench [runs]          run every case runs times (plus one warm-up)
//   startup_bench --case <name>   one process of one case: bare, window, engine

#include "app.h"
#include "calculator_window.h"
#include "files.h"
#include "network.h"
#include "webengine_view.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reads the process's own peak resident memory in kB, or gives -1 when the status file cannot be
// opened or holds no such line.
long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:   51234 kB" loses its six-character label, is trimmed to "51234 kB"
    // and split at the blank, which leaves 51234.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reports the first paint event of the widget it is installed on, then ends the event loop, so
// that runCase can return.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // More paint events can arrive before the queued quit runs; m_done keeps the report to a
        // single line.
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("painted %ld\n", peakMemoryKb());
            // Under the driver stdout is a pipe and so is buffered. Without the flush the line
            // would leave only at exit, and the measured time would include the shutdown.
            std::fflush(stdout);
            // Quitting from the event loop lets the current paint event finish first.
            QTimer::singleShot(0, [] { App()->Quit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

// Builds one case's window and runs the event loop until FirstPaint quits it. A name other than
// "bare" or "engine" runs as the window case.
int runCase(int argc, char** argv, const QString& name)
{
    qputenv("CORVANE_BANNER_ORIGIN", "");
    platform::installWebEngine(); // as the program does; the engine starts only at a LoadURL
    AppCorvaneRingsCalculator app(argc, argv);
    app.setCommandLine(QString());
    platform::setApplicationFolder(QStringLiteral(CORVANE_BENCH_APP_DIR));
    platform::forceConnected(false);
    // Stands after app and outlives the widget, which is deleted by hand below, so the filter
    // stays valid as long as the widget can send it events.
    FirstPaint firstPaint;
    QWidget* shown = nullptr;
    if (name == QLatin1String("bare")) {
        shown = new QWidget;
        shown->resize(785, 740);
        shown->installEventFilter(&firstPaint);
        shown->show();
    } else {
        auto* window = new calculator::CorvaneRingsCalculator;
        if (name == QLatin1String("engine"))
            window->HTMLViewer1()->LoadURL(QStringLiteral("about:blank"));
        window->installEventFilter(&firstPaint);
        // Asks for a repaint once the filter is in place, so that the filter has a paint event to
        // report.
        window->update();
        shown = window;
    }
    const int code = app.exec();
    delete shown;
    return code;
}

struct Sample {
    double ms;
    long peakKb;
};

// Sorts its own copy. With an even count it takes the upper of the two middle values: 10, 20, 30,
// 40 gives 30.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Starts this same program once per run with --case and stops with 1 at the first process that
// reports no paint.
int drive(const QString& self, int runs)
{
    const char* cases[] = {"bare", "window", "engine"};
    double medianMs[3] = {};
    double medianKb[3] = {};
    for (int c = 0; c < 3; ++c) {
        std::vector<double> times;
        std::vector<double> peaks;
        for (int run = 0; run <= runs; ++run) {
            QProcess process;
            QElapsedTimer clock;
            // Started before the process, so that creating the process counts as start-up time.
            clock.start();
            process.start(self, {QStringLiteral("--case"), QString::fromLatin1(cases[c])});
            double ms = -1;
            long kb = -1;
            // Lines other than the report are skipped. The wait ends without a report when the
            // process exits or stays silent for 60 seconds, which leaves ms at -1.
            while (process.waitForReadyRead(60000)) {
                const QByteArray line = process.readLine();
                if (line.startsWith("painted")) {
                    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                    // "painted " is eight characters long, so "painted 51234" gives 51234.
                    kb = line.mid(8).trimmed().toLong();
                    break;
                }
            }
            // Waiting for the exit keeps one run's shutdown from overlapping the next run's start.
            process.waitForFinished(60000);
            if (ms < 0) {
                std::fprintf(stderr, "%s: no first paint\n", cases[c]);
                return 1;
            }
            if (run > 0) { // the first run only warms the caches
                times.push_back(ms);
                peaks.push_back(static_cast<double>(kb));
            }
        }
        medianMs[c] = median(times);
        medianKb[c] = median(peaks);
        std::printf("%-7s median %.1f ms to first paint, peak %.0f kB\n", cases[c], medianMs[c], medianKb[c]);
    }
    // The bare widget is the base: medians of 300 ms and 200 ms print as 1.50.
    std::printf("window/bare: time %.2f, memory %.2f\n", medianMs[1] / medianMs[0], medianKb[1] / medianKb[0]);
    std::printf("engine/bare: time %.2f, memory %.2f\n", medianMs[2] / medianMs[0], medianKb[2] / medianKb[0]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--case")
        return runCase(argc, argv, QString::fromLatin1(argv[2]));
    // Text that is not a number reads as 0 and is raised to 1. The default of 9 is odd, so the
    // median is a true middle value.
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    return drive(QString::fromLocal8Bit(argv[0]), runs);
}
