#include "imaging/codecs/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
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

// The temporary's path for `path`: beside it, its name and ".tmp" and the
// number; a name too long to take the suffix is cut first, at the start of a
// UTF-8 character.
std::string TemporaryPath(const std::string& path, unsigned number) {
    const std::string suffix = ".tmp" + std::to_string(number);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t kept = path.size() - nameStart;
    if (kept + suffix.size() > NAME_MAX) {
        kept = NAME_MAX - suffix.size();
        while (kept > 0 && (static_cast<unsigned char>(path[nameStart + kept]) & 0xC0) == 0x80) --kept;
    }
    return path.substr(0, nameStart + kept) + suffix;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& path, int& fd) {
    fd = -1;
    RemoveStaleTemporaries(FolderOf(path));
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = TemporaryPath(path, random() % 1000000);
        struct stat taken {};
        if (::lstat(name_.c_str(), &taken) == 0) continue;
        // Armed before the file exists: a signal that comes as it is created
        // (delivered on the way back from open) finds it to remove. One that
        // comes sooner removes a name not there yet.
        slot_ = Arm(name_);
        fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return;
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
}

int TemporaryFile::renameOver(const std::string& path) {
    if (::rename(name_.c_str(), path.c_str()) != 0) return errno;
    renamed_ = true;
    Disarm(slot_);
    slot_ = -1;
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

bool IsTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view digits = name.substr(mark + 4);
    return !digits.empty() && digits.size() <= 6 && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::time_t minuteAgo = std::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && info.st_mtime < minuteAgo)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace mq
