#pragma once

// Shared by the fuzz targets: a scratch folder for the files the readers need,
// and a check that turns a broken property into a crash libFuzzer records.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// On a memory file system where there is one: the store's saves are synced to
// disk, which would otherwise cost most of each run.
inline QString scratchFile(const char* name)
{
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm/corvane-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/corvane-fuzz-XXXXXX"));
    return folder.path() + u'/' + QLatin1String(name);
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fputs("fuzz: cannot write the scratch file\n", stderr);
        std::abort();
    }
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fputs("fuzz: property broken: ", stderr);
    std::fputs(property, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz
