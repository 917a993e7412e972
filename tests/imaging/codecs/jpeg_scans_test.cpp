#include "imaging/codecs/jpeg_scans.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq {
namespace {

// Segments and scans laid out by hand: a comment, an application segment
// holding scan-like bytes, two scans with stuffed bytes, a restart marker and
// fill bytes, and after the end marker a scan that is not part of the picture.
TEST(FindJpegScans, CountsOnlyTheScansEntropyCodedBytes) {
    const std::vector<std::uint8_t> file = {
        0xFF, 0xD8,                                            // start of image
        0xFF, 0xFE, 0x00, 0x06, 0xFF, 0xDA, 0x01, 0x02,        // comment
        0xFF, 0xE1, 0x00, 0x04, 0xFF, 0x00,                    // application segment
        0xFF, 0xDA, 0x00, 0x0A, 0x02, 0x01, 0x00, 0x02, 0x11, 0x00, 0x3F, 0x00,  // scan of 1 and 2
        0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0x78,        // 5 bytes of data and a restart
        0xFF, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x03, 0x00, 0x01, 0x05, 0x00,  // fill byte, scan of 3
        0x9A, 0xBC,                                            // 2 bytes of data
        0xFF, 0xD9,                                            // end of image
        0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x11, 0x22};
    const std::vector<JpegScan> scans = FindJpegScans(file);
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(scans[0].components, (std::vector<int>{1, 2}));
    EXPECT_EQ(scans[0].dataBytes, 5u);
    EXPECT_EQ(scans[1].components, (std::vector<int>{3}));
    EXPECT_EQ(scans[1].dataBytes, 2u);
}

TEST(FindJpegScans, StopsAtASegmentLongerThanTheFile) {
    const std::vector<std::uint8_t> file = {0xFF, 0xD8, 0xFF, 0xFE, 0x40, 0x00, 1, 2, 3,
                                            0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 7};
    EXPECT_TRUE(FindJpegScans(file).empty());
}

}  // namespace
}  // namespace mq
