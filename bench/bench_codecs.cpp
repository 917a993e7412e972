// Encoding and decoding the 6-megapixel photograph, in memory, as the save
// and open commands and the undo history's JPEG snapshots do.
#include "bench_support.h"
#include "imaging/codecs/picture_file.h"

namespace mq::bench {
namespace {

// The byte vector is made and freed inside the loop, so its allocation counts in each iteration's
// time.
void Encode(benchmark::State& state, PictureFormat format) {
    const Bitmap& photo = Photo();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = EncodePicture(photo, format);
        benchmark::DoNotOptimize(bytes.data());
    }
    CountMegapixels(state, photo);
}

void Decode(benchmark::State& state, PictureFormat format) {
    // The photograph is encoded once before the loop. Every iteration then decodes the same bytes,
    // so only decoding is timed.
    const std::vector<std::uint8_t> bytes = EncodePicture(Photo(), format);
    for (auto _ : state) {
        Bitmap bmp = DecodePicture(bytes, "photo");
        benchmark::DoNotOptimize(bmp.bits());
    }
    CountMegapixels(state, Photo());
}

// Each format gets one encode and one decode benchmark. These share the two helpers above and
// differ only in the PictureFormat passed.
void BM_EncodeJpeg(benchmark::State& state) { Encode(state, PictureFormat::Jpeg); }
void BM_DecodeJpeg(benchmark::State& state) { Decode(state, PictureFormat::Jpeg); }
void BM_EncodePng(benchmark::State& state) { Encode(state, PictureFormat::Png); }
void BM_DecodePng(benchmark::State& state) { Decode(state, PictureFormat::Png); }
void BM_EncodeBmp(benchmark::State& state) { Encode(state, PictureFormat::Bmp); }
void BM_DecodeBmp(benchmark::State& state) { Decode(state, PictureFormat::Bmp); }

BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
