/*
 * Tests the update check at three levels. VersionNumber reads a version text into a number, so
 * "3.40" becomes 340. JudgeVersionFile turns a fetch result and the running version into a
 * verdict. The main window's checks then run against a local HTTP server. Check4Update is the
 * menu's check, and Check4Update2 is the silent one. The asker from the fixture records questions
 * and notices and gives scripted answers, and openLink is replaced so that opening the download
 * page is recorded, not performed.
 */
#include "mainwindow/update_check.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "languages/interface_language.h"
#include "support/case_name.h"
#include "support/local_http_server.h"
#include "support/program_fixture.h"

namespace mq {
namespace {

struct VersionCase {
    const char* name;
    const char* text;
    int number;  // -1: not a version
};

class VersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTest, ReadsADigitAPointAndTwoDigits) {
    const VersionCase& c = GetParam();
    const std::optional<int> number = VersionNumber(QString::fromLatin1(c.text));
    // value_or(-1) lets one int column hold both a read number and a refusal. This works because
    // the lowest real version, "0.00", reads as 0.
    EXPECT_EQ(number.value_or(-1), c.number);
}

// Each accepted text has exactly four characters. "3.4" and "3.400" fail on length, " 3.4" fails
// on its leading space, and "3,40" fails on its comma. The highest accepted, "9.99", reads as 999.
INSTANTIATE_TEST_SUITE_P(Cases, VersionNumberTest,
                         ::testing::Values(VersionCase{"ours", "3.40", 340},
                                           VersionCase{"lowest", "0.00", 0},
                                           VersionCase{"highest", "9.99", 999},
                                           VersionCase{"one_decimal", "3.4", -1},
                                           VersionCase{"comma", "3,40", -1},
                                           VersionCase{"letters", "a.bc", -1},
                                           VersionCase{"trailing_letter", "3.4x", -1},
                                           VersionCase{"leading_space", " 3.4", -1},
                                           VersionCase{"five_characters", "3.400", -1}),
                         test::CaseName());

// ok is whether the transfer succeeded, bytes is the body it brought, and version is the text the
// reading must report.
struct JudgeCase {
    const char* name;
    bool ok;
    const char* bytes;
    UpdateVerdict verdict;
    const char* version;
};

class JudgeVersionFileTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeVersionFileTest, OnlyANewerVersionOfOurFormIsNewer) {
    const JudgeCase& c = GetParam();
    const VersionReading reading =
        JudgeVersionFile(FetchResult{c.ok, QByteArray(c.bytes)}, QStringLiteral("3.40"));
    EXPECT_EQ(reading.verdict, c.verdict);
    // For NoAnswer the reading's version text is not checked.
    if (c.verdict != UpdateVerdict::NoAnswer) {
        EXPECT_EQ(reading.version, c.version);
    }
}

// The running version is 3.40, so an older file is UpToDate as well. Only the first four bytes
// count, which makes "3.41\r\nbeta" Newer with version "3.41". A failed transfer is NoAnswer even
// when its bytes would read as newer.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeVersionFileTest,
    ::testing::Values(JudgeCase{"equal", true, "3.40", UpdateVerdict::UpToDate, "3.40"},
                      JudgeCase{"newer_minor", true, "3.41", UpdateVerdict::Newer, "3.41"},
                      JudgeCase{"newer_major", true, "4.00", UpdateVerdict::Newer, "4.00"},
                      JudgeCase{"older", true, "3.39", UpdateVerdict::UpToDate, "3.39"},
                      JudgeCase{"only_four_count", true, "3.41\r\nbeta", UpdateVerdict::Newer,
                                "3.41"},
                      JudgeCase{"html", true, "<htm", UpdateVerdict::NoAnswer, ""},
                      JudgeCase{"short_read", true, "3.", UpdateVerdict::NoAnswer, ""},
                      JudgeCase{"empty", true, "", UpdateVerdict::NoAnswer, ""},
                      JudgeCase{"failed_transfer", false, "3.41", UpdateVerdict::NoAnswer, ""}),
    test::CaseName());

