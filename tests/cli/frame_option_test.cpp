// mq-render's --frame: whole effects get the frame of the flags as the last
// step of a run adds it; bad values and frames of routines are refused.
#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "imaging/finish/triptych.h"
#include "support/gradient_picture.h"
#include "support/render_files.h"

namespace mq::cli {
namespace {

// Margin 10 widens 16x12 to 26x22 and shifts the picture by half of it: source pixel (7,5) lands
// at (12,10). Pixel (6,6), which would be source pixel (1,1), is fill, so the frame also covers
// the picture's outer pixels.
TEST(FrameOption, SolidFrameOfTheMarginInTheFillColour) {
    const Bitmap source = test::Gradient(16, 12, 3);
    test::RenderFiles files(source);
    const Bitmap framed = files.render({"effect:14", "--frame", "0", "--margin", "10", "--fill", "102030"}, "26x22");
    EXPECT_EQ(GetRgb(framed, 0, 0), (Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(GetRgb(framed, 6, 6), (Rgb{0x10, 0x20, 0x30}));  // the picture's outer rings
    EXPECT_EQ(GetRgb(framed, 12, 10), GetRgb(source, 7, 5));
}

// The expected picture is the unframed source with AddTriptych applied directly, so the margin and
// panel distance must reach it as given, with red from the hex fill.
TEST(FrameOption, TriptychTakesThePanelDistanceAndNoMarginPicture) {
    const Bitmap source = test::Gradient(18, 12, 3);
    test::RenderFiles files(source);
    Bitmap expected = source;
    AddTriptych(expected, 2, 3, {255, 0, 0});
    EXPECT_EQ(files.render({"effect:14", "--frame", "4", "--margin", "2", "--panel-distance", "3", "--fill", "FF0000"},
                           "25x14"),
              expected);
}

// A run is repeated with the same seed and must give the same picture. Style 3 also takes a
// coloured frame and three offsets. With margin 12 a 40-wide source gives 52; styles 2 and 3 grow
// past that, while style 5 stays at exactly 52.
TEST(FrameOption, PictureFramesAndBrushStrokesAreRepeatable) {
    test::RenderFiles files(test::Gradient(40, 30, 3));
    for (const char* style : {"2", "3", "5"}) {
        SCOPED_TRACE(style);
        std::vector<std::string> argv = {"effect:14", "--frame", style, "--margin", "12", "--seed", "4"};
        if (std::string(style) == "3") argv.insert(argv.end(), {"--coloured-frame", "5", "--offsets", "20,-20,0"});
        files.run(argv);
        const Bitmap first = ReadPictureFile(files.out);
        files.run(argv);
        EXPECT_EQ(ReadPictureFile(files.out), first);
        if (std::string(style) != "5") EXPECT_GT(first.width(), 52);
        else EXPECT_EQ(first.width(), 52);
    }
}

struct BadFrame {
    const char* name;
    std::vector<std::string> argv;
};

class BadFrameOptions : public testing::TestWithParam<BadFrame> {};

// Valid input and output names are appended, so only the frame options can cause the refusal.
TEST_P(BadFrameOptions, AreRefusedWithAMessage) {
    std::vector<std::string> argv = GetParam().argv;
    argv.insert(argv.end(), {"in.png", "out.png"});
    EXPECT_THROW(ParseCommandLine(argv), UsageError);
}

// Refused: a style above 5, a margin without a frame, a margin above 1000, offsets that are not
// three values up to 255, a fill that is not six hex digits, picture frame 13 and --frame with no
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFrameOptions,
    testing::Values(BadFrame{"style_6", {"effect:14", "--frame", "6"}},
                    BadFrame{"margin_without_frame", {"effect:14", "--margin", "10"}},
                    BadFrame{"margin_too_large", {"effect:14", "--frame", "0", "--margin", "1001"}},
                    BadFrame{"two_offsets", {"effect:14", "--frame", "3", "--offsets", "1,2"}},
                    BadFrame{"offset_beyond_255", {"effect:14", "--frame", "3", "--offsets", "1,2,256"}},
                    BadFrame{"fill_not_hex", {"effect:14", "--frame", "0", "--fill", "GG0000"}},
                    BadFrame{"fill_short", {"effect:14", "--frame", "0", "--fill", "FFF"}},
                    BadFrame{"picture_frame_13", {"effect:14", "--frame", "2", "--picture-frame", "13"}},
                    BadFrame{"no_value", {"effect:14", "--frame"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A routine such as SoftenImage refuses --frame, and the refusal comes back through files.run as a
// UsageError.
TEST(FrameOption, IsForWholeEffectsOnly) {
    test::RenderFiles files(test::Gradient(8, 8, 0));
    EXPECT_THROW(files.run({"SoftenImage", "--frame", "0"}), UsageError);
}

}  // namespace
}  // namespace mq::cli
