// mq-render ended by a signal in the middle of a save leaves neither the
// save's temporary nor a half-written picture beside the file it was writing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/temporary_file.h"
#include "support/codec_fixtures.h"
#include "support/mq_render_process.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// Tells when a save's temporary is created in a folder.
class TemporaryWatch {
public:
    explicit TemporaryWatch(const std::string& folder) : fd_(::inotify_init1(IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE) < 0)
            throw std::runtime_error("cannot watch " + folder);
    }
    ~TemporaryWatch() { ::close(fd_); }
    TemporaryWatch(const TemporaryWatch&) = delete;
    TemporaryWatch& operator=(const TemporaryWatch&) = delete;

    // Waits until a temporary is created, up to `ms` milliseconds between
    // two creations; false when none came.
    bool awaitTemporary(int ms) const {
        pollfd watched{fd_, POLLIN, 0};
        alignas(inotify_event) char events[4096];
        while (::poll(&watched, 1, ms) == 1) {
            const ssize_t n = ::read(fd_, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && IsTemporaryName(event->name)) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    int fd_;
};

class SignalDuringMqRendersSave : public testing::TestWithParam<int> {};

// A 36 MB picture written to disk: the signal is sent as soon as its
// temporary appears, while its bytes are written and flushed. A save that
// finished first proves nothing and is tried again.
TEST_P(SignalDuringMqRendersSave, LeavesNoTemporaryBehind) {
    test::TempFolder folder;
    const std::string in = folder.file("in.png");
    WritePictureFile(in, test::PatternPicture(8, 6));
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
        const TemporaryWatch watch(folder.path().string());
        const pid_t child =
            test::StartMqRender({"SmoothResize", "--args", "4000,3000", in, folder.file("out.bmp")}, "/dev/null");
        const bool saving = watch.awaitTemporary(60000);
        ::kill(child, GetParam());
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(saving) << "no save began";
        ended = WIFSIGNALED(status);
        if (ended) {
            EXPECT_EQ(WTERMSIG(status), GetParam()) << "ended as the signal ends it";
        }
        std::filesystem::remove(folder.file("out.bmp"));
    }
    ASSERT_TRUE(ended) << "every save finished before the signal came";
    EXPECT_THAT(folder.names(), testing::ElementsAre("in.png"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringMqRendersSave, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace mq
