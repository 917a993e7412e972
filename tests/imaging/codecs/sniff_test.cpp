/*
 * Checks how a picture's format is named from two sources: its first bytes, through
 * SniffPictureFormat, and its path's extension, through FormatFromExtension. Each table of cases
 * drives one parameterised test. For the bytes, an uppercase "BM", "GIF89a", "PNG" in bytes 1 to 3
 * whatever byte 0 holds, or FF D8 names a format. Heads too short for their signature, like three
 * PNG bytes, give Unknown. For paths, only the last extension of the final component counts, in
 * any case.
 */
#include <gtest/gtest.h>

#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"

namespace mq {
namespace {

// `head` is the start of a file, from zero bytes upward.
struct SniffCase {
    const char* name;
    std::vector<std::uint8_t> head;
    PictureFormat format;
};

class Sniffing : public ::testing::TestWithParam<SniffCase> {};

TEST_P(Sniffing, NamesTheFormatOfTheFirstBytes) {
    EXPECT_EQ(SniffPictureFormat(GetParam().head), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, Sniffing,
    ::testing::Values(
        SniffCase{"Bmp", {'B', 'M', 0x36, 0}, PictureFormat::Bmp},
        SniffCase{"BmpSignatureOnly", {'B', 'M'}, PictureFormat::Bmp},
        SniffCase{"Gif89", {'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::Gif},
        SniffCase{"Png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, PictureFormat::Png},
        SniffCase{"PngLetters", {0, 'P', 'N', 'G'}, PictureFormat::Png},
        SniffCase{"Jpeg", {0xFF, 0xD8, 0xFF, 0xE0}, PictureFormat::Jpeg},
        SniffCase{"JpegTwoBytes", {0xFF, 0xD8}, PictureFormat::Jpeg},
        SniffCase{"Empty", {}, PictureFormat::Unknown},
        SniffCase{"OneByte", {'B'}, PictureFormat::Unknown},
        SniffCase{"ShortPng", {0x89, 'P', 'N'}, PictureFormat::Unknown},
        SniffCase{"LowerCaseBm", {'b', 'm', 0, 0}, PictureFormat::Unknown},
        SniffCase{"JpegWrongSecondByte", {0xFF, 0xD9, 0xFF}, PictureFormat::Unknown},
        SniffCase{"Text", {'h', 'e', 'l', 'l', 'o'}, PictureFormat::Unknown}),
    test::CaseName());

struct ExtensionCase {
    const char* path;
    PictureFormat format;
};

class Extensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extensions, NameTheFormatInAnyCase) {
    EXPECT_EQ(FormatFromExtension(GetParam().path), GetParam().format) << GetParam().path;
}

// ".gif" names no format here even though its bytes sniff as GIF. An extension inside a folder
// name, or an empty one after the dot, gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Paths, Extensions,
    ::testing::Values(ExtensionCase{"a.jpg", PictureFormat::Jpeg},
                      ExtensionCase{"a.JPEG", PictureFormat::Jpeg},
                      ExtensionCase{"dir/a.Png", PictureFormat::Png},
                      ExtensionCase{"a.b.bmp", PictureFormat::Bmp},
                      ExtensionCase{"a.gif", PictureFormat::Unknown},
                      ExtensionCase{"a.jpg.txt", PictureFormat::Unknown},
                      ExtensionCase{"jpg", PictureFormat::Unknown},
                      ExtensionCase{"folder.png/picture", PictureFormat::Unknown},
                      ExtensionCase{"a.", PictureFormat::Unknown}));

}  // namespace
}  // namespace mq
