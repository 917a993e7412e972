// A small HTTP server on 127.0.0.1 for tests of the downloads. It answers in
// the test's own thread, so a download waiting in a local event loop is
// served while it waits. Each path has its answer: a status and body, a
// body that never ends, a body dripped a byte at a time, or no answer at all.
#pragma once

#include <map>
#include <memory>

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace mq::test {

// Respond() picks its way of answering from kind. It uses status and body only when the answer is
// written whole. Head() adds extraHeaders to every kind of answer that writes anything, so Drip
// and Endless can carry extra header lines too.
struct ScriptedAnswer {
    enum class Kind { Whole, Endless, Drip, Silent };
    Kind kind = Kind::Whole;
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders;  // "Name: value\r\n" lines

    static ScriptedAnswer Body(QByteArray body) { return {Kind::Whole, 200, std::move(body), {}}; }
    static ScriptedAnswer Status(int status) { return {Kind::Whole, status, {}, {}}; }
    static ScriptedAnswer Endless() { return {Kind::Endless, 200, {}, {}}; }
    // Drip is the only factory that takes extra headers. Its status is always 200 and its body is
    // never sent, because the dripped bytes replace it.
    static ScriptedAnswer Drip(QByteArray headers = {}) { return {Kind::Drip, 200, {}, std::move(headers)}; }
    static ScriptedAnswer Silent() { return {Kind::Silent, 200, {}, {}}; }
};

class ScriptedHttpServer {
public:
    // Connecting before listen() means no connection is missed. Port 0 lets the system pick a free
    // port, which url() then reads back. The server only accepts while the owning thread runs an
    // event loop.
    ScriptedHttpServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
        if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen");
    }

    // A second answer for the same path replaces the first. The key is compared byte for byte with
    // the request target, so a query string becomes part of the path.
    void answer(const QByteArray& path, ScriptedAnswer answer) { answers_[path] = std::move(answer); }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
    }
    // Every request whose header block arrived is counted, including ones answered 404 and Silent
    // ones.
    int requests() const { return requests_; }

private:
    // One newConnection signal can cover several sockets, hence the loop. Using the socket as the
    // connection context ties both lambdas to its lifetime, and deleteLater frees it after the
    // peer disconnects.
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Bytes pile up per socket until the blank line that ends the headers, and any request body is
    // ignored. Erasing the entry lets a later request on the same socket start from empty.
    void read(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        ++requests_;
        // For "GET /a HTTP/1.1" this yields "/a". A request line with no space gives an empty
        // path, which matches only an answer stored under an empty key and otherwise gets 404.
        const QByteArray path = request.split(' ').value(1);
        pending_.erase(socket);
        const auto found = answers_.find(path);
        const ScriptedAnswer reply = found != answers_.end() ? found->second : ScriptedAnswer::Status(404);
        respond(socket, reply);
    }

    // For Body("abc") this produces "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection:
    // close\r\n\r\n". Endless and Drip send no length, so the client has to read until the
    // connection ends.
    static QByteArray Head(const ScriptedAnswer& reply, bool withLength) {
        const QByteArray reason = reply.status == 200 ? "OK" : reply.status == 404 ? "Not Found" : "Answer";
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason + "\r\n";
        if (withLength) head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        return head + reply.extraHeaders + "Connection: close\r\n\r\n";
    }

    void respond(QTcpSocket* socket, const ScriptedAnswer& reply) {
        switch (reply.kind) {
        // The request has been read and counted, but nothing is written and the socket stays open,
        // so the client waits on its own timeout.
        case ScriptedAnswer::Kind::Silent:
            return;
        case ScriptedAnswer::Kind::Whole:
            socket->write(Head(reply, true) + reply.body);
            // disconnectFromHost waits until the buffered answer has been written before it
            // closes.
            socket->disconnectFromHost();
            return;
        case ScriptedAnswer::Kind::Endless: {
            socket->write(Head(reply, false));
            // The 1 MiB chunk is refilled on each bytesWritten only while less than one chunk is
            // still queued. This keeps the send buffer bounded while the stream never ends.
            const QByteArray chunk(1 << 20, 'x');
            socket->write(chunk);
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
                if (socket->bytesToWrite() < chunk.size()) socket->write(chunk);
            });
            return;
        }
        case ScriptedAnswer::Kind::Drip: {
            socket->write(Head(reply, false));
            // The timer is parented to the socket, so the socket's deleteLater after a disconnect
            // also stops the drip. Until then one byte goes out every 50 ms.
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            timer->start(50);
            return;
        }
        }
    }

    QTcpServer server_;
    std::map<QByteArray, ScriptedAnswer> answers_;
    // Keyed by socket pointer, this holds the bytes of requests whose header block has not yet
    // fully arrived.
    std::map<QTcpSocket*, QByteArray> pending_;
    int requests_ = 0;
};

}  // namespace mq::test
