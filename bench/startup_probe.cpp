// Preloaded into each program that startup_bench starts. Prints, with the
// moment (CLOCK_MONOTONIC, in nanoseconds) and the process's peak memory so
// far (VmHWM, in kB):
//   first-paint     once the first top-level window has painted;
//   banner-loaded   with STARTUP_PROBE_BANNER set, once a browser view has
//                   loaded its page.
// Then it ends the program. The same probe goes into every program compared.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long peakMemoryKb()
{
    long kb = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::strtol(line + 6, nullptr, 10);
        std::fclose(status);
    }
    return kb;
}

void report(const char* what)
{
    std::printf("%s %lld %ld\n", what, monotonicNs(), peakMemoryKb());
    std::fflush(stdout);
}

class Probe : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            m_painted = true;
            // The window's children paint and the frame is flushed in this same
            // pass; the timer fires once all of it is done.
            QTimer::singleShot(0, this, [this] {
                report("first-paint");
                if (!m_untilBanner)
                    QCoreApplication::exit(0);
            });
        }
        // The browser view is found by its class name: the probe links no engine.
        if (m_untilBanner && event->type() == QEvent::Polish && watched->inherits("QWebEngineView"))
            connect(watched, SIGNAL(loadFinished(bool)), this, SLOT(bannerLoaded(bool)));
        return false;
    }

private slots:
    void bannerLoaded(bool ok)
    {
        report(ok ? "banner-loaded" : "banner-failed");
        QCoreApplication::exit(0);
    }

private:
    const bool m_untilBanner = qEnvironmentVariableIsSet("STARTUP_PROBE_BANNER");
    bool m_painted = false;
};

void installProbe() { qApp->installEventFilter(new Probe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

#include "startup_probe.moc"
