// Replays the inputs the fuzzers found (tests/corpus/<format>/) through the
// readers as the program uses them: each must give a picture or a
// PictureError; a crash, a sanitizer report or any other exception fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

using Decoder = std::function<Bitmap(std::span<const std::uint8_t>, const std::string&)>;

struct CorpusFile {
    std::string format;
    fs::path path;
};

std::vector<CorpusFile> CorpusFiles() {
    std::vector<CorpusFile> files;
    for (const char* format : {"bmp", "jpeg", "png"}) {
        const fs::path folder = fs::path(MQ_SOURCE_DIR) / "tests" / "corpus" / format;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back({format, entry.path()});
    }
    return files;
}

Decoder DecoderOf(const std::string& format) {
    if (format == "bmp") return [](auto bytes, const auto& name) { return DecodeBmp(bytes, name); };
    if (format == "jpeg") return [](auto bytes, const auto& name) { return DecodeJpeg(bytes, name); };
    return [](auto bytes, const auto& name) { return DecodePng(bytes, name); };
}

void ExpectPictureOrRefusal(const std::function<Bitmap()>& read) {
    try {
        EXPECT_FALSE(read().empty());
    } catch (const PictureError&) {
    }
}

// One test over the whole folder, so that a file added to the corpus runs
// without the test list being rebuilt.
TEST(CorpusReplay, EveryFileGivesAPictureOrAPictureError) {
    const std::vector<CorpusFile> files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "the corpus is missing";
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.path.string());
        const std::string path = file.path.string();
        const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
        // Straight to the format's reader, whatever the first bytes say.
        ExpectPictureOrRefusal([&] { return DecoderOf(file.format)(bytes, path); });
        // And as a file is opened, by content.
        ExpectPictureOrRefusal([&] { return ReadPictureFile(path); });
    }
}

}  // namespace
}  // namespace mq
