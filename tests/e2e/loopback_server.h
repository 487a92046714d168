#pragma once

// A tiny HTTP server on 127.0.0.1 that serves one page from its own thread,
// so the test can wait for the program while the program's requests are
// answered. It records every request it receives.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ServedRequest {
    std::string path;
    std::string userAgent;
};

class LoopbackServer {
public:
    // Serves `body` as text/html at `path`; any other path gets a 404.
    LoopbackServer(std::string path, std::string body);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds a free port and starts serving; false with a reason on failure.
    bool start(std::string* error);
    int port() const { return m_port; }
    std::vector<ServedRequest> requests() const;

private:
    void serve();

    std::string m_path;
    std::string m_body;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ServedRequest> m_requests;
};
