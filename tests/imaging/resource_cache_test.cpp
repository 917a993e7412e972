// The resource pictures kept in the cache folder: read back as they were
// made, made again whenever the kept file is not sound or of another build,
// and made all the same where nothing can be kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_cache.h"
#include "imaging/resources/resource_pictures.h"
#include "support/temp_folder.h"

namespace mq::resources {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Makers that count how often a picture was made rather than read.
int strokesMade = 0;
// Counts each call, so a test can tell from `strokesMade` whether `ReadOrMake` made the stroke or
// read it back from the kept file. The returned picture is `MakePencilStroke()` itself, so a
// picture that was made and one that was read compare equal to the same reference.
Bitmap CountedStroke() {
    ++strokesMade;
    return MakePencilStroke();
}
int brushesMade = 0;
// The brush counterpart of `CountedStroke`. It makes the small simulated brush, so `ReadOrMake` is
// also driven through a `BrushBitmap` maker, not only a `Bitmap` one.
BrushBitmap CountedBrush() {
    ++brushesMade;
    return MakeSimulatedBrush(SimulatedBrush::Small);
}

// Every test gets a fresh temporary folder, and `SetUp` zeroes both counters. `strokeFile` gives
// the kept file of "pencil.stroke", which is the resource name with ".mqpicture" appended.
class ResourceCache : public testing::Test {
protected:
    void SetUp() override { strokesMade = brushesMade = 0; }
    std::string strokeFile() const { return folder.file("pencil.stroke.mqpicture"); }
    TempFolder folder;
};

// The first call finds no file, so it makes the stroke and keeps it. The second call must read it,
// so the count stays at 1, and comparing it with a freshly made stroke shows the kept copy lost
// nothing. The same is then done with a brush.
TEST_F(ResourceCache, KeptPicturesReadBackAsTheyWereMade) {
    const Bitmap first = ReadOrMake(folder.path(), "pencil.stroke", &CountedStroke);
    const Bitmap second = ReadOrMake(folder.path(), "pencil.stroke", &CountedStroke);
    EXPECT_EQ(strokesMade, 1);
    EXPECT_EQ(second, MakePencilStroke());
    EXPECT_EQ(first, second);

    const BrushBitmap brush = ReadOrMake(folder.path(), "brush.small", &CountedBrush);
    EXPECT_EQ(ReadOrMake(folder.path(), "brush.small", &CountedBrush), brush);
    EXPECT_EQ(brushesMade, 1);
    EXPECT_EQ(brush, MakeSimulatedBrush(SimulatedBrush::Small));
}

// A picture of several of the parts a kept file is read in, with rows of
// an odd length, reads back as it was made.
int sheetsMade = 0;
// At 701 pixels a row holds 2103 bytes, which is no multiple of four. The byte pattern varies
// along each row and from row to row, so a part read into the wrong place would show. The fixture
// does not reset `sheetsMade`, so the test zeroes it itself.
Bitmap CountedSheet() {
    ++sheetsMade;
    Bitmap sheet(701, 403);
    for (int y = 0; y < sheet.height(); ++y)
        for (int i = 0; i < 3 * sheet.width(); ++i) sheet.row(y)[i] = static_cast<std::uint8_t>(y * 7 + i * 13 + i / 5);
    return sheet;
}

TEST_F(ResourceCache, APictureOfManyReadPartsReadsBackAsItWasMade) {
    sheetsMade = 0;
    const Bitmap made = ReadOrMake(folder.path(), "brush.tips", &CountedSheet);
    EXPECT_EQ(ReadOrMake(folder.path(), "brush.tips", &CountedSheet), made);
    EXPECT_EQ(sheetsMade, 1);
    std::vector<std::uint8_t> bytes = ReadBytes(folder.file("brush.tips.mqpicture"));
    // Flipping one bit 500 bytes from the end alters a pixel near the bottom. The next read must
    // make the sheet again (count 2) and still give the original.
    bytes[bytes.size() - 500] ^= 1;  // a pixel of the last rows
    WriteBytes(folder.file("brush.tips.mqpicture"), bytes);
    EXPECT_EQ(ReadOrMake(folder.path(), "brush.tips", &CountedSheet), made);
    EXPECT_EQ(sheetsMade, 2);
}

TEST_F(ResourceCache, MissingFolderIsMadeOnFirstKeep) {
    // Two levels of this path do not exist yet. The first call must create them and keep the file,
    // because the second call reads it without making anything.
    const std::filesystem::path nested = folder.path() / "cache" / "marbeloquint";
    ReadOrMake(nested, "pencil.stroke", &CountedStroke);
    EXPECT_EQ(ReadOrMake(nested, "pencil.stroke", &CountedStroke), MakePencilStroke());
    EXPECT_EQ(strokesMade, 1);
}

// What may have happened to a kept file: each must make the picture again
// and replace the file with a sound one.
struct Damage {
    // The suffix of the test's name in `DamagedKeptFile`.
    const char* name;
    // Takes the kept file's bytes by value and returns the damaged bytes that are written back
    // over the file.
    std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> apply;
};

std::vector<std::uint8_t> FlipByte(std::vector<std::uint8_t> bytes, std::size_t at) {
    // XOR with 0x10 flips exactly one bit. `at` throws for an index past the end instead of
    // writing outside the buffer.
    bytes.at(at) ^= 0x10;
    return bytes;
}

// Raw damage covers the middle byte, the last byte and the first byte, a cut of 100 bytes, a cut
// to 10 bytes, 3 added bytes and an empty file. The last three entries are well-formed files that
// differ in other ways: one has a foreign stamp string, one holds a brush under the stroke's own
// stamp, and one holds another picture under another name's stamp.
const Damage kDamages[] = {
    {"PixelChanged", [](auto b) { return FlipByte(b, b.size() / 2); }},
    {"ChecksumChanged", [](auto b) { return FlipByte(b, b.size() - 1); }},
    {"MagicChanged", [](auto b) { return FlipByte(b, 0); }},
    {"CutShort", [](auto b) { return std::vector<std::uint8_t>(b.begin(), b.end() - 100); }},
    {"CutInTheHeader", [](auto b) { return std::vector<std::uint8_t>(b.begin(), b.begin() + 10); }},
    {"Grown", [](auto b) {
         // Extra trailing bytes must also be refused, not skipped over.
         b.insert(b.end(), {1, 2, 3});
         return b;
     }},
    {"Empty", [](auto) { return std::vector<std::uint8_t>{}; }},
    {"OtherVersion",
     [](auto) { return EncodeKeptPicture(MakePencilStroke(), "3.39 0123456789abcdef pencil.stroke"); }},
    {"OtherKind",
     [](auto) {
         // The stamp here is the right one, so only the kind of picture stored tells this file
         // apart.
         return EncodeKeptPicture(MakeSimulatedBrush(SimulatedBrush::Small),
                                  KeptPictureStamp("pencil.stroke"));
     }},
    {"OtherPicture",
     [](auto) { return EncodeKeptPicture(MakePencilStroke2(), KeptPictureStamp("pencil.stroke2")); }},
};

class DamagedKeptFile : public ResourceCache, public testing::WithParamInterface<Damage> {};

// The test makes and keeps the stroke, damages the file in place, then reads again. It expects a
// second making and the right picture. It also expects that the file on disk now decodes under the
// stroke's stamp, which proves it was rewritten.
TEST_P(DamagedKeptFile, IsMadeAgainAndReplaced) {
    ReadOrMake(folder.path(), "pencil.stroke", &CountedStroke);
    WriteBytes(strokeFile(), GetParam().apply(ReadBytes(strokeFile())));
    EXPECT_EQ(ReadOrMake(folder.path(), "pencil.stroke", &CountedStroke), MakePencilStroke());
    EXPECT_EQ(strokesMade, 2);
    EXPECT_EQ(DecodeKeptPicture<Bitmap>(ReadBytes(strokeFile()), KeptPictureStamp("pencil.stroke")),
              MakePencilStroke());
}

INSTANTIATE_TEST_SUITE_P(Resources, DamagedKeptFile, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptPictureFile, IsRefusedUnderAnotherStampAndTakenUnderItsOwn) {
    const BrushBitmap brush = MakeSimulatedBrush(SimulatedBrush::Small);
    // The stamp must match exactly. One changed character and a shorter prefix are both refused,
    // and so is decoding as the other picture type under the right stamp.
    const std::vector<std::uint8_t> bytes = EncodeKeptPicture(brush, "1.0 aaaa");
    EXPECT_EQ(DecodeKeptPicture<BrushBitmap>(bytes, "1.0 aaaa"), brush);
    EXPECT_EQ(DecodeKeptPicture<BrushBitmap>(bytes, "1.0 aaab"), std::nullopt);
    EXPECT_EQ(DecodeKeptPicture<BrushBitmap>(bytes, "1.0 aaa"), std::nullopt);
    EXPECT_EQ(DecodeKeptPicture<Bitmap>(bytes, "1.0 aaaa"), std::nullopt);
}

// The bytes past a row's pixels read back white, as a new picture's are.
TEST(KeptPictureFile, ReadsRowPaddingAsWhite) {
    // 9 pixels × 3 bytes give 27 bytes per row, and the stride rounds this up to 28. `fill(0)`
    // blackens the pixels, so byte 27 of each row is padding only.
    Bitmap black(9, 7);  // rows of 27 bytes, padded to 28
    black.fill(0);
    const std::optional<Bitmap> read = DecodeKeptPicture<Bitmap>(EncodeKeptPicture(black, "s"), "s");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->stride(), 28u);
    for (int y = 0; y < read->height(); ++y) EXPECT_EQ(read->row(y)[27], 255) << "row " << y;
}

