#pragma once

// The real program in a fresh copy of the built application folder, on a
// private X server, driven with real X input events.

#include "x_display.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sys/types.h>

struct WindowPoint {
    int x = 0;
    int y = 0;
};

// Where a user clicks: the centres of the controls' design rectangles, in
// window coordinates.
namespace design {
constexpr WindowPoint centre(int left, int top, int width, int height) { return {left + width / 2, top + height / 2}; }
inline constexpr WindowPoint cmdImport = centre(168, 511, 76, 104);
inline constexpr WindowPoint cmdRight1 = centre(264, 380, 77, 91);
inline constexpr WindowPoint txtAsphericity = centre(62, 541, 61, 22);
inline constexpr WindowPoint cmdSiguiente = centre(524, 511, 81, 106);
inline constexpr WindowPoint cmdProcesar = centre(596, 541, 81, 100);
inline constexpr WindowPoint BevelButton1 = centre(722, 638, 43, 49);
inline constexpr WindowPoint tabNameAndEye{115, 157};
inline constexpr WindowPoint tabKeratometry{350, 157};
inline constexpr WindowPoint tabSurgicalPlanning{585, 157};
} // namespace design

class AppRun {
public:
    explicit AppRun(const XDisplay& display);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Copies the built folder without what a run of the program leaves there
    // (config.ini, data_exchange/), so every test starts from the install.
    bool copyApplicationFolder(QString* error);
    // A scratch folder beside the copy, as a path ending in "/"; also the
    // program's working directory.
    QString scratch() const { return m_root.path() + u'/'; }
    // The copy's absolute path, ending in "/", as the program itself names it.
    QString folder() const { return m_folder; }
    const XDisplay& display() const { return m_display; }
    // Runs the program of a folder as it lies (an installed tree) instead of a copy.
    void useApplicationFolder(const QString& folder) { m_folder = folder; }
    // The next starts run the program as this user and group, with these
    // further groups (none: no further group).
    void runAs(uid_t user, gid_t group, const QList<gid_t>& groups);
    // The banner origin of the next starts; empty, the default, means no banner.
    void setBannerOrigin(const QString& origin) { m_bannerOrigin = origin; }

    // Starts the program and waits until its main window is mapped with the
    // title the opening gives it.
    bool start(const QStringList& args, QString* error);
    QString title() const { return m_title; }
    qint64 processId() const { return m_app.processId(); }
    QRect geometry() const { return m_geometry; }

    void click(WindowPoint point) const;
    // The program's visible windows besides the main window: its message boxes.
    QStringList otherWindows() const;
    bool waitForMessageBox(QString* id) const;
    // Return, as a user closes a box, then waits until the box is gone.
    bool closeMessageBox(const QString& id) const;

    QImage grabWindow() const;
    // The first picture of the window that `accept` takes and that is the same
    // in two grabs in a row; the last grab when none comes in time.
    QImage waitForPicture(const std::function<bool(const QImage&)>& accept) const;

    bool waitForExit(int* exitCode);
    // What the program wrote to its error channel in its last start.
    QString errorOutput() const;

private:
    const XDisplay& m_display;
    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
    QString m_folder;
    QString m_bannerOrigin;
    // setpriv and its options, when the program runs as another user.
    QStringList m_runAs;
    std::unique_ptr<QTemporaryDir> m_userRuntime;
    QProcess m_app;
    QString m_window;
    QString m_title;
    QRect m_geometry;
    QString m_errorFile;
    int m_starts = 0;
};

// Polls until the condition holds or a few seconds have passed.
// Generous bounds: the sanitizer build under a full parallel test run is slow
// to start; polling ends as soon as the condition holds.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
