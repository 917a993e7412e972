/*
 * Fetches one http address synchronously. FetchUrl refuses any other scheme, then runs a local
 * QEventLoop inside a NoIdleScope until the reply finishes. A Transfer watches the reply: it
 * refuses early when the declared Content-Length is over the cap, adds to the body on every
 * readyRead, and aborts at the first limit passed or when the single-shot deadline fires. Its
 * first failure wins and clears the body, and FetchUrl throws FetchError with that reason before
 * it looks at the reply's own error.
 */
#include "runtime/download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include "runtime/idle.h"

namespace mq {
namespace {

// Whole megabytes rounded down: the default cap of 104857600 bytes reads 100.
QString Megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

// Collects one reply's body and stops it at the first limit it passes.
class Transfer {
public:
    Transfer(QNetworkReply& reply, const FetchLimits& limits) : reply_(reply), limits_(limits) {}

    void checkDeclaredLength() {
        const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.maxBytes) tooLarge();
    }
    void take() {
        // Ignored once a failure is recorded, so a body cleared by fail() stays empty.
        if (!failure_.isEmpty()) return;
        body_ += reply_.readAll();
        // The check follows the append, so the cap is caught after the read that passes it.
        if (body_.size() > limits_.maxBytes) tooLarge();
    }
    void timedOut() {
        // The default 30000 ms is shown as 30 seconds.
        fail(QStringLiteral("no complete answer within %1 seconds").arg(limits_.timeoutMs / 1000.0));
    }

    const QString& failure() const { return failure_; }
    QByteArray& body() { return body_; }

private:
    void tooLarge() {
        fail(QStringLiteral("the file is larger than %1 MB").arg(Megabytes(limits_.maxBytes)));
    }
    void fail(const QString& why) {
        // Only the first reason is kept; abort() makes the reply finish, which quits the loop.
        if (!failure_.isEmpty()) return;
        failure_ = why;
        body_.clear();
        reply_.abort();
    }

    QNetworkReply& reply_;
    const FetchLimits& limits_;
    QByteArray body_;
    QString failure_;
};

[[noreturn]] void Refuse(const QString& url, const QString& why) {
    throw FetchError(QStringLiteral("%1 could not be downloaded: %2").arg(url, why).toStdString());
}

}  // namespace

QByteArray FetchUrl(const QString& url, const FetchLimits& limits) {
    const QUrl address(url);
    // Any other scheme, https included, is refused before a request is made.
    if (!address.isValid() || address.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        Refuse(url, QStringLiteral("only http:// addresses are downloaded"));
    NoIdleScope noIdle;
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(address));
    Transfer transfer(*reply, limits);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { transfer.timedOut(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] { transfer.checkDeclaredLength(); });
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { transfer.take(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeoutMs);
    // A reply that has already finished will not emit finished again, so the loop runs only for a
    // pending one.
    if (!reply->isFinished()) loop.exec();
    // Collects whatever arrived after the last readyRead.
    transfer.take();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    // A limit's reason comes first, ahead of the abort error that the limit itself caused.
    if (!transfer.failure().isEmpty()) Refuse(url, transfer.failure());
    if (error != QNetworkReply::NoError) Refuse(url, errorText);
    return std::move(transfer.body());
}

}  // namespace mq
