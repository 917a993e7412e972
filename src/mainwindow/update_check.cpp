/*
 * Fetches the version file without blocking and turns its first four characters into a verdict,
 * which the checker then reports through the program's dialogs. VersionNumber and JudgeVersionFile
 * are pure functions; UpdateChecker holds the running fetch and whether any caller asked for the
 * check, and it clears the fetch before answering.
 */
#include "mainwindow/update_check.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include "windows/product_name.h"
#include "windows/program_version.h"

namespace mq {

std::optional<int> VersionNumber(const QString& text) {
    const auto digit = [&](int i) { return text.at(i) >= u'0' && text.at(i) <= u'9'; };
    // The size test comes first so that at(1) to at(3) stay in range; the digit test accepts only
    // ASCII 0 to 9.
    if (text.size() != 4 || !digit(0) || text.at(1) != u'.' || !digit(2) || !digit(3)) {
        return std::nullopt;
    }
    return text.at(0).digitValue() * 100 + text.at(2).digitValue() * 10 + text.at(3).digitValue();
}

VersionReading JudgeVersionFile(const FetchResult& answer, const QString& ownVersion) {
    // Fewer than four bytes carry no version, and the reading then has an empty version text.
    if (!answer.ok || answer.bytes.size() < 4) return {UpdateVerdict::NoAnswer, QString()};
    // Each byte is the character of that code.
    const QString version = QString::fromLatin1(answer.bytes.left(4));
    // Only the first four bytes count: 3.41 followed by a newline, against our 3.40, gives 341 >
    // 340 and Newer, while 3.40 gives UpToDate.
    const std::optional<int> theirs = VersionNumber(version);
    const std::optional<int> ours = VersionNumber(ownVersion);
    // A malformed version of our own also gives NoAnswer.
    if (!theirs || !ours) return {UpdateVerdict::NoAnswer, version};
    return {*theirs > *ours ? UpdateVerdict::Newer : UpdateVerdict::UpToDate, version};
}

UpdateChecker::UpdateChecker(ProgramContext& program, QObject* parent)
    : QObject(parent), program_(program), network_(new QNetworkAccessManager(this)) {}

UpdateChecker::~UpdateChecker() {
    if (fetch_) fetch_->cancel();
}

void UpdateChecker::start(bool onRequest) {
    // While a check runs, the flag can only gain an on-request; otherwise it is set afresh, so an
    // earlier on-request check does not make the next silent one speak.
    onRequest_ = onRequest_ || onRequest;
    if (running()) return;
    onRequest_ = onRequest;
    FetchRequest request;
    request.url = SitePage(program_.productSite, kVersionFilePath);
    request.agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    // Ten bytes leaves room for the four that are read.
    request.maxBytes = 10;
    request.timeoutMs = timeoutMs;
    fetch_ = HttpFetch::Start(
        *network_, request,
        [this](const FetchResult& result) {
            // Clearing fetch_ first makes running() false during the answer, so a start made then
            // begins a new fetch instead of joining the finished one.
            fetch_ = nullptr;
            // onRequest_ is read at completion, so a request that joined while the fetch ran is
            // honoured.
            answer(JudgeVersionFile(result, ProgramVersion()), onRequest_);
        },
        this);
}

void UpdateChecker::answer(const VersionReading& reading, bool onRequest) {
    const MessageStrings& m = program_.messages;
    switch (reading.verdict) {
        case UpdateVerdict::Newer:
            // A newer version asks even on a silent check.
            if (program_.asker.askOkCancel(m.DownloadVersionMsg + QLatin1Char(' ') +
                                               reading.version + QStringLiteral(" ?"),
                                           QString(), AskIcon::Question)) {
                program_.showWebPage(SitePage(program_.productSite, kDownloadPagePath));
            }
            break;
        case UpdateVerdict::UpToDate:
            if (onRequest) {
                program_.asker.tell(m.UpToDateMsg, kProductName,
                                    AskIcon::Information);
            }
            break;
        case UpdateVerdict::NoAnswer:
            if (onRequest) {
                program_.asker.tell(QString::fromLatin1(kNoUpdateAnswerMsg),
                                    kProductName, AskIcon::Warning);
            }
            break;
    }
}

}  // namespace mq
