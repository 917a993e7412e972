// A web server on 127.0.0.1 for tests: every request gets the same raw
// answer, or no answer at all (the connection stays open, silent). It keeps
// the head of the last request it read.
#pragma once

#include <functional>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace mq::test {

// A complete HTTP answer with the given status line and body.
inline QByteArray HttpAnswer(const QByteArray& body, const QByteArray& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class LocalHttpServer final : public QObject {
public:
    // answer empty: the server reads requests and never answers them.
    explicit LocalHttpServer(QByteArray answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    }

    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

    QByteArray lastRequest;
    int requests = 0;

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(*socket); });
        }
    }

    void read(QTcpSocket& socket) {
        QByteArray& head = heads_[&socket];
        head += socket.readAll();
        if (!head.contains("\r\n\r\n")) return;
        lastRequest = head;
        ++requests;
        if (answer_.isEmpty()) return;
        socket.write(answer_);
        socket.disconnectFromHost();
    }

    QByteArray answer_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> heads_;
};

// Runs the event loop until done() holds or ms have passed; true when done.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace mq::test
