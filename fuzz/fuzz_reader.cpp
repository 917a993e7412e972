// A libFuzzer target for one picture reader, chosen when it is built:
// -DMQ_FUZZ_DECODER=mq::DecodeJpeg (or DecodePng, DecodeBmp). Every input
// must give a picture or a PictureError; anything else (a crash, a leak, a
// sanitizer report, another exception) is a finding. The program's own size
// limits apply: an input may declare the largest picture, and the reader
// must refuse it unless its bytes can hold it.
#include <cstddef>
#include <cstdint>

#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const mq::Bitmap bmp = MQ_FUZZ_DECODER({data, size}, "input", mq::PictureLimits{});
        if (bmp.empty()) __builtin_trap();  // readers never give an empty picture
    } catch (const mq::PictureError&) {
    }
    return 0;
}
