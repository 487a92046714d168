#pragma once

// A private X server for one test process (Xvfb on a display number it picks
// itself), and the X tools that drive and photograph the windows on it.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The tools a run needs that this machine lacks, for the skip message.
    static QStringList missingTools();

    bool start(QString* error);
    QString name() const { return m_name; }
    // The caller's environment, pointed at this display.
    QProcessEnvironment environment() const;

    // Runs xdotool and gives its standard output, trimmed; ok tells whether it
    // exited with 0.
    QString xdotool(const QStringList& args, bool* ok = nullptr) const;
    // What the screen shows in the area, as X gives it (other windows lying
    // over the area included).
    QImage grab(const QRect& area) const;

private:
    QProcess m_server;
    QString m_name;
};
