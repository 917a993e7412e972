#include "imaging/resources/resource_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "imaging/codecs/file_io.h"

namespace mq::resources {

namespace {

constexpr char kMagic[8] = {'M', 'Q', 'P', 'I', 'C', 'T', '0', '1'};
constexpr std::size_t kChecksumBytes = 8;
// The largest file a kept picture can need: the largest picture and a stamp.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{kMaxColumns} * kMaxRows * 4 + 4096;

// A 64-bit hash of a run of bytes taken in parts, eight at a time; any
// changed byte changes it but for chance.
class Checksum {
public:
    explicit Checksum(std::uint64_t total) : h_(0x9E3779B97F4A7C15ull ^ total) {}

    void add(std::span<const std::uint8_t> bytes) {
        std::size_t i = 0;
        while (pending_ > 0 && pending_ < 8 && i < bytes.size()) word_[pending_++] = bytes[i++];
        if (pending_ == 8) {
            mix(Word(word_));
            pending_ = 0;
        }
        for (; i + 8 <= bytes.size(); i += 8) mix(Word(bytes.data() + i));
        while (i < bytes.size()) word_[pending_++] = bytes[i++];
    }
    // The hash of the bytes added, the last fewer than eight as one word.
    std::uint64_t value() const {
        std::uint64_t last = 0;
        for (std::size_t k = 0; k < pending_; ++k) last |= std::uint64_t{word_[k]} << (8 * k);
        Checksum end = *this;
        end.mix(last);
        return end.h_;
    }

private:
    static std::uint64_t Word(const std::uint8_t* bytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        return word;
    }
    void mix(std::uint64_t word) {
        h_ = (h_ ^ word) * 0xFF51AFD7ED558CCDull;
        h_ ^= h_ >> 32;
    }

    std::uint64_t h_;
    std::uint8_t word_[8] = {};
    std::size_t pending_ = 0;
};

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// Reads the file's fields in order; every read past the end fails.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> number(int bytes) {
        if (left() < static_cast<std::size_t>(bytes)) return std::nullopt;
        std::uint64_t value = 0;
        for (int k = 0; k < bytes; ++k) value |= std::uint64_t{bytes_[at_++]} << (8 * k);
        return value;
    }
    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        if (left() < count) return std::nullopt;
        at_ += count;
        return bytes_.subspan(at_ - count, count);
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool HasText(std::optional<std::span<const std::uint8_t>> field, std::string_view text) {
    return field && std::equal(field->begin(), field->end(), text.begin(), text.end());
}

}  // namespace

std::filesystem::path ResourceCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::filesystem::path(cache) / "marbeloquint";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "marbeloquint";
    return {};
}

std::string KeptPictureStamp(std::string_view name) {
    return MQ_PROGRAM_VERSION " " MQ_SYNTHESIS_HASH " " + std::string(name);
}

template <class Picture>
std::vector<std::uint8_t> EncodeKeptPicture(const Picture& picture, std::string_view stamp) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * Picture::kBytesPerPixel;
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.reserve(sizeof kMagic + 16 + stamp.size() + rowBytes * picture.height() + kChecksumBytes);
    PutNumber(out, stamp.size(), 4);
    out.insert(out.end(), stamp.begin(), stamp.end());
    PutNumber(out, Picture::kBytesPerPixel, 4);
    PutNumber(out, static_cast<std::uint32_t>(picture.width()), 4);
    PutNumber(out, static_cast<std::uint32_t>(picture.height()), 4);
    for (int y = 0; y < picture.height(); ++y)
        out.insert(out.end(), picture.row(y), picture.row(y) + rowBytes);
    Checksum checksum(out.size());
    checksum.add(out);
    PutNumber(out, checksum.value(), kChecksumBytes);
    return out;
}

namespace {

// The file's header up to its rows: the magic, the stamp's length and
// bytes, bytes per pixel, width and height.
constexpr std::size_t kHeadBytes = sizeof kMagic + 4 + 12;
// The parts a kept file is read in, small enough to stay in the caches.
constexpr std::size_t kPartBytes = std::size_t{1} << 18;

// A kept file taken in parts as it is read: the header, then its rows
// straight into the picture, the checksum summed on the way.
template <class Picture>
class KeptFileReader {
public:
    explicit KeptFileReader(std::string_view stamp) : stamp_(stamp) {}

    // Takes the file's next bytes; false once they cannot be a sound file
    // of the stamp and of `fileBytes` bytes.
    bool take(std::span<const std::uint8_t> part, std::uint64_t fileBytes) {
        if (fileBytes < kChecksumBytes) return false;
        const std::uint64_t bodyBytes = fileBytes - kChecksumBytes;
        if (!checksum_) checksum_.emplace(bodyBytes);
        const std::uint64_t at = taken_;
        taken_ += part.size();
        if (taken_ > fileBytes) return false;
        const std::size_t inBody =
            at < bodyBytes ? static_cast<std::size_t>(std::min<std::uint64_t>(part.size(), bodyBytes - at)) : 0;
        const std::span<const std::uint8_t> body = part.first(inBody);
        stored_.insert(stored_.end(), part.begin() + static_cast<std::ptrdiff_t>(inBody), part.end());
        checksum_->add(body);
        return takeBody(body, bodyBytes);
    }

