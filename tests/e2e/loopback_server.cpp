#include "loopback_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

std::string lowerCase(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, so the lambda takes its
    // argument as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Without this return, a text of blanks alone would reach substr with npos as its start, which
    // throws.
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
        // serve() cuts the head off before the closing blank line, so the last header line has no
        // CRLF of its own and runs to the end.
        if (lineEnd == std::string::npos)
            lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        if (firstLine) {
            const auto space = line.find(' ');
            // For "GET /page HTTP/1.1" the blanks are at 3 and 9, so 9 - 3 - 1 = 5 characters give
            // "/page". Without a second blank the length is huge and substr stops at the end of
            // the line.
            if (space != std::string::npos)
                request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
            firstLine = false;
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            // Header names are compared in lower case because HTTP ignores their case. If the
            // header is repeated, the last one wins.
            if (lowerCase(trimmed(line.substr(0, colon))) == "user-agent")
                request.userAgent = trimmed(line.substr(colon + 1));
        }
        lineStart = lineEnd + 2;
    }
    return request;
}

void sendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into an error return; otherwise SIGPIPE would end the whole test
        // process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string response(const char* status, const std::string& body, const std::string& extraHeaders = {})
{
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders +
           "\r\n" + body;
}

} // namespace

LoopbackServer::LoopbackServer(std::string path, std::string body)
{
    m_responses.emplace(std::move(path), response("200 OK", body));
}

void LoopbackServer::addRedirect(const std::string& path, const std::string& location)
{
    m_responses[path] = response("302 Found", "", "Location: " + location + "\r\n");
}

LoopbackServer::~LoopbackServer()
{
    // The order matters: serve() sees the flag after its current poll, which waits at most 50 ms,
    // and the listener must stay open until the thread has ended. The thread is not joinable if
    // start() failed or was never called.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool LoopbackServer::start(std::string* error)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks a free port
    socklen_t length = sizeof address;
    // The chain stops at the first call that fails, so errno belongs to that call. A listener
    // opened before the failure stays in m_listener for the destructor to close.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        *error = std::string("loopback server: ") + std::strerror(errno);
        return false;
    }
    // getsockname has replaced the 0 in the address with the port the system chose. It is stored
    // before the thread starts.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

std::vector<ServedRequest> LoopbackServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::serve()
{
    // One poll over every connection: a browser opens spare connections that
    // may never carry a request, and those must not hold up the others.
    std::map<int, std::string> clients;
    while (!m_stop) {
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const auto& client : clients)
            watched.push_back({client.first, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                clients.emplace(client, std::string());
        }
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int client = watched[i].fd;
            std::string& received = clients[client];
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n > 0)
                received.append(buffer, static_cast<std::size_t>(n));
            const auto headEnd = received.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const ServedRequest request = parseHead(received.substr(0, headEnd));
                {
                    const std::lock_guard lock(m_mutex);
                    m_requests.push_back(request);
                }
                const auto known = m_responses.find(request.path);
                sendAll(client, known != m_responses.end() ? known->second
                                                           : response("404 Not Found", "<html><body></body></html>"));
            }
            if (headEnd != std::string::npos || n == 0 || (n < 0 && errno != EINTR)) {
                ::close(client);
                clients.erase(client);
            }
        }
    }
    for (const auto& client : clients)
        ::close(client.first);
}