TEST(KeptPictureFile, EveryCataloguePictureReadsBackAsItIs) {
    for (const ResourceEntry& entry : AllResources()) {
        // An entry with a `picture` maker is a `Bitmap`; otherwise it is a brush. Each is encoded
        // and decoded under the same stamp.
        if (entry.picture)
            EXPECT_EQ(DecodeKeptPicture<Bitmap>(EncodeKeptPicture(entry.picture(), "s"), "s"),
                      entry.picture())
                << entry.name;
        else
            EXPECT_EQ(DecodeKeptPicture<BrushBitmap>(EncodeKeptPicture(entry.brush(), "s"), "s"),
                      entry.brush())
                << entry.name;
    }
}

TEST_F(ResourceCache, FolderThatCannotBeWrittenStillGivesThePicture) {
    // A plain file stands where a folder must be created, so nothing can be kept. Each run makes
    // the stroke again (count equals the run number), and the temporary folder ends up holding
    // only that file.
    WriteBytes(folder.file("plain"), {1, 2, 3});
    const std::filesystem::path blocked = folder.path() / "plain" / "marbeloquint";
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(ReadOrMake(blocked, "pencil.stroke", &CountedStroke), MakePencilStroke());
        EXPECT_EQ(strokesMade, run);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"plain"});
}

