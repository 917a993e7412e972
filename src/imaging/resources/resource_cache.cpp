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

// A 64-bit hash of the bytes, eight at a time; any changed byte changes it
// but for chance.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        mix(word);
    }
    std::uint64_t last = 0;
    for (std::size_t k = 0; i + k < bytes.size(); ++k) last |= std::uint64_t{bytes[i + k]} << (8 * k);
    mix(last);
    return h;
}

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
    PutNumber(out, Checksum(out), kChecksumBytes);
    return out;
}

template <class Picture>
std::optional<Picture> DecodeKeptPicture(std::span<const std::uint8_t> bytes, std::string_view stamp) {
    if (bytes.size() < kChecksumBytes) return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kChecksumBytes);
    if (Fields(bytes.last(kChecksumBytes)).number(kChecksumBytes) != Checksum(body)) return std::nullopt;
    Fields fields(body);
    if (!HasText(fields.take(sizeof kMagic), std::string_view(kMagic, sizeof kMagic))) return std::nullopt;
    const std::optional<std::uint64_t> stampBytes = fields.number(4);
    if (!stampBytes || !HasText(fields.take(*stampBytes), stamp)) return std::nullopt;
    const auto perPixel = fields.number(4), width = fields.number(4), height = fields.number(4);
    if (perPixel != std::uint64_t{Picture::kBytesPerPixel} || !width || !height || *width < 1 ||
        *width > kMaxColumns || *height < 1 || *height > kMaxRows)
        return std::nullopt;
    const std::size_t rowBytes = *width * Picture::kBytesPerPixel;
    if (fields.left() != rowBytes * *height) return std::nullopt;
    Picture picture(static_cast<int>(*width), static_cast<int>(*height));
    for (int y = 0; y < picture.height(); ++y) std::memcpy(picture.row(y), fields.take(rowBytes)->data(), rowBytes);
    return picture;
}

template <class Picture>
Picture ReadOrMake(const std::filesystem::path& folder, std::string_view name, Picture (*make)()) {
    if (folder.empty()) return make();
    const std::string path = (folder / (std::string(name) + ".mqpicture")).string();
    const std::string stamp = KeptPictureStamp(name);
    try {
        if (std::optional<Picture> kept =
                DecodeKeptPicture<Picture>(ReadWholeFile(path, kMaxFileBytes), stamp))
            return std::move(*kept);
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
