/*
 * Runs the program as a child process on the test's X display and drives it from outside with
 * xdotool. A folder has to be set, by copying or by useApplicationFolder(), before start()
 * launches the program and polls for its main window. The id, title and geometry found there serve
 * the later clicks, grabs and window searches; they are not read again until the next start().
 * Steps that can fail return false, and those that take an error pointer put the reason there.
 */
#include "app_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("corvane-rings-calculator");
const QString kTitlePrefix = QStringLiteral("Corvane Rings Calculator v. ");

bool copyTree(const QString& from, const QString& to, const QStringList& leaveOut)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // Only the first path component is compared: "data_exchange/a.txt" is left out with its
        // folder, while "sub/config.ini" would still be copied.
        if (leaveOut.contains(relative.section(u'/', 0, 0)))
            continue;
        const QString target = to + u'/' + relative;
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(source, target) || !QFile::setPermissions(target, it.fileInfo().permissions())) {
            return false;
        }
    }
    return true;
}

bool readGeometry(const XDisplay& display, const QString& window, QRect* geometry)
{
    // --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
    int values[4] = {0, 0, 0, 0};
    const QStringList keys = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("WIDTH"),
                              QStringLiteral("HEIGHT")};
    bool ok = false;
    const QString shell =
        display.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &ok);
    // The order of the lines does not matter, and other keys are passed over. "WIDTH=779" has
    // index 2 and sets values[2] to 779.
    for (const QString& line : shell.split(u'\n')) {
        const qsizetype index = keys.indexOf(line.section(u'=', 0, 0));
        if (index >= 0)
            values[index] = line.section(u'=', 1).toInt();
    }
    *geometry = QRect(values[0], values[1], values[2], values[3]);
    // Missing width or height lines leave zeros, so the rectangle is empty and counts as unread.
    return ok && !geometry->isEmpty();
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it runs at least once, and once more after
    // the last sleep. A slow condition can overrun timeoutMs, since the time is checked only
    // between calls.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

AppRun::AppRun(const XDisplay& display) : m_display(display) {}

AppRun::~AppRun()
{
    // Ends the process here, before the member destructors delete the temporary folders it works
    // in.
    if (m_app.state() != QProcess::NotRunning) {
        m_app.kill();
        m_app.waitForFinished(3000);
    }
}

bool AppRun::copyApplicationFolder(QString* error)
{
    const QString copy = m_root.path() + QStringLiteral("/app");
    if (!m_root.isValid()
        || !copyTree(QStringLiteral(CORVANE_APP_DIR), copy,
                     {QStringLiteral("config.ini"), QStringLiteral("data_exchange")})) {
        *error = QStringLiteral("could not copy " CORVANE_APP_DIR " to ") + copy;
        return false;
    }
    if (!QFileInfo(copy + u'/' + kProgram).isExecutable()) {
        *error = QStringLiteral("no program in " CORVANE_APP_DIR);
        return false;
    }
    // Set only after both checks, so a failed first copy leaves it empty and start() refuses to
    // run. The trailing slash matters because start() appends the program name directly.
    m_folder = QFileInfo(copy).canonicalFilePath() + u'/';
    return true;
}

// Prepares the setpriv options that start() puts ahead of the program's path. User 1000, group
// 1000 and groups 4 and 27 give --reuid=1000 --regid=1000 --groups=4,27 and a closing "--", which
// keeps the program's own arguments from being read as setpriv options.
void AppRun::runAs(uid_t user, gid_t group, const QList<gid_t>& groups)
{
    QStringList ids;
    for (const gid_t id : groups)
        ids << QString::number(id);
    m_runAs = {QStringLiteral("--reuid=") + QString::number(user), QStringLiteral("--regid=") + QString::number(group),
               ids.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + ids.join(u','),
               QStringLiteral("--")};
    // A runtime folder of the user's own, as a login gives one.
    m_userRuntime = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
    // Changing the owner needs privileges. On failure the folder is dropped, which start() later
    // reports as an error.
    if (::chown(QFile::encodeName(m_userRuntime->path()).constData(), user, group) != 0)
        m_userRuntime.reset();
}