    // The picture, when the bytes taken were the whole of a sound file.
    std::optional<Picture> picture() && {
        if (!picture_ || row_ != picture_->height() || stored_.size() != kChecksumBytes ||
            Fields(stored_).number(kChecksumBytes) != checksum_->value())
            return std::nullopt;
        return std::move(picture_);
    }

private:
    bool takeBody(std::span<const std::uint8_t> body, std::uint64_t bodyBytes) {
        while (!body.empty()) {
            if (!picture_) {
                const std::size_t wanted = kHeadBytes + stamp_.size() - head_.size();
                const std::size_t n = std::min(wanted, body.size());
                head_.insert(head_.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n));
                body = body.subspan(n);
                if (n == wanted && !start(bodyBytes)) return false;
                continue;
            }
            if (row_ == picture_->height()) return false;
            const std::size_t n = std::min(rowBytes_ - column_, body.size());
            std::memcpy(picture_->row(row_) + column_, body.data(), n);
            body = body.subspan(n);
            column_ += n;
            if (column_ == rowBytes_) picture_->whitenPadding(row_++), column_ = 0;
        }
        return true;
    }

    // Checks the header and makes the picture its rows go into.
    bool start(std::uint64_t bodyBytes) {
        Fields fields(head_);
        if (!HasText(fields.take(sizeof kMagic), std::string_view(kMagic, sizeof kMagic))) return false;
        const std::optional<std::uint64_t> stampBytes = fields.number(4);
        if (!stampBytes || !HasText(fields.take(*stampBytes), stamp_)) return false;
        const auto perPixel = fields.number(4), width = fields.number(4), height = fields.number(4);
        if (perPixel != std::uint64_t{Picture::kBytesPerPixel} || !width || !height || *width < 1 ||
            *width > kMaxColumns || *height < 1 || *height > kMaxRows)
            return false;
        rowBytes_ = *width * Picture::kBytesPerPixel;
        if (bodyBytes != head_.size() + rowBytes_ * *height) return false;
        // Every pixel byte comes from the file; only the padding is whitened.
        picture_.emplace(Picture::Unwritten(static_cast<int>(*width), static_cast<int>(*height)));
        return true;
    }

    const std::string_view stamp_;
    std::optional<Checksum> checksum_;
    std::uint64_t taken_ = 0;
    std::vector<std::uint8_t> head_, stored_;  // the header; the checksum's bytes
    std::optional<Picture> picture_;
    std::size_t rowBytes_ = 0, column_ = 0;
    int row_ = 0;
};

}  // namespace

template <class Picture>
std::optional<Picture> DecodeKeptPicture(std::span<const std::uint8_t> bytes, std::string_view stamp) {
    KeptFileReader<Picture> reader(stamp);
    if (!reader.take(bytes, bytes.size())) return std::nullopt;
    return std::move(reader).picture();
}

template <class Picture>
Picture ReadOrMake(const std::filesystem::path& folder, std::string_view name, Picture (*make)()) {
    if (folder.empty()) return make();
    const std::string path = (folder / (std::string(name) + ".mqpicture")).string();
    const std::string stamp = KeptPictureStamp(name);
    try {
        KeptFileReader<Picture> reader(stamp);
        const auto take = [&reader](std::span<const std::uint8_t> part, std::uint64_t fileBytes) {
            return reader.take(part, fileBytes);
        };
        if (ReadFileInParts(path, kMaxFileBytes, kPartBytes, take))
            if (std::optional<Picture> kept = std::move(reader).picture()) return std::move(*kept);
    } catch (const std::exception&) {
        // Not there or not readable: made below.
    }
    Picture made = make();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    TryReplaceFile(path, EncodeKeptPicture(made, stamp));  // not kept when it fails
    return made;
}

template std::vector<std::uint8_t> EncodeKeptPicture(const Bitmap&, std::string_view);
template std::vector<std::uint8_t> EncodeKeptPicture(const BrushBitmap&, std::string_view);
template std::optional<Bitmap> DecodeKeptPicture(std::span<const std::uint8_t>, std::string_view);
template std::optional<BrushBitmap> DecodeKeptPicture(std::span<const std::uint8_t>, std::string_view);
template Bitmap ReadOrMake(const std::filesystem::path&, std::string_view, Bitmap (*)());
template BrushBitmap ReadOrMake(const std::filesystem::path&, std::string_view, BrushBitmap (*)());

}  // namespace mq::resources
