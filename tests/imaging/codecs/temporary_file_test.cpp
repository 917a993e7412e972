// A save's temporary file: a save ended by a signal the program handles
// leaves none behind, and the next save into a folder removes the stale ones
// a killed save left there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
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

// A name that leaves no room for ".tmpNNNNNN" is saved through a temporary
// whose name is cut short, at the start of a character.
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
            const std::string kept = names[0].substr(0, names[0].rfind(".tmp"));
            EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "the name's start";
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut at a character";
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "an unsaved temporary goes";
        ReplaceFile(folder.file(name), std::vector<std::uint8_t>{7, 8});
        EXPECT_EQ(folder.names(), std::vector<std::string>{name});
        EXPECT_EQ(test::ReadBytes(folder.file(name)), (std::vector<std::uint8_t>{7, 8}));
    }
}

// Sets a file's (or link's) last change to `seconds` ago.
void Age(const std::string& path, int seconds) {
    const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(TemporaryFile, TheNextSaveRemovesTheFoldersStaleTemporariesOnly) {
    TempFolder folder, elsewhere;
    const auto put = [&](const std::string& name, int age) {
        test::WriteBytes(folder.file(name), {1, 2, 3});
        Age(folder.file(name), age);
    };
    put("killed.png.tmp123456", 120);
    put("short.bmp.tmp7", 61 * 60);
    put("recent.png.tmp42", 10);         // maybe a save under way
    put("long.png.tmp1234567", 120);     // seven digits: not ours
    put("word.png.tmpx1", 120);
    put(".tmp12", 120);                  // no name before it
    put("notes.txt", 120);
    std::filesystem::create_directory(folder.file("folder.tmp12"));
    Age(folder.file("folder.tmp12"), 120);
    test::WriteBytes(elsewhere.file("target"), {4});
    std::filesystem::create_symlink(elsewhere.file("target"), folder.file("link.png.tmp5"));
    Age(folder.file("link.png.tmp5"), 120);

    ReplaceFile(folder.file("new.png"), std::vector<std::uint8_t>{5, 6});
    EXPECT_THAT(folder.names(),
                testing::UnorderedElementsAre("recent.png.tmp42", "long.png.tmp1234567", "word.png.tmpx1", ".tmp12",
                                              "notes.txt", "folder.tmp12", "link.png.tmp5", "new.png"));
    EXPECT_EQ(test::ReadBytes(elsewhere.file("target")), std::vector<std::uint8_t>{4});
}

}  // namespace
}  // namespace mq
