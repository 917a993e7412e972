// A save's temporary file: a save ended by a signal the program handles
// leaves none behind, and the next save into a folder removes the ones a
// killed save left there, and no other file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/codecs/file_io.h"
#include "imaging/codecs/temporary_file.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using test::TempFolder;

// A child process in the middle of a save: its temporary exists, written
// half, when the signal reaches it. Returns how the child ended.
int KilledDuringASave(const TempFolder& folder, int number) {
    int fd = -1;
    TemporaryFile temporary(folder.file("photo.png"), fd);  // the child inherits it, under way
    EXPECT_EQ(::write(fd, "half a picture", 14), 14);
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RemoveTemporariesOnSignals({number});
        const char byte = 1;
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    ::close(fd);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, number);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "while the parent still holds it";
    return status;
}

class SignalDuringASave : public testing::TestWithParam<int> {};

TEST_P(SignalDuringASave, RemovesTheTemporaryAndEndsTheProgramAsTheSignalWould) {
    TempFolder folder;
    const int status = KilledDuringASave(folder, GetParam());
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringASave, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// Started with hang-ups ignored (nohup), the program keeps ignoring them.
TEST(TemporaryFile, AnIgnoredSignalStaysIgnored) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);
        RemoveTemporariesOnSignals({SIGHUP});
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        ::_exit(now.sa_handler == SIG_IGN ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A name that leaves no room for the temporary's mark is saved through a
// temporary whose name is cut short, at the start of a character.
TEST(TemporaryFile, ANameTooLongForTheSuffixIsSavedThroughAShorterTemporary) {
    const auto repeated = [](const std::string& character, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += character;
        return text;
    };
    // 255 bytes each: letters, two-byte and three-byte characters.
    for (const std::string& name : {repeated("p", 255), repeated("\xc3\xa9", 127) + "x", repeated("\xe2\x82\xac", 85)}) {
        TempFolder folder;
        int fd = -1;
        {
            TemporaryFile temporary(folder.file(name), fd);
            ASSERT_GE(fd, 0) << std::strerror(temporary.error());
            ::close(fd);
            const std::vector<std::string> names = folder.names();
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(IsTemporaryName(names[0])) << names[0];
            EXPECT_LE(names[0].size(), 255u);
            ASSERT_EQ(names[0][0], '.') << "hidden";
            const std::string kept = names[0].substr(1, names[0].rfind(".marbeloquint-") - 1);
            EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "the name's start";
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut at a character";
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "an unsaved temporary goes";
        ReplaceFile(folder.file(name), std::vector<std::uint8_t>{7, 8});
        EXPECT_EQ(folder.names(), std::vector<std::string>{name});
        EXPECT_EQ(test::ReadBytes(folder.file(name)), (std::vector<std::uint8_t>{7, 8}));
    }
}

// A process id that no process has now: a child's, once it has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

std::string TemporaryOf(const std::string& name, long pid, const std::string& tag = "k3x9q0") {
    return "." + name + ".marbeloquint-" + std::to_string(pid) + "-" + tag;
}

TEST(TemporaryFile, TellsItsOwnNamesAndTheirMaker) {
    struct Case {
        std::string name;
        long maker;
    };
    const Case cases[] = {
        {".photo.png.marbeloquint-4242-a1b2c3", 4242},
        {"..png.marbeloquint-7-zzzzzz", 7},
        {"photo.png.marbeloquint-4242-a1b2c3", 0},    // not hidden
        {".marbeloquint-4242-a1b2c3", 0},             // no name
        {".photo.png.marbeloquint-4242-a1b2c", 0},    // short tag
        {".photo.png.marbeloquint-4242-a1b2c3d", 0},  // long tag
        {".photo.png.marbeloquint-4242-A1B2C3", 0},
        {".photo.png.marbeloquint--a1b2c3", 0},
        {".photo.png.marbeloquint-42x2-a1b2c3", 0},
        {"notes.tmp1", 0},
        {"holiday.jpg.tmp42", 0},
        {".photo.png.tmp123456", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TemporaryMaker(c.name), c.maker) << c.name;
}

// Other programs' files are never removed, however they are named or aged;
// only a temporary of ours whose process has ended and whose lock is free
// goes, and at once.
TEST(TemporaryFile, TheNextSaveRemovesOnlyTemporariesWhoseMakerIsGone) {
    TempFolder folder, elsewhere;
    const auto put = [&](const std::string& name) {
        test::WriteBytes(folder.file(name), {1, 2, 3});
        const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), hourAgo, 0), 0);
    };
    const pid_t ended = EndedProcess();
    for (const char* name : {"notes.tmp1", "thesis.docx.tmp2024", "backup.tar.tmp000123", "holiday.jpg.tmp42",
                             "notes.txt"})
        put(name);
    put(TemporaryOf("killed.png", ended));                   // goes, though just made
    put(TemporaryOf("running.png", ::getpid()));             // its maker runs
    put(TemporaryOf("locked.png", ended, "l0cked"));         // a maker elsewhere holds its lock
    const int held = ::open(folder.file(TemporaryOf("locked.png", ended, "l0cked")).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::filesystem::create_directory(folder.file(TemporaryOf("folder", ended)));
    test::WriteBytes(elsewhere.file("target"), {4});
    std::filesystem::create_symlink(elsewhere.file("target"), folder.file(TemporaryOf("link.png", ended)));

    ReplaceFile(folder.file("new.png"), std::vector<std::uint8_t>{5, 6});
    ::close(held);
    EXPECT_THAT(folder.names(),
                testing::UnorderedElementsAre("notes.tmp1", "thesis.docx.tmp2024", "backup.tar.tmp000123",
                                              "holiday.jpg.tmp42", "notes.txt", TemporaryOf("running.png", ::getpid()),
                                              TemporaryOf("locked.png", ended, "l0cked"),
                                              TemporaryOf("folder", ended), TemporaryOf("link.png", ended),
                                              "new.png"));
    EXPECT_EQ(test::ReadBytes(elsewhere.file("target")), std::vector<std::uint8_t>{4});
}

// A save killed outright (no handler runs) leaves its temporary, which the
// next save into the folder removes straight away.
TEST(TemporaryFile, AKilledSavesTemporaryGoesWithTheNextSave) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        int fd = -1;
        TemporaryFile temporary(folder.file("big.png"), fd);
        [[maybe_unused]] const ssize_t written = ::write(fd, "half", 4);
        const char byte = 1;
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(folder.names().size(), 1u);
    EXPECT_EQ(TemporaryMaker(folder.names()[0]), child);
    ReplaceFile(folder.file("other.png"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(folder.names().size(), 2u) << "kept while its maker runs";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ReplaceFile(folder.file("other.png"), std::vector<std::uint8_t>{2});
    EXPECT_EQ(folder.names(), std::vector<std::string>{"other.png"});
}

}  // namespace
}  // namespace mq
