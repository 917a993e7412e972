/*
 * Reads and sets the pixel density in a JPEG's JFIF header. Reading searches the first
 * kJfifHeadBytes for the JFIF identifier anywhere and turns its density into dots per inch,
 * falling back to kDefaultDpi. Writing changes a file only when its first segment is a JFIF APP0,
 * and it overwrites the units and both densities in place. File owns the descriptor and throws
 * PictureError with the file name and the errno text.
 */
#include "imaging/codecs/jpeg_density.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "imaging/codecs/picture_file.h"

namespace mq {

namespace {

// The trailing zero is part of the match, so a longer identifier that merely starts with these
// letters is not taken for JFIF.
constexpr std::array<std::uint8_t, 5> kJfifIdentifier{'J', 'F', 'I', 'F', 0};
// Offsets from the identifier.
constexpr std::size_t kUnitsOffset = 7;
// This is one past the last Y density byte, so it is the number of bytes a found identifier needs
// from its start.
constexpr std::size_t kDensityEnd = 12;  // X density at 8..9, Y at 10..11
constexpr std::uint8_t kDotsPerInch = 1;
constexpr std::uint8_t kDotsPerCentimetre = 2;

int BigEndian16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }

// An open file descriptor, closed on every way out.
class File {
public:
    File(const std::string& name, int flags) : name_(name), fd_(::open(name.c_str(), flags | O_CLOEXEC)) {
        if (fd_ < 0) fail("cannot open");
    }
    // The constructor throws on a failed open, so this destructor only ever closes a valid
    // descriptor.
    ~File() { ::close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads up to kJfifHeadBytes from the start; fewer when the file is shorter.
    std::size_t readHead(std::array<std::uint8_t, kJfifHeadBytes>& head) {
        std::size_t got = 0;
        while (got < head.size()) {
            const ssize_t n = ::pread(fd_, head.data() + got, head.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("cannot read");
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

    void writeAt(std::size_t offset, std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            // A write of zero bytes counts as a failure, so the loop cannot spin forever.
            if (n <= 0) fail("cannot write");
            done += static_cast<std::size_t>(n);
        }
    }

private:
    [[noreturn]] void fail(const char* what) {
        throw PictureError(name_ + ": " + what + " (" + std::strerror(errno) + ")");
    }

    std::string name_;
    int fd_;
};

}  // namespace

int DpiFromJpegHead(std::span<const std::uint8_t> head) {
    head = head.first(std::min(head.size(), kJfifHeadBytes));
    const auto found = std::search(head.begin(), head.end(), kJfifIdentifier.begin(),
                                   kJfifIdentifier.end());
    const auto j = static_cast<std::size_t>(found - head.begin());
    // With the identifier at 6, the head needs at least 18 bytes for both densities.
    if (found == head.end() || j + kDensityEnd > head.size()) return kDefaultDpi;
    int x = BigEndian16(&head[j + kUnitsOffset + 1]);
    // Centimetres become inches rounded to the nearest whole number: 118 gives (29972 + 50) / 100
    // = 300.
    if (head[j + kUnitsOffset] == kDotsPerCentimetre) x = (x * 254 + 50) / 100;
    if (x < kMinDpi) return kDefaultDpi;
    return std::min(x, kMaxDpi);
}

std::optional<std::size_t> JfifUnitsOffset(std::span<const std::uint8_t> head) {
    // Start of image, APP0 marker, segment length, identifier.
    constexpr std::size_t kIdentifierAt = 6;
    constexpr int kShortestJfifSegment = 16;
    // The head must reach the Y density: 6 + 12 = 18 bytes.
    if (head.size() < kIdentifierAt + kDensityEnd) return std::nullopt;
    if (head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF || head[3] != 0xE0)
        return std::nullopt;
    if (BigEndian16(&head[4]) < kShortestJfifSegment) return std::nullopt;
    if (!std::equal(kJfifIdentifier.begin(), kJfifIdentifier.end(), head.begin() + kIdentifierAt))
        return std::nullopt;
    // This gives 13, the byte where units, X and Y are written.
    return kIdentifierAt + kUnitsOffset;
}

void ReadJpegDensity(const std::string& fileName, int& imageDpi) {
    // This is set before the open, so a throw leaves the default in place.
    imageDpi = kDefaultDpi;
    File file(fileName, O_RDONLY);
    std::array<std::uint8_t, kJfifHeadBytes> head{};
    const std::size_t got = file.readHead(head);
    imageDpi = DpiFromJpegHead(std::span(head).first(got));
}

bool WriteJpegDensity(const std::string& fileName, int dpi) {
    if (dpi < 1 || dpi > 0xFFFF)
        throw std::invalid_argument("JFIF density " + std::to_string(dpi) + " is not 1..65535");
    File file(fileName, O_RDWR);
    std::array<std::uint8_t, kJfifHeadBytes> head{};
    const std::size_t got = file.readHead(head);
    const std::optional<std::size_t> units = JfifUnitsOffset(std::span(head).first(got));
    // A head that is not JFIF at the start leaves the file untouched.
    if (!units) return false;
    const auto hi = static_cast<std::uint8_t>(dpi >> 8), lo = static_cast<std::uint8_t>(dpi & 0xFF);
    const std::array<std::uint8_t, 5> fields{kDotsPerInch, hi, lo, hi, lo};
    file.writeAt(*units, fields);
    return true;
}

}  // namespace mq
