// Reading the first bytes of a small web file without waiting for it: the
// request runs in the event loop, and the answer comes to a callback once,
// as soon as enough bytes have arrived, the transfer has ended, failed, or
// taken longer than the time allowed.
#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace mq {

struct FetchRequest {
    QUrl url;           // http or https only
    QByteArray agent;   // the User-Agent header
    int maxBytes = 10;  // bytes kept; reading stops once they have arrived
    int timeoutMs = 10000;
};

struct FetchResult {
    bool ok = false;   // the server answered the request with success
    QByteArray bytes;  // at most maxBytes, from the start of the file
};

// One fetch, a child of owner. It deletes itself after calling done;
// cancel() ends it without calling done, and so does deleting its owner.
class HttpFetch final : public QObject {
    Q_OBJECT
public:
    static HttpFetch* Start(QNetworkAccessManager& network, const FetchRequest& request,
                            std::function<void(const FetchResult&)> done, QObject* owner);
    ~HttpFetch() override;
    void cancel();

private:
    HttpFetch(const FetchRequest& request, std::function<void(const FetchResult&)> done,
              QObject* owner);
    void readAvailable();
    void transferEnded();
    void finish(bool ok);
    void releaseReply();

    int maxBytes_;
    std::function<void(const FetchResult&)> done_;
    QPointer<QNetworkReply> reply_;
    QTimer* timeout_;
    QByteArray bytes_;
    bool finished_ = false;
};

}  // namespace mq
