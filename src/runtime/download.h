// Fetching a file by HTTP GET for the program's downloads.
//
// The fetch waits in a local event loop (idle stays out) and gives up with a
// clear message when the server sends more than the byte cap or the whole
// answer takes longer than the time-out. Only "http://" addresses are
// fetched.
#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>

namespace mq {

class FetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FetchLimits {
    int timeoutMs = 30'000;
    qint64 maxBytes = 100LL * 1024 * 1024;
};

// The body of a successful answer. Throws FetchError naming the address and
// the reason: another scheme, no answer in time, a body over the cap, a
// network or HTTP error.
QByteArray FetchUrl(const QString& url, const FetchLimits& limits = {});

}  // namespace mq
