// The update check: reads the first bytes of the version file on the
// product's web site without waiting for them, and compares the version
// there with the program's own (ProgramVersion).
//
// Only a version of the program's form (a digit, a point and two digits)
// newer than ours asks whether to open the download page. An equal or older
// version is up to date. A failed transfer, an error page, a short read or
// any other text is no answer: the silent check shows nothing then, the
// check on request says it could not check.
#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "runtime/http_fetch.h"
#include "windows/program_context.h"

class QNetworkAccessManager;

namespace mq {

enum class UpdateVerdict { Newer, UpToDate, NoAnswer };

struct VersionReading {
    UpdateVerdict verdict;
    QString version;  // the version file's first four characters
};

// "3.40" -> 340; nullopt for any text not of the form digit, point, digits.
std::optional<int> VersionNumber(const QString& text);

// The verdict on a fetch of the version file for a program of ownVersion.
VersionReading JudgeVersionFile(const FetchResult& answer, const QString& ownVersion);

// What the check on request says when it had no answer.
inline constexpr char kNoUpdateAnswerMsg[] =
    "Marbeloquint could not check for an update. Please check the internet connection and try "
    "again later.";

// How long a check waits for the version file before it gives up.
inline constexpr int kUpdateTimeoutMs = 15000;

class UpdateChecker final : public QObject {
    Q_OBJECT
public:
    UpdateChecker(ProgramContext& program, QObject* parent);
    ~UpdateChecker() override;

    // Starts a check; the answer comes from the event loop. A check asked
    // for while one runs joins it, and it answers as asked for on request
    // when either was.
    void start(bool onRequest);
    bool running() const { return !fetch_.isNull(); }

    int timeoutMs = kUpdateTimeoutMs;

private:
    void answer(const VersionReading& reading, bool onRequest);

    ProgramContext& program_;
    QNetworkAccessManager* network_;
    QPointer<HttpFetch> fetch_;
    bool onRequest_ = false;
};

}  // namespace mq
