/*
 * Answers HTTP requests through Qt socket signals, so everything happens on the thread that owns
 * the objects and needs no locks, but only while that thread runs an event loop. One class gives
 * the same body for every path and records the paths. The other sends a head and then refills the
 * socket with filler each time some of it has been written.
 */
#pragma once

// A small HTTP server on 127.0.0.1, served from the test's own event loop
// (the program's blocking GET waits in a local event loop, which serves it).

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

class HttpStub : public QObject {
public:
    // Silent still counts the request and records its path, but leaves the connection open without
    // an answer, so the client has to give up by itself.
    enum class Mode { Answer, Silent };

    explicit HttpStub(QByteArray body, Mode mode = Mode::Answer) : m_body(std::move(body)), m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // The head may arrive in several pieces; nothing is answered before its blank
                    // line is there.
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    // "GET /a HTTP/1.1" split at the blanks has "/a" at index 1; a text without a
                    // blank gives an empty path.
                    m_paths << m_request.split(' ').value(1);
                    m_request.clear();
                    if (m_mode == Mode::Silent)
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Closes only after the pending answer has been written.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }
    QList<QByteArray> paths() const { return m_paths; }

    // An origin where nothing listens.
    static QString refusingOrigin()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

private:
    QTcpServer m_server;
    QByteArray m_body;
    Mode m_mode;
    QByteArray m_request;
    int m_requests = 0;
    QList<QByteArray> m_paths;
};

// A server that answers every request with a page that begins with `head` and
// goes on with filler, for `fillerBytes` bytes or, when that is negative, for
// as long as the client reads. It never holds more than a little unsent.
class StreamingHttpStub : public QObject {
public:
    StreamingHttpStub(QByteArray head, qint64 fillerBytes) : m_head(std::move(head)), m_fillerBytes(fillerBytes)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    // Kept on the socket itself, so that later data on the same connection does
                    // not start a second page.
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + m_head);
                    topUp(socket);
                });
                connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { topUp(socket); });
            }
        });
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Counts the filler handed to the sockets, which can be more than the client has read.
    qint64 fillerSent() const { return m_sent; }

private:
    void topUp(QTcpSocket* socket)
    {
        static const QByteArray filler = QByteArray("<p>filler</p>\n").repeated(16384);
        // A piece is 16384 * 14 = 229376 bytes, and refilling stops once four of them, 917504
        // bytes, are waiting. The state check ends the refilling after disconnectFromHost, when
        // bytesWritten still arrives for the rest.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * filler.size()) {
            if (m_fillerBytes >= 0 && m_sent >= m_fillerBytes) {
                socket->disconnectFromHost();
                return;
            }
            // With 300000 bytes wanted, the first piece is whole and the second is cut to 300000 -
            // 229376 = 70624.
            const QByteArray piece = m_fillerBytes < 0 ? filler : filler.left(m_fillerBytes - m_sent);
            socket->write(piece);
            m_sent += piece.size();
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    qint64 m_fillerBytes;
    qint64 m_sent = 0;
};
