/*
 * Runs one asynchronous GET whose outcome reaches done at most once. Start makes the fetch a child
 * of owner, checks the scheme, wires the reply's readyRead and finished to readAvailable and
 * transferEnded, and arms a single-shot timer. Every ending goes through finish: enough bytes, the
 * end of the transfer, a failure, the time-out or cancel. finish marks the fetch done, releases
 * the reply, schedules its own deletion and only then calls done.
 */
#include "runtime/http_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace mq {

HttpFetch::HttpFetch(const FetchRequest& request, std::function<void(const FetchResult&)> done,
                     QObject* owner)
    : QObject(owner), maxBytes_(request.maxBytes), done_(std::move(done)),
      timeout_(new QTimer(this)) {
    timeout_->setSingleShot(true);
    // A time-out reports failure with no bytes, even if some had arrived.
    connect(timeout_, &QTimer::timeout, this, [this] { finish(false); });
}

HttpFetch* HttpFetch::Start(QNetworkAccessManager& network, const FetchRequest& request,
                            std::function<void(const FetchResult&)> done, QObject* owner) {
    auto* fetch = new HttpFetch(request, std::move(done), owner);
    const QString scheme = request.url.scheme();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
        // Answered from the loop, as every other outcome is.
        QTimer::singleShot(0, fetch, [fetch] { fetch->finish(false); });
        return fetch;
    }
    QNetworkRequest get(request.url);
    get.setHeader(QNetworkRequest::UserAgentHeader, request.agent);
    // The reply stays the manager's, which may end before the fetch does.
    fetch->reply_ = network.get(get);
    connect(fetch->reply_, &QNetworkReply::readyRead, fetch, &HttpFetch::readAvailable);
    connect(fetch->reply_, &QNetworkReply::finished, fetch, &HttpFetch::transferEnded);
    fetch->timeout_->start(request.timeoutMs);
    return fetch;
}

void HttpFetch::readAvailable() {
    if (finished_ || !reply_) return;
    // A server's error page is no part of the file.
    if (reply_->error() != QNetworkReply::NoError) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) return;
    // Reads only what is still missing. For example, with maxBytes 10 and 4 held it reads at most
    // 6, so bytes_ never passes the cap.
    bytes_ += reply_->read(maxBytes_ - bytes_.size());
    // Reaching the cap ends the fetch as a success without waiting for the rest.
    if (bytes_.size() >= maxBytes_) finish(true);
}

void HttpFetch::transferEnded() {
    if (finished_ || !reply_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply_->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    if (ok) bytes_ += reply_->read(maxBytes_ - bytes_.size());
    finish(ok);
}

void HttpFetch::releaseReply() {
    timeout_->stop();
    if (!reply_) return;
    // Disconnected first so the finished signal caused by abort does not enter transferEnded.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void HttpFetch::finish(bool ok) {
    if (finished_) return;
    finished_ = true;
    releaseReply();
    FetchResult result{ok, ok ? bytes_ : QByteArray()};
    // done is moved out and deletion only scheduled, so the object still exists while done runs
    // and a cancel from inside it calls nothing again.
    auto done = std::move(done_);
    deleteLater();
    if (done) done(result);
}

HttpFetch::~HttpFetch() {
    // A fetch destroyed with its owner before it ends releases the reply without calling done.
    if (!finished_) releaseReply();
}

void HttpFetch::cancel() {
    // Cleared first so that finish reports nothing.
    done_ = nullptr;
    finish(false);
}

}  // namespace mq
