/*
 * Serves prepared answers on the loopback address from one background thread that polls all
 * connections together. A connection is accepted, read by receive until its request head is
 * complete and a route is chosen, then fed by transmit one piece a round until it is closed. The
 * routes are read by the thread without a lock, so they must be complete before start; the request
 * list is guarded by a mutex and the filler count is atomic. A byte written to a pipe ends the
 * thread on destruction.
 */
#include "http_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string lowerCase(std::string text)
{
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The request line's path and the User-Agent header of a complete head.
ServedRequest parseHead(const std::string& head)
{
    ServedRequest request;
    std::size_t lineStart = 0;
    bool firstLine = true;
    while (lineStart < head.size()) {
        std::size_t lineEnd = head.find("\r\n", lineStart);
        // The caller cuts the head off before its closing blank line, so the last header has no
        // line end of its own.
        if (lineEnd == std::string::npos)
            lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        if (firstLine) {
            const auto space = line.find(' ');
            // For "GET /a HTTP/1.1" the blanks are at 3 and 6, so 6 - 3 - 1 = 2 characters from 4
            // on give "/a". Without a second blank the length becomes huge and substr stops at the
            // end of the line. A query string stays part of the path.
            if (space != std::string::npos)
                request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
            firstLine = false;
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            // Header names are compared in lower case because HTTP ignores their case. If the
            // header is repeated, the last one counts.
            if (lowerCase(trimmed(line.substr(0, colon))) == "user-agent")
                request.userAgent = trimmed(line.substr(colon + 1));
        }
        lineStart = lineEnd + 2;
    }
    return request;
}

// Each extra header must bring its own line end, since the blank line that closes the head follows
// directly.
std::string response(const char* status, const std::string& body, const std::string& extraHeaders = {})
{
    return std::string("HTTP/1.1 ") + status
           + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size())
           + "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

} // namespace

// The state of one connection. The route and the unsent view point into m_routes or into static
// objects and own nothing, so a route must not be replaced while the thread runs.
struct HttpServer::Client {
    std::string received;         // the request head, until it is complete
    const Route* route = nullptr; // once the request is read
    std::string_view unsent;
    bool inFiller = false;
    std::int64_t fillerLeft = 0;
    // While the pause after the head lasts, when nothing is sent.
    std::optional<std::chrono::steady_clock::time_point> pausedUntil;
    // Stays true after the pause has ended, while pausedUntil is reset; this keeps the pause from
    // starting again.
    bool paused = false;
};

namespace {

// Long enough for the client to take in the head before the rest comes.
constexpr auto kPause = std::chrono::milliseconds(300);

} // namespace

HttpServer::HttpServer(const std::string& path, const std::string& body) { addPage(path, body); }

void HttpServer::addPage(const std::string& path, const std::string& body)
{
    m_routes[path] = {response("200 OK", body)};
}

void HttpServer::addRedirect(const std::string& path, const std::string& location)
{
    m_routes[path] = {response("302 Found", "", "Location: " + location + "\r\n")};
}

void HttpServer::addSilentPage(const std::string& path) { m_routes[path] = {{}, true}; }

void HttpServer::addStreamingPage(const std::string& path, const std::string& head, std::int64_t fillerBytes,
                                  const std::string& afterAPause)
{
    // There is no Content-Length, so the client learns the end of the page from the closing of the
    // connection.
    m_routes[path] = {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + head, false,
                      fillerBytes, afterAPause};
}

