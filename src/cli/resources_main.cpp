// mq-resources OUTDIR: writes every synthesised resource picture as a PNG
// file into OUTDIR, for the resource page, and reports how long building
// them took. A brush with alpha is shown twice side by side: laid over a
// light chequerboard, and its alpha alone as grey.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "imaging/codecs/picture_file.h"
#include "imaging/resources/catalogue.h"

namespace {

mq::Bitmap ShowBrush(const mq::BrushBitmap& brush) {
    constexpr int kGap = 4, kSquare = 6;
    mq::Bitmap shown(2 * brush.width() + kGap, brush.height());
    for (int y = 0; y < brush.height(); ++y)
        for (int x = 0; x < brush.width(); ++x) {
            const std::uint8_t* p = brush.pixel(x, y);
            const int a = p[3], under = (x / kSquare + y / kSquare) % 2 ? 235 : 200;
            for (int c = 0; c < 3; ++c) {
                shown.pixel(x, y)[c] = static_cast<std::uint8_t>((p[c] * a + under * (255 - a)) / 255);
                shown.pixel(brush.width() + kGap + x, y)[c] = static_cast<std::uint8_t>(a);
            }
        }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mq-resources OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        double totalMs = 0;
        for (const mq::resources::ResourceEntry& entry : mq::resources::AllResources()) {
            const auto start = std::chrono::steady_clock::now();
            const mq::Bitmap shown = entry.picture ? entry.picture() : ShowBrush(entry.brush());
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            totalMs += ms;
            mq::WritePictureFile((folder / (std::string(entry.name) + ".png")).string(), shown);
            std::cout << entry.name << " " << shown.width() << "x" << shown.height() << " " << ms << " ms\n";
        }
        std::cout << "built " << mq::resources::AllResources().size() << " pictures in " << totalMs << " ms\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mq-resources: " << e.what() << "\n";
        return 1;
    }
}
