// Small pictures written as text, one character a pixel, for tables of cases.
//
// '.' is white, '#' is black, and every other letter or digit is a colour of
// its own (its red byte is the character's code), so a picture that was
// moved, turned or copied reads back as the same letters in new places.
#pragma once

#include <string>
#include <vector>

#include "imaging/picture.h"

namespace mq::test {

using Art = std::vector<std::string>;

inline Rgb Ink(char c) {
    if (c == '.') return {255, 255, 255};
    if (c == '#') return {0, 0, 0};
    const auto u = static_cast<unsigned char>(c);
    return {u, static_cast<std::uint8_t>(3 * u), static_cast<std::uint8_t>(255 - u)};
}

// The picture the rows describe (all rows of one length).
inline Bitmap FromArt(const Art& art) {
    Bitmap bmp(art.empty() ? 0 : static_cast<int>(art[0].size()), static_cast<int>(art.size()));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) SetRgb(bmp, x, y, Ink(art[y][x]));
    return bmp;
}

// The picture as rows of characters; a colour no character stands for is '?'.
inline Art ToArt(const Bitmap& bmp) {
    static const std::string kInks =
        ".#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    Art art(bmp.height(), std::string(bmp.width(), '?'));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            for (char c : kInks)
                if (GetRgb(bmp, x, y) == Ink(c)) art[y][x] = c;
    return art;
}

}  // namespace mq::test
