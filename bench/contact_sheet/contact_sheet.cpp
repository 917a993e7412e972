// Lays pictures of one size out as a sheet, row by row on white with a gap
// around each, for the effects' page in docs/:
//   mq-contact-sheet OUT COLUMNS GAP PICTURE...
// OUT is written by its extension (a JPEG at quality 80); the same pictures
// always give the same bytes.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/codecs/picture_file.h"

namespace {

mq::Bitmap Sheet(const std::vector<mq::Bitmap>& tiles, int columns, int gap) {
    const int w = tiles.front().width();
    const int h = tiles.front().height();
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    mq::Bitmap sheet(gap + columns * (w + gap), gap + rows * (h + gap));
    mq::Canvas24 canvas(sheet);
    canvas.fillRect({0, 0, sheet.width(), sheet.height()}, {255, 255, 255});
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        if (tiles[i].width() != w || tiles[i].height() != h)
            throw std::runtime_error("picture " + std::to_string(i + 1) + " is not the size of the first");
        canvas.copyBlock(gap + (i % columns) * (w + gap), gap + (i / columns) * (h + gap), tiles[i], {0, 0, w, h});
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::atoi(argv[2]) < 1 || std::atoi(argv[3]) < 0) {
        std::cerr << "usage: mq-contact-sheet OUT COLUMNS GAP PICTURE...\n";
        return 2;
    }
    try {
        std::vector<mq::Bitmap> tiles;
        for (int i = 4; i < argc; ++i) tiles.push_back(mq::ReadPictureFile(argv[i]));
        mq::PictureWriteOptions options;
        options.jpegQuality = 80;  // a page of thumbnails needs no more
        mq::WritePictureFile(argv[1], Sheet(tiles, std::atoi(argv[2]), std::atoi(argv[3])), options);
    } catch (const std::exception& e) {
        std::cerr << "mq-contact-sheet: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
