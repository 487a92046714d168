#pragma once

// A small HTTP server on 127.0.0.1, served from the test's own event loop
// (the program's blocking GET waits in a local event loop, which serves it).

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

class HttpStub : public QObject {
public:
    enum class Mode { Answer, Silent };

    explicit HttpStub(QByteArray body, Mode mode = Mode::Answer) : m_body(std::move(body)), m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    m_paths << m_request.split(' ').value(1);
                    m_request.clear();
                    if (m_mode == Mode::Silent)
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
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
