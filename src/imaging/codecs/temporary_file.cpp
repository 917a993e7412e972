#include "imaging/codecs/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>


namespace mq {
namespace {

// The names of the temporaries under way, for the signal handler, which may
// only read memory prepared beforehand and call unlink. A save that finds
// no free slot still works; only a signal would leave its temporary.
enum SlotState : int { kFree, kFilling, kArmed };
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);
Slot g_slots[16];

int Arm(const std::string& name) {
    if (name.size() >= PATH_MAX) return -1;
    for (int i = 0; i < static_cast<int>(std::size(g_slots)); ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(g_slots[i].path, name.c_str(), name.size() + 1);
        g_slots[i].state.store(kArmed, std::memory_order_release);
        return i;
    }
    return -1;
}

void Disarm(int slot) {
    if (slot >= 0) g_slots[slot].state.store(kFree, std::memory_order_release);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == kArmed) ::unlink(slot.path);
    // The handler was reset on entry: the signal, blocked until the handler
    // returns, then ends the program as it would have.
    ::raise(signal);
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

constexpr std::string_view kMark = ".marbeloquint-";
constexpr std::size_t kTagLength = 6;

// The temporary's path for `path`: beside it, ".", its name, the mark, the
// process id and the tag; a name too long to take them is cut first, at the
// start of a UTF-8 character.
std::string TemporaryPath(const std::string& path, const std::string& tag) {
    const std::string suffix = std::string(kMark) + std::to_string(::getpid()) + "-" + tag;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t kept = path.size() - nameStart;
    if (1 + kept + suffix.size() > NAME_MAX) {
        kept = NAME_MAX - 1 - suffix.size();
        while (kept > 0 && (static_cast<unsigned char>(path[nameStart + kept]) & 0xC0) == 0x80) --kept;
    }
    return path.substr(0, nameStart) + "." + path.substr(nameStart, kept) + suffix;
}

std::string RandomTag(std::random_device& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tag(kTagLength, '0');
    for (char& letter : tag) letter = kLetters[random() % (sizeof kLetters - 1)];
    return tag;
}

bool StillRuns(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Whether the entry `name` of the open folder is a regular file of this user
// that nobody holds locked; it is left locked by us while `fd` stays open.
bool TakeOrphan(int folder, const char* name, int& fd) {
    fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& path, int& fd) {
    fd = -1;
    RemoveStaleTemporaries(FolderOf(path));
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = TemporaryPath(path, RandomTag(random));
        struct stat taken {};
        if (::lstat(name_.c_str(), &taken) == 0) continue;
        // Armed before the file exists: a signal that comes as it is created
        // (delivered on the way back from open) finds it to remove. One that
        // comes sooner removes a name not there yet.
        slot_ = Arm(name_);
        fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The lock lives on the open file, which the caller's descriptor
            // and ours share: it stays held when the caller closes its own.
            ::flock(fd, LOCK_EX | LOCK_NB);
            lock_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            return;
        }
        error_ = errno;
        Disarm(slot_);
        slot_ = -1;
        if (error_ != EEXIST) return;
    }
    error_ = EEXIST;  // no free name
}

TemporaryFile::~TemporaryFile() {
    if (!renamed_ && error_ == 0) ::unlink(name_.c_str());
    Disarm(slot_);
    if (lock_ >= 0) ::close(lock_);
}

int TemporaryFile::renameOver(const std::string& path) {
    if (::rename(name_.c_str(), path.c_str()) != 0) return errno;
    renamed_ = true;
    Disarm(slot_);
    slot_ = -1;
    ::close(lock_);
    lock_ = -1;
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    // A file system that cannot flush a folder (EINVAL) keeps the rename as
    // safely as it can anyway.
    const int error = ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
    ::close(folder);
    return error;
}

void RemoveTemporariesOnSignals(std::initializer_list<int> numbers) {
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int number : numbers) {
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(number, &action, nullptr);
    }
}

long TemporaryMaker(std::string_view name) {
    const std::size_t mark = name.rfind(kMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view rest = name.substr(mark + kMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash > 9 || dash == std::string_view::npos || rest.size() != dash + 1 + kTagLength) return 0;
    long pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash) return 0;
    for (const char letter : rest.substr(dash + 1))
        if (!((letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9'))) return 0;
    return pid;
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const long maker = TemporaryMaker(entry->d_name);
        if (maker <= 0 || StillRuns(maker)) continue;
        int fd = -1;
        if (TakeOrphan(::dirfd(dir), entry->d_name, fd)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
        if (fd >= 0) ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace mq