// The check of the main window against a server on this machine.
struct ServerCase {
    const char* name;
    QByteArray answer;  // empty: the server never answers
    bool onRequest;     // the menu's check, else the silent one
    bool ok;            // the answer to the question
    // These are the exact lists the asker must record, in order; an empty list means nothing was
    // asked or shown.
    QStringList questions;
    QStringList notices;
    bool download;  // the download page opens
};

// The question names 3.41, so every case that expects it has its server offer 3.41.
const QString kQuestion = QStringLiteral(
    "A new version is available. Do you wish to go to the Marbeloquint web site to download "
    "version 3.41 ?");
const QString kUpToDate = QStringLiteral("Marbeloquint is up to date");
const QString kNoAnswer = QString::fromLatin1(kNoUpdateAnswerMsg);

class UpdateCheckTest : public ::testing::TestWithParam<ServerCase>, public test::ProgramFixture {
protected:
    // English is chosen and applied so that the messages compare equal to the English texts above.
    UpdateCheckTest() {
        main().LanguageName = QStringLiteral("English");
        ApplyStoredLanguage(*program);
        program->openLink = [this](const QUrl& page) { opened << page; };
    }

    // Runs the check against the server and waits for its end. A server that
    // answers is waited for as long as the program would; a silent one
    // only briefly.
    void check(test::LocalHttpServer& server, bool onRequest, bool silentServer = false) {
        // The product site is the local server, so both the version file and the download page are
        // asked of it.
        program->productSite = server.address();
        // Against a silent server only the short 500 ms wait is spent, not the program's full
        // timeout.
        main().Updates->timeoutMs = silentServer ? kShortTimeoutMs : kUpdateTimeoutMs;
        onRequest ? main().Check4Update() : main().Check4Update2();
        // The check runs asynchronously, so the test polls until the updater stops running, with a
        // 30 s limit.
        ASSERT_TRUE(test::WaitUntil([&] { return !main().Updates->running(); }, 30000));
    }

    static constexpr int kShortTimeoutMs = 500;

    QList<QUrl> opened;
};

TEST_P(UpdateCheckTest, AsksOnlyForANewerVersionAndAnswersTheMenuAlways) {
    const ServerCase& c = GetParam();
    test::LocalHttpServer server(c.answer);
    // The answer is queued in every case, but it is only used when the question is asked.
    asker.answers.push_back(c.ok);
    check(server, c.onRequest, c.answer.isEmpty());
    EXPECT_EQ(asker.questions, c.questions);
    EXPECT_EQ(asker.notices, c.notices);
    QList<QUrl> download;
    if (c.download) download << QUrl(server.address() + "/download-marbeloquint/");
    EXPECT_EQ(opened, download);
    // A silent server is not asked about its request count.
    if (!c.answer.isEmpty()) {
        EXPECT_EQ(server.requests, 1);
    }
}

// A newer version line followed by 100000 filler bytes; the version is still read from the start
// of the body.
const QByteArray kLongNewer = "3.41\r\n" + QByteArray(100000, 'x');

// The menu check answers every case with either the question or a notice, while the silent check
// shows no notice. A 404 or 500 page whose body reads "3.41" still counts as no answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateCheckTest,
    ::testing::Values(
        ServerCase{"equal_on_request", test::HttpAnswer("3.40\r\n"), true, true, {}, {kUpToDate},
                   false},
        ServerCase{"equal_silent", test::HttpAnswer("3.40\r\n"), false, true, {}, {}, false},
        ServerCase{"newer_on_request_ok", test::HttpAnswer(kLongNewer), true, true, {kQuestion},
                   {}, true},
        ServerCase{"newer_silent_cancel", test::HttpAnswer("3.41"), false, false, {kQuestion}, {},
                   false},
        ServerCase{"newer_silent_ok", test::HttpAnswer("3.41"), false, true, {kQuestion}, {},
                   true},
        ServerCase{"older_on_request", test::HttpAnswer("3.39"), true, true, {}, {kUpToDate},
                   false},
        ServerCase{"older_silent", test::HttpAnswer("3.39"), false, true, {}, {}, false},
        ServerCase{"garbage_on_request", test::HttpAnswer("<html><body>Welcome</body></html>"),
                   true, true, {}, {kNoAnswer}, false},
        ServerCase{"garbage_silent", test::HttpAnswer("<html><body>Welcome</body></html>"), false,
                   true, {}, {}, false},
        ServerCase{"error_page_like_a_version", test::HttpAnswer("3.41", "404 Not Found"), true,
                   true, {}, {kNoAnswer}, false},
        ServerCase{"server_error_silent", test::HttpAnswer("3.41", "500 Internal Server Error"),
                   false, true, {}, {}, false},
        ServerCase{"short_read", test::HttpAnswer("3."), true, true, {}, {kNoAnswer}, false},
        ServerCase{"no_answer_on_request", QByteArray(), true, true, {}, {kNoAnswer}, false},
        ServerCase{"no_answer_silent", QByteArray(), false, true, {}, {}, false}),
    test::CaseName());

