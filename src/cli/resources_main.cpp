// mq-resources OUTDIR: writes every synthesised resource picture as a PNG
// file into OUTDIR, as the resource page shows it (resource_page.h), and
// reports how long building them took.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "imaging/codecs/picture_file.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_page.h"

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
            const mq::Bitmap shown = mq::resources::PagePicture(entry);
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
