/*
 * Tests how "description|patterns" filter strings become Qt file-dialog filters, one per pair,
 * with each pattern given in both lower and upper case. It also tests how a chosen filter maps
 * back to a 1-based index, matching with or without the added pattern list.
 */
#include "windows/file_dialogs.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(QtNameFilters, OfferEveryPatternInBothCases) {
    // An upper-case pattern list still gives lower- and upper-case forms, each lower one first.
    EXPECT_EQ(QtNameFilters(QStringLiteral(
                  "Image files (*.bmp, *.jpg, *.jpeg, *.png)|*.BMP;*.JPG;*.JPEG;*.PNG")),
              QStringList{QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg, *.png) "
                                         "(*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG)")});
    // A space after ';' and a trailing ';' must not add empty patterns.
    EXPECT_EQ(QtNameFilters(QStringLiteral("JPG Image files (*.jpg, *.jpeg)|*.jpg; *.jpeg|PNG Image "
                                           "files (*.png)|*.png;|BMP Image files (*.bmp)|*.bmp")),
              (QStringList{QStringLiteral("JPG Image files (*.jpg, *.jpeg) (*.jpg *.JPG *.jpeg *.JPEG)"),
                           QStringLiteral("PNG Image files (*.png) (*.png *.PNG)"),
                           QStringLiteral("BMP Image files (*.bmp) (*.bmp *.BMP)")}));
}

TEST(FilterIndexOf, FindsTheFilterWithOrWithoutItsPatterns) {
    const QStringList filters{QStringLiteral("JPG Image files (*.jpg, *.jpeg) (*.jpg *.JPG)"),
                              QStringLiteral("PNG Image files (*.png) (*.png *.PNG)"),
                              QStringLiteral("BMP Image files (*.bmp) (*.bmp *.BMP)")};
    // The index is 1-based and matches a description given without its pattern list.
    EXPECT_EQ(FilterIndexOf(filters, QStringLiteral("JPG Image files (*.jpg, *.jpeg)")), 1);
    EXPECT_EQ(FilterIndexOf(filters, QStringLiteral("PNG Image files (*.png)")), 2);
    EXPECT_EQ(FilterIndexOf(filters, filters[2]), 3);
    // An unknown filter gives 1, the first entry.
    EXPECT_EQ(FilterIndexOf(filters, QStringLiteral("something else")), 1);
}

}  // namespace
}  // namespace mq