// A plain fixture name, so that TEST_F can reuse the constructor and check() without a parameter
// table.
class UpdateCheckServerTest : public UpdateCheckTest {};

TEST_F(UpdateCheckServerTest, AsksForTheVersionFileWithTheProgramsNameAsAgent) {
    test::LocalHttpServer server(test::HttpAnswer("3.40"));
    check(server, true);
    // The version file is fetched with a GET over HTTP/1.1, and the agent header carries
    // mainwindow_tests.
    EXPECT_TRUE(server.lastRequest.startsWith("GET /currentversion.txt HTTP/1.1\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("\r\nUser-Agent: mainwindow_tests\r\n"))
        << server.lastRequest.toStdString();
}

TEST_F(UpdateCheckServerTest, ASilentServerLeavesTheProgramResponsiveUntilTheTimeOut) {
    test::LocalHttpServer server{QByteArray()};
    program->productSite = server.address();
    // A 1000 ms timeout, plus a 20 ms timer that counts its ticks while the check runs. At least
    // one tick shows the event loop went on during the wait.
    main().Updates->timeoutMs = 1000;
    int ticksWhileChecking = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (main().Updates->running()) ++ticksWhileChecking;
    });
    tick.start(20);
    main().Check4Update();
    EXPECT_TRUE(main().Updates->running());  // the call came back at once
    EXPECT_TRUE(asker.notices.isEmpty());
    ASSERT_TRUE(test::WaitUntil([&] { return !main().Updates->running(); }, 30000));
    EXPECT_GE(ticksWhileChecking, 1);  // the loop ran while the server kept silent
    EXPECT_EQ(asker.notices, QStringList{kNoAnswer});
}

TEST_F(UpdateCheckServerTest, NoServerAtTheAddressIsNoAnswer) {
    // The server lives only inside the block, so once it is destroyed nothing listens on its port
    // and the connection is refused.
    quint16 port = 0;
    {
        test::LocalHttpServer gone(test::HttpAnswer("3.41"));
        port = QUrl(gone.address()).port();
    }
    program->productSite = QStringLiteral("http://127.0.0.1:%1").arg(port);
    main().Check4Update();
    ASSERT_TRUE(test::WaitUntil([&] { return !main().Updates->running(); }, 30000));
    EXPECT_EQ(asker.notices, QStringList{kNoAnswer});
    EXPECT_TRUE(asker.questions.isEmpty());
}

TEST_F(UpdateCheckServerTest, AMenuCheckDuringTheSilentOneJoinsItAndIsAnswered) {
    test::LocalHttpServer server(test::HttpAnswer("3.40"));
    program->productSite = server.address();
    // The silent check starts first, and the menu check follows while it still runs. A single
    // request and the up-to-date notice, which only the menu check gives, show that the second
    // check joined the first.
    main().Check4Update2();
    main().Check4Update();
    ASSERT_TRUE(test::WaitUntil([&] { return !main().Updates->running(); }, 30000));
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(asker.notices, QStringList{kUpToDate});
}

}  // namespace
}  // namespace mq