bool AppRun::start(const QStringList& args, QString* error)
{
    if (m_folder.isEmpty()) {
        *error = QStringLiteral("no application folder was copied");
        return false;
    }
    QProcessEnvironment env = m_display.environment();
    // Keeps the program on the X display that xdotool and the grabs look at, even when the tests
    // run in a Wayland session.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("CORVANE_BANNER_ORIGIN"), m_bannerOrigin);
    // A banner origin is a server of the test's own on 127.0.0.1, reached directly.
    if (!m_bannerOrigin.isEmpty()) {
        for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            env.remove(QLatin1String(proxy));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_app.setWorkingDirectory(scratch());
    m_app.setProgram(m_folder + kProgram);
    m_app.setArguments(args);
    if (!m_runAs.isEmpty()) {
        if (!m_userRuntime) {
            *error = QStringLiteral("no runtime folder for the user");
            return false;
        }
        // Replaces the runtime folder set above. The temporary folders of the test belong to the
        // user running it, so the other user gets home, runtime and working directory in the
        // folder handed over by runAs().
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_userRuntime->path());
        env.insert(QStringLiteral("HOME"), m_userRuntime->path());
        m_app.setWorkingDirectory(m_userRuntime->path());
        // setpriv replaces itself with the program, so processId() is still the program's own and
        // the window search by pid works.
        m_app.setProgram(QStringLiteral("setpriv"));
        m_app.setArguments(m_runAs + QStringList{m_folder + kProgram} + args);
    }
    m_app.setProcessEnvironment(env);
    m_app.setStandardOutputFile(QProcess::nullDevice());
    // A file, not a pipe: nothing drains a pipe while the test waits, and what
    // the program wrote stays readable after it ended.
    m_errorFile = scratch() + QStringLiteral("program-errors-") + QString::number(++m_starts) + QStringLiteral(".txt");
    m_app.setStandardErrorFile(m_errorFile);
    m_app.start();
    if (!m_app.waitForStarted(20000)) {
        *error = QStringLiteral("the program did not start: ") + m_app.errorString();
        return false;
    }

    m_window.clear();
    const QString pid = QString::number(m_app.processId());
    // The window can be made again just after it first shows (the browser
    // engine's view turns it into an OpenGL window), so a window counts only
    // once its geometry can be read.
    bool ended = false;
    const bool mapped = waitUntil(
        [&] {
            // A zero timeout polls without blocking. Returning true on an exit stops the wait at
            // once instead of after 45 seconds.
            ended = m_app.waitForFinished(0);
            if (ended)
                return true;
            const QStringList ids =
                m_display
                    .xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                    .split(u'\n', Qt::SkipEmptyParts);
            for (const QString& id : ids) {
                const QString name = m_display.xdotool({QStringLiteral("getwindowname"), id});
                QRect geometry;
                // The title prefix passes over other visible windows of the process, such as a
                // message box.
                if (name.startsWith(kTitlePrefix) && readGeometry(m_display, id, &geometry)) {
                    m_window = id;
                    m_title = name;
                    m_geometry = geometry;
                    return true;
                }
            }
            return false;
        },
        45000);
    // Tested before mapped, which is also true when the program ended. Exit code -1 stands for a
    // crash.
    if (ended) {
        *error = QStringLiteral("the program ended (exit code %1) before its window appeared; it wrote: ")
                     .arg(m_app.exitStatus() == QProcess::NormalExit ? m_app.exitCode() : -1)
                 + errorOutput();
        return false;
    }
    if (!mapped) {
        *error = QStringLiteral("no main window appeared; the program wrote: ") + errorOutput();
        return false;
    }
    return true;
}

void AppRun::click(WindowPoint point) const
{
    // Window coordinates become screen coordinates: cmdImport's centre (206, 563) in a window at
    // (100, 50) is clicked at (306, 613).
    m_display.xdotool({QStringLiteral("mousemove"), QString::number(m_geometry.x() + point.x),
                       QString::number(m_geometry.y() + point.y), QStringLiteral("click"), QStringLiteral("1")});
}

QStringList AppRun::otherWindows() const
{
    QStringList ids = m_display
                          .xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                    QString::number(m_app.processId())})
                          .split(u'\n', Qt::SkipEmptyParts);
    // Removes the main window by the id found in start(); a main window made anew since then has
    // another id and stays in the list.
    ids.removeAll(m_window);
    return ids;
}

bool AppRun::waitForMessageBox(QString* id) const
{
    return waitUntil([&] {
        const QStringList others = otherWindows();
        if (others.isEmpty())
            return false;
        *id = others.first();
        return true;
    });
}

bool AppRun::closeMessageBox(const QString& id) const
{
    // The key goes to whichever window has the focus, so the box must get it first.
    m_display.xdotool({QStringLiteral("windowfocus"), id});
    m_display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return waitUntil([&] { return !otherWindows().contains(id); });
}

QImage AppRun::grabWindow() const { return m_display.grab(m_geometry); }

QImage AppRun::waitForPicture(const std::function<bool(const QImage&)>& accept) const
{
    QImage previous;
    QImage current;
    waitUntil([&] {
        previous = current;
        current = grabWindow();
        // On the first round previous is null, so at least two grabs are needed. The accept
        // function sees only pictures that have settled.
        return !current.isNull() && current == previous && accept(current);
    });
    // Also reached on a timeout, so the caller has to check the picture itself.
    return current;
}

bool AppRun::waitForExit(int* exitCode)
{
    // After 20 seconds without an exit, *exitCode is left untouched.
    if (!m_app.waitForFinished(20000))
        return false;
    *exitCode = m_app.exitStatus() == QProcess::NormalExit ? m_app.exitCode() : -1;
    return true;
}

QString AppRun::errorOutput() const
{
    QFile file(m_errorFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
