#pragma once

// A tiny HTTP server on 127.0.0.1 that serves one page from its own thread,
// so the test can wait for the program while the program's requests are
// answered. It records every request it receives.

#include <atomic>
#include <map>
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

    // Also answers `path` with a redirect to `location`; only before start().
    void addRedirect(const std::string& path, const std::string& location);

    // Binds a free port and starts serving; false with a reason on failure.
    bool start(std::string* error);
    int port() const { return m_port; }
    std::vector<ServedRequest> requests() const;

private:
    void serve();

    std::map<std::string, std::string> m_responses; // by path, whole HTTP responses
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ServedRequest> m_requests;
};