HttpServer::~HttpServer()
{
    // The thread exists only if start succeeded. It must have ended before the descriptors it
    // polls are closed; those left by a failed start are closed here too.
    if (m_thread.joinable()) {
        while (::write(m_wake[1], "x", 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (const int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool HttpServer::start(std::string* error)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks a free port
    socklen_t length = sizeof address;
    // The chain stops at the first call that fails, so errno still belongs to that call.
    // getsockname then replaces port 0 with the one the system picked.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        *error = std::string("http server: ") + std::strerror(errno);
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Comes last, as the thread uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
    return true;
}

QString HttpServer::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

std::vector<ServedRequest> HttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

QString HttpServer::refusingOrigin()
{
    // Bound but never listening: connections are refused, and no one else
    // can take the port meanwhile.
    static const int unheard = [] {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return socket;
    }();
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(unheard, reinterpret_cast<sockaddr*>(&address), &length);
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
}

void HttpServer::serve()
{
    // One poll over every connection: a browser opens spare connections that
    // may never carry a request, and those must not hold up the others.
    std::map<int, Client> clients;
    for (;;) {
        // Built anew each round: the pipe is entry 0, the listener entry 1 and the connections
        // follow from 2 on.
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        const auto now = std::chrono::steady_clock::now();
        int timeoutMs = -1;
        for (auto& [socket, client] : clients) {
            if (client.pausedUntil && *client.pausedUntil <= now)
                client.pausedUntil.reset();
            if (client.pausedUntil) {
                // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and the
                // loop would spin until the pause is over.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*client.pausedUntil - now).count();
                timeoutMs = timeoutMs < 0 ? int(left) : std::min(timeoutMs, int(left));
            }
            // Writability is asked for only when there is something to send. An idle socket is
            // nearly always writable and would make every poll return at once.
            const bool answering = client.route && !client.route->silent && !client.pausedUntil;
            watched.push_back({socket, short(POLLIN | (answering ? POLLOUT : 0)), 0});
        }
        if (::poll(watched.data(), watched.size(), timeoutMs) < 0)
            continue; // interrupted
        if (watched[0].revents)
            break;
        // Accepts until none is waiting, which the non-blocking listener reports as an error. This
        // comes before any connection is closed below, so a new one cannot get a number that is
        // still to be handled in this round.
        if (watched[1].revents & POLLIN)
            for (int socket; (socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
                clients.emplace(socket, Client());
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!watched[i].revents)
                continue;
            const int socket = watched[i].fd;
            Client& client = clients[socket];
            // A hang-up or an error goes to receive as well, where recv reports it and the
            // connection is dropped.
            bool open = !(watched[i].revents & (POLLIN | POLLHUP | POLLERR)) || receive(socket, client);
            if (open && client.route && !client.route->silent && !client.pausedUntil)
                open = transmit(socket, client);
            if (!open) {
                ::close(socket);
                clients.erase(socket);
            }
        }
    }
    for (const auto& client : clients)
        ::close(client.first);
}

bool HttpServer::receive(int socket, Client& client)
{
    char buffer[4096];
    const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
    if (n <= 0)
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    if (client.route)
        return true; // one request a connection; anything after it is not read for anything
    client.received.append(buffer, static_cast<std::size_t>(n));
    // The whole text so far is searched, because the blank line may be split between two pieces.
    const auto headEnd = client.received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return true;
    const ServedRequest request = parseHead(client.received.substr(0, headEnd));
    {
        // Recorded before anything is sent, so a test that has its answer also finds the request
        // in requests().
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    static const Route notFound{response("404 Not Found", "<html><body></body></html>")};
    const auto known = m_routes.find(request.path);
    client.route = known != m_routes.end() ? &known->second : &notFound;
    client.unsent = client.route->response;
    client.fillerLeft = client.route->fillerBytes;
    client.received = std::string();
    return true;
}

bool HttpServer::transmit(int socket, Client& client)
{
    // One piece a call, so that the poll keeps serving the other connections
    // and hears the wake-up.
    static const std::string filler = [] {
        std::string piece;
        for (int i = 0; i < 4096; ++i)
            piece += "<p>filler</p>\n";
        return piece;
    }();
    // Reached when the response is out. The pause comes once, then the later text, and only then
    // the filler. Nothing is sent in this call; serve leaves the socket alone until the time is
    // up.
    if (client.unsent.empty() && !client.paused && !client.route->afterAPause.empty()) {
        client.paused = true;
        client.pausedUntil = std::chrono::steady_clock::now() + kPause;
        client.unsent = client.route->afterAPause;
        return true;
    }
    if (client.unsent.empty()) {
        if (client.fillerLeft == 0)
            return false; // all sent: closing the connection ends the page
        client.unsent = filler;
        // A piece is 4096 * 14 = 57344 bytes, so 60000 bytes of filler go out as 57344 and then
        // 2656. A negative count is neither cut nor reduced, so it never reaches 0.
        if (client.fillerLeft > 0)
            client.unsent = client.unsent.substr(0, std::min<std::int64_t>(client.fillerLeft, filler.size()));
        client.inFiller = true;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
    // whole test program.
    const ssize_t n = ::send(socket, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    // send may take only part of the piece; the rest stays for the next round.
    client.unsent.remove_prefix(static_cast<std::size_t>(n));
    if (client.inFiller) {
        m_fillerSent += n;
        if (client.fillerLeft > 0)
            client.fillerLeft -= n;
    }
    return true;
}
