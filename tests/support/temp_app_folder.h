#pragma once

// Points the application folder at a fresh temporary folder for one test.

#include "platform/core/files.h"

#include <QDir>
#include <QTemporaryDir>

class TempAppFolder {
public:
    TempAppFolder() { platform::setApplicationFolder(m_dir.path()); }
    ~TempAppFolder() { platform::setApplicationFolder(QString()); }
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    // The folder as an absolute path text ending in "/".
    QString path() const { return platform::applicationFolder(); }
    QString file(const QString& name) const { return path() + name; }

    // Copies the built pictures into Resources/ (and eyes/).
    void addPictures() const
    {
        for (const char* sub : {"Resources", "eyes"}) {
            const QString from = QStringLiteral(CORVANE_BUILT_APP_DIR "/") + QLatin1String(sub);
            const QString to = path() + QLatin1String(sub);
            QDir().mkpath(to);
            for (const QString& name : QDir(from).entryList(QDir::Files))
                QFile::copy(from + u'/' + name, to + u'/' + name);
        }
    }

private:
    QTemporaryDir m_dir;
};
