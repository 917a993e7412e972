/*
 * Tests FetchUrl against a scripted local HTTP server, one answer script per path. Refusal turns a
 * thrown FetchError into its message, or "" when a body came back, so each test can check the
 * wording. The cases cover a whole body, an upper-case scheme, HTTP errors, a size cap checked
 * both against the declared length and while reading, a time-out over the whole answer, and
 * refusing every scheme but plain http before any request is made.
 */
#include "runtime/download.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "support/scripted_http_server.h"
#include "support/qt_app.h"

namespace mq {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class FetchUrlTest : public ::testing::Test {
protected:

    // The message FetchUrl refuses with, or "" when it returned a body.
    std::string Refusal(const char* path, const FetchLimits& limits = {}) {
        // The body is thrown away; only whether and why FetchUrl throws matters here.
        try {
            FetchUrl(server.url(path), limits);
        } catch (const FetchError& error) {
            return error.what();
        }
        return {};
    }

    QApplication& app = test::QtApp();  // before the server, which needs its loop
    test::ScriptedHttpServer server;
};

TEST_F(FetchUrlTest, GivesTheWholeBody) {
    QByteArray body;
    // 300 000 bytes of a repeating pattern, so a lost or reordered chunk would change the compared
    // body.
    for (int i = 0; i < 300000; ++i) body += char(i * 7);
    server.answer("/photo.jpg", test::ScriptedAnswer::Body(body));
    EXPECT_EQ(FetchUrl(server.url("/photo.jpg")), body);
    QString capitals = server.url("/photo.jpg");
    // The scheme is rewritten in capitals; FetchUrl must accept it and give the same body.
    capitals.replace(0, 4, QStringLiteral("HTTP"));
    EXPECT_EQ(FetchUrl(capitals), body);
}

TEST_F(FetchUrlTest, AnHttpErrorIsAFailure) {
    EXPECT_THAT(Refusal("/missing"), AllOf(HasSubstr("/missing could not be downloaded"),
                                           HasSubstr("Not Found")));
}

TEST_F(FetchUrlTest, ABodyDeclaredOverTheCapIsRefusedBeforeItIsRead) {
    // The declared length is one byte over the default 100 MB cap, and the refusal must come
    // before the body is read.
    const QByteArray declared = QByteArray::number(100LL * 1024 * 1024 + 1);
    server.answer("/declared", test::ScriptedAnswer::Drip("Content-Length: " + declared + "\r\n"));
    // A long time-out keeps the dripping answer from timing out first, so the size check is what
    // ends it.
    EXPECT_THAT(Refusal("/declared", {.timeoutMs = 20'000}),
                HasSubstr("could not be downloaded: the file is larger than 100 MB"));
}

TEST_F(FetchUrlTest, ABodyGrowingOverTheCapIsStopped) {
    server.answer("/endless", test::ScriptedAnswer::Endless());
    // A 3 MB cap must stop a body that never ends, and the message gives the cap in MB.
    EXPECT_THAT(Refusal("/endless", {.maxBytes = 3LL * 1024 * 1024}),
                HasSubstr("the file is larger than 3 MB"));
}

TEST_F(FetchUrlTest, AStalledServerTimesOut) {
    server.answer("/stall", test::ScriptedAnswer::Silent());
    QElapsedTimer clock;
    clock.start();
    EXPECT_THAT(Refusal("/stall", {.timeoutMs = 300}),
                HasSubstr("no complete answer within 0.3 seconds"));
    // The refusal must arrive well within 5 seconds, and the message gives the time-out in
    // seconds, 0.3.
    EXPECT_LT(clock.elapsed(), 5000);
}

// The time-out counts the whole answer, not the pauses between its bytes.
TEST_F(FetchUrlTest, ADrippingServerTimesOutToo) {
    server.answer("/drip", test::ScriptedAnswer::Drip());
    EXPECT_THAT(Refusal("/drip", {.timeoutMs = 400}), HasSubstr("no complete answer within"));
}

TEST_F(FetchUrlTest, OnlyHttpAddressesAreFetched) {
    // HTTPS, a local file, FTP and a bare word are all refused with the same message.
    for (const char* address : {"https://127.0.0.1/x.jpg", "file:///etc/passwd", "ftp://h/x", "x"}) {
        try {
            FetchUrl(QString::fromLatin1(address));
            ADD_FAILURE() << address;
        } catch (const FetchError& error) {
            EXPECT_THAT(error.what(), HasSubstr("only http:// addresses")) << address;
        }
    }
    // No refused address may reach the server.
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace mq
