#pragma once

// A tiny HTTP server on 127.0.0.1 that serves from its own thread, so it
// answers whether the test waits in an event loop, blocks or sleeps. It
// records every request it receives; a path it does not know gets a 404.

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ServedRequest {
    std::string path;
    std::string userAgent;
};

class HttpServer {
public:
    HttpServer() = default;
    // Serves `body` at `path`.
    HttpServer(const std::string& path, const std::string& body);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // What is served where; only before start().
    void addPage(const std::string& path, const std::string& body);
    void addRedirect(const std::string& path, const std::string& location);
    // Reads the request and never answers.
    void addSilentPage(const std::string& path);
    // A page that begins with `head` and goes on with filler, for
    // `fillerBytes` bytes or, when that is negative, for as long as the client
    // reads. Never more than a little of it is held in memory. `afterAPause`,
    // if any, follows the head a moment after it, so that the client reads the
    // two in separate pieces.
    void addStreamingPage(const std::string& path, const std::string& head, std::int64_t fillerBytes,
                          const std::string& afterAPause = {});

    // Binds a free port and starts serving; false with a reason on failure.
    bool start(std::string* error);
    int port() const { return m_port; }
    QString origin() const;
    std::vector<ServedRequest> requests() const;
    std::int64_t fillerSent() const { return m_fillerSent; }

    // An origin where nothing listens.
    static QString refusingOrigin();

private:
    struct Route {
        std::string response; // sent whole, before any filler
        bool silent = false;
        std::int64_t fillerBytes = 0; // negative: endless
        std::string afterAPause = {};
    };
    struct Client;

    void serve();
    // False once the connection is done with.
    bool receive(int socket, Client& client);
    bool transmit(int socket, Client& client);

    std::map<std::string, Route> m_routes;
    int m_listener = -1;
    int m_wake[2] = {-1, -1}; // written to on destruction, to end the serving thread's poll
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ServedRequest> m_requests;
    std::atomic<std::int64_t> m_fillerSent{0};
};
