#pragma once

// Another user of a shared folder at work: on a thread of its own, again and
// again, a name becomes a link to a file or folder elsewhere and then, unless
// something replaced that link meanwhile, what it was before.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <atomic>
#include <fcntl.h>
#include <stdio.h>
#include <thread>
#include <unistd.h>

class LinkSwapper {
public:
    LinkSwapper(const QString& path, const QString& linkTarget)
        : m_folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_PATH | O_DIRECTORY)),
          m_name(QFile::encodeName(QFileInfo(path).fileName())),
          m_target(QFile::encodeName(linkTarget)),
          m_thread([this] { run(); })
    {
    }
    ~LinkSwapper()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_folder);
    }
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    // How often the name was a link.
    int swaps() const { return m_swaps; }

private:
    void run()
    {
        while (!m_stop) {
            // A save that replaced the link left a file under the spare name.
            ::unlinkat(m_folder, kSpare, 0);
            ::symlinkat(m_target.constData(), m_folder, kSpare);
            if (::renameat2(m_folder, kSpare, m_folder, m_name.constData(), RENAME_EXCHANGE) == 0)
                ++m_swaps;
            std::this_thread::yield();
            ::renameat2(m_folder, kSpare, m_folder, m_name.constData(), RENAME_EXCHANGE);
        }
    }

    static constexpr const char* kSpare = "swapped-link";
    const int m_folder;
    const QByteArray m_name;
    const QByteArray m_target;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_swaps = 0;
    std::thread m_thread;
};