TEST_F(ResourceCache, NoFolderKeepsNothing) {
    // An empty path keeps nothing, so both calls make the stroke.
    EXPECT_EQ(ReadOrMake({}, "pencil.stroke", &CountedStroke), MakePencilStroke());
    EXPECT_EQ(ReadOrMake({}, "pencil.stroke", &CountedStroke), MakePencilStroke());
    EXPECT_EQ(strokesMade, 2);
}

// Sets an environment variable for the test's length (unset for nullptr).
class EnvironmentValue {
public:
    // The old value is saved before it is overwritten; a null `value` unsets the variable.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Puts back the saved value, or unsets the variable if there was none. `name_` is not copied,
    // so the name must outlive the object; string literals do.
    ~EnvironmentValue() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    // A null `xdgCache` or `home` leaves that variable unset. `folder` is the expected result,
    // which is an empty path when neither variable gives a place.
    const char* name;
    const char* xdgCache;
    const char* home;
    const char* folder;
};

class CacheFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(CacheFolder, FollowsTheUsersCacheHome) {
    // The expected rule: a non-empty XDG_CACHE_HOME is used directly; otherwise, or when it is
    // empty, the folder goes under HOME/.cache; with neither set the result is empty.
    const EnvironmentValue cache("XDG_CACHE_HOME", GetParam().xdgCache);
    const EnvironmentValue home("HOME", GetParam().home);
    EXPECT_EQ(ResourceCacheFolder(), std::filesystem::path(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(Resources, CacheFolder,
                         testing::Values(FolderCase{"XdgCacheHome", "/c", "/h", "/c/marbeloquint"},
                                         FolderCase{"HomeAlone", nullptr, "/h", "/h/.cache/marbeloquint"},
                                         FolderCase{"EmptyXdgCacheHome", "", "/h", "/h/.cache/marbeloquint"},
                                         FolderCase{"Neither", nullptr, nullptr, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mq::resources
