#include "x_display.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace {

QString runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env, bool* ok,
                QByteArray* rawOutput = nullptr)
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(program, args);
    // The two waits limit a call to about 15 seconds, so a hanging tool cannot stall the test run;
    // it is killed and reported as not ok.
    const bool finished = tool.waitForStarted(5000) && tool.waitForFinished(10000);
    if (!finished)
        tool.kill();
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    const QByteArray output = tool.readAllStandardOutput();
    // Binary output such as an image must skip the decoding and trimming below, which would damage
    // it.
    if (rawOutput) {
        *rawOutput = output;
        return {};
    }
    return QString::fromUtf8(output).trimmed();
}

} // namespace

XDisplay::~XDisplay()
{
    // The server gets three seconds to end by itself before it is killed. The last wait collects
    // the killed process.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }
}

QStringList XDisplay::missingTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    return missing;
}

bool XDisplay::start(QString* error)
{
    // Xvfb writes the display number it bound to this descriptor once it
    // accepts clients, so parallel test processes never share a display.
    // -noreset: by default the server resets whenever its last client leaves,
    // and every xdotool call is a client that comes and goes; a program that
    // connects during such a reset is refused or cut off and ends at once.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(5000)) {
        *error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(10000);
    while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        *error = QStringLiteral("Xvfb gave no display number: ") + QString::fromUtf8(m_server.readAllStandardError());
        return false;
    }
    m_name = u':' + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment XDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    return env;
}

QString XDisplay::xdotool(const QStringList& args, bool* ok) const
{
    return runTool(QStringLiteral("xdotool"), args, environment(), ok);
}

QImage XDisplay::grab(const QRect& area) const
{
    // An area at (10, 20) of 300 by 200 pixels becomes "300x200+10+20".
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
    QByteArray ppm;
    bool ok = false;
    runTool(QStringLiteral("import"),
            {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
             crop, QStringLiteral("+repage"), QStringLiteral("ppm:-")},
            environment(), &ok, &ppm);
    // A failed tool yields a null image, which callers can tell by isNull().
    return ok ? QImage::fromData(ppm, "PPM") : QImage();
}
