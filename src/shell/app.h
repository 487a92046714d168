#pragma once

// The application object and the start-up. The program hands its start
// routine to runApplication: the GUI framework is prepared, the application
// object made, the default window opened, and the event loop runs until Quit.

#include <QApplication>
#include <QString>
#include <functional>

class AppCorvaneRingsCalculator : public QApplication {
    Q_OBJECT
public:
    AppCorvaneRingsCalculator(int& argc, char** argv);
    void Constructor() {}

    int MajorVersion() const { return m_versions[0]; }
    int MinorVersion() const { return m_versions[1]; }
    int BugVersion() const { return m_versions[2]; }
    int NonReleaseVersion() const { return m_versions[3]; }
    // Tests only: the build sets these from the project version.
    void setVersions(int major, int minor, int bug, int nonRelease);

    // The executable file's absolute path text.
    QString ExecutableFile() const;

    // The arguments after the program's name, joined by single blanks.
    QString CommandLine() const;
    // Tests only.
    void setCommandLine(const QString& text);

    // Ends the event loop with the given exit code; a second request while
    // ending changes nothing.
    void Quit(int code);
    bool quitting() const { return m_quitting; }

private:
    int m_versions[4];
    QString m_commandLine;
    bool m_quitting = false;
};

AppCorvaneRingsCalculator* App();

// Registers the font files (*.ttf) of a folder with the application; the
// start-up does so with the program folder's fonts/, where the build puts the
// design's font.
void addFonts(const QString& folder);

// The start-up: makes the application object, calls startEarly (work for the
// default window that can run while the fonts load), registers the program's
// fonts, calls makeDefaultView once to open the default window, then runs the
// event loop; returns the exit code.
int runApplication(int& argc, char** argv, const std::function<void()>& makeDefaultView,
                   const std::function<void()>& startEarly = {});
