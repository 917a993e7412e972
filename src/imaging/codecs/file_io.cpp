#include "imaging/codecs/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "imaging/codecs/decode_checks.h"
#include "imaging/codecs/temporary_file.h"

namespace mq {

namespace {

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close can be reported.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowSystemError(const std::string& path, const std::string& what, int error) {
    ThrowPictureError(path, what + ": " + std::strerror(error));
}

// False with errno set when a write fails.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the temporary file the permissions of the file it replaces, its
// bytes, and takes it to disk. Returns 0, or the errno of the step that failed.
int FillAndClose(FileHandle& file, const std::string& path, std::span<const std::uint8_t> bytes) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(file.get(), existing.st_mode & 07777) != 0)
        return errno;
    if (!WriteAll(file.get(), bytes)) return errno;
    if (::fsync(file.get()) != 0) return errno;
    if (!file.close()) return errno;
    return 0;
}

// Reads into `bytes` until it is full or the file ends; the bytes read.
std::size_t ReadInto(int fd, const std::string& path, std::uint8_t* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowSystemError(path, "cannot read", errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

[[noreturn]] void ThrowTooLarge(const std::string& path, std::uint64_t maxBytes) {
    ThrowPictureError(path, "too large: more than " + std::to_string(maxBytes) + " bytes");
}

[[noreturn]] void ThrowNoMemory(const std::string& path, std::uint64_t size) {
    ThrowPictureError(path, "not enough memory to read its " + std::to_string(size) + " bytes");
}

// Appends `count` bytes to `bytes`, refusing the file by name when the memory
// for them is not there.
void Append(std::vector<std::uint8_t>& bytes, const std::uint8_t* from, std::size_t count,
            const std::string& path) {
    try {
        bytes.insert(bytes.end(), from, from + count);
    } catch (const std::bad_alloc&) {
        ThrowNoMemory(path, bytes.size() + count);
    }
}

// Reads the rest of a file measured at `size` bytes after `bytes`, the bytes
// already read.
void ReadRest(int fd, const std::string& path, std::uint64_t size, std::uint64_t maxBytes,
              std::vector<std::uint8_t>& bytes) {
    const std::size_t done = bytes.size();
    if (size > done) {
        try {
            bytes.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            ThrowNoMemory(path, size);
        }
        bytes.resize(done + ReadInto(fd, path, bytes.data() + done, bytes.size() - done));
        if (bytes.size() < size) return;  // it shrank
    }
    // It may have grown since it was measured: read on to its end.
    std::uint8_t more[4096];
    while (const std::size_t n = ReadInto(fd, path, more, sizeof more)) {
        if (bytes.size() + n > maxBytes) ThrowTooLarge(path, maxBytes);
        Append(bytes, more, n, path);
    }
}

// Opens a regular file without waiting: a FIFO or device is refused at once
// instead of blocking until someone writes to it. Gives its size.
FileHandle OpenRegularFile(const std::string& path, std::uint64_t& size) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) ThrowSystemError(path, "cannot open", errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) ThrowSystemError(path, "cannot read", errno);
    if (!S_ISREG(info.st_mode)) ThrowPictureError(path, "not a file");
    size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
    std::uint64_t size = 0;
    FileHandle file = OpenRegularFile(path, size);
    if (size > maxBytes) ThrowTooLarge(path, maxBytes);
    std::vector<std::uint8_t> bytes;
    ReadRest(file.get(), path, size, maxBytes, bytes);
    return bytes;
}

bool ReadFileInParts(const std::string& path, std::uint64_t maxBytes, std::size_t partBytes, const PartTaker& take) {
    std::uint64_t size = 0;
    FileHandle file = OpenRegularFile(path, size);
    if (size > maxBytes) ThrowTooLarge(path, maxBytes);
    std::vector<std::uint8_t> part(partBytes);
    std::uint64_t done = 0;
    while (const std::size_t n = ReadInto(file.get(), path, part.data(), part.size())) {
        done += n;
        if (done > maxBytes) ThrowTooLarge(path, maxBytes);
        if (!take(std::span<const std::uint8_t>(part.data(), n), size)) return false;
    }
    return true;
}

std::vector<std::uint8_t> ReadCheckedFile(const std::string& path, std::size_t headSize,
                                          const HeadCheck& check) {
    std::uint64_t size = 0;
    FileHandle file = OpenRegularFile(path, size);
    std::vector<std::uint8_t> bytes(headSize);
    bytes.resize(ReadInto(file.get(), path, bytes.data(), headSize));
    check(bytes);
    ReadRest(file.get(), path, size, std::numeric_limits<std::uint64_t>::max(), bytes);
    return bytes;
}

int TryReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    int fd = -1;
    TemporaryFile temporary(path, fd);
    if (fd < 0) return temporary.error();
    FileHandle file(fd);
    const int error = FillAndClose(file, path, bytes);
    return error != 0 ? error : temporary.renameOver(path);
}

void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (const int error = TryReplaceFile(path, bytes)) ThrowSystemError(path, "cannot save", error);
}

}  // namespace mq
