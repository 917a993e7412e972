// Writes the benchmark photograph: mq-photo OUT [WIDTH HEIGHT]
#include <cstdlib>
#include <exception>
#include <iostream>

#include "imaging/codecs/picture_file.h"
#include "synthetic_photo.h"

// Writes the benchmark photograph to OUT, at 3000 x 2000 unless WIDTH and HEIGHT are both given.
// It returns 2 on a wrong argument count, and 1 when making or writing the picture throws.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: mq-photo OUT [WIDTH HEIGHT]\n";
        return 2;
    }
    try {
        const int w = argc == 4 ? std::atoi(argv[2]) : mq::bench::kPhotoWidth;
        const int h = argc == 4 ? std::atoi(argv[3]) : mq::bench::kPhotoHeight;
        mq::WritePictureFile(argv[1], mq::bench::MakeSyntheticPhoto(w, h));
    } catch (const std::exception& e) {
        std::cerr << "mq-photo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
