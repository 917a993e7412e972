/*
 * Checks the names offered when saving a result. SuggestedFileName joins the source's base name,
 * the long-names switch, the effect text and the five slider values. InProgressFileName puts the
 * run's percentage into the name. SaveFileName gives a name the extension of the chosen filter.
 */
#include "mainwindow/save_names.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

// These five values appear in this order at the end of every long name, as "_25_100_80_160_25".
const EffectParameters kSliders{25, 100, 80, 160, 25};

struct Suggestion {
    const char* name;
    const char* sourceName;
    bool longNames;
    const char* effect;
    int progress;  // -1: the save command, else the save-in-progress command at that percentage
    const char* expected;
};

class Suggestions : public ::testing::TestWithParam<Suggestion> {};

// A negative progress calls SuggestedFileName; any other value calls InProgressFileName with that
// percentage.
TEST_P(Suggestions, FollowTheSourceNameTheLongNamesAndTheProgress) {
    const Suggestion& c = GetParam();
    const QString source = QString::fromUtf8(c.sourceName);
    const QString suggested =
        c.progress < 0 ? SuggestedFileName(source, c.longNames, QString::fromUtf8(c.effect), kSliders)
                       : InProgressFileName(source, c.progress);
    EXPECT_EQ(suggested.toStdString(), c.expected);
}

// "St. Ives" loses its trailing "0_25", the last four characters, to ".jpg". The characters / : "
// ? each become "_". From "photo.jpeg" only the last four characters are cut, which leaves
// "photo.". The start name and an empty name both give the start name plus ".jpg". An unnamed
// in-progress save puts the percentage after the start name; a named one puts it before the base
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Suggestions,
    ::testing::Values(
        Suggestion{"NamedSource", "photo.png", false, "E", -1, "photo_Marbeloquint.jpg"},
        Suggestion{"LongNames", "photo.png", true, "E", -1,
                   "Marbeloquint_photo_E_25_100_80_160_25.jpg"},
        // A dot in the long name makes the last four characters give way to ".jpg".
        Suggestion{"LongNamesWithADotInTheEffect", "photo.png", true, "St. Ives", -1,
                   "Marbeloquint_photo_St. Ives_25_100_80_16.jpg"},
        Suggestion{"AnEffectNameNeverMakesAFolder", "photo.png", true, "Pen/ink: \"2\"?", -1,
                   "Marbeloquint_photo_Pen_ink_ _2___25_100_80_160_25.jpg"},
        Suggestion{"AFourLetterExtension", "photo.jpeg", false, "E", -1,
                   "photo._Marbeloquint.jpg"},
        // A name is never a pattern: its "%1" or "%2C" stays as it is.
        Suggestion{"LongNamesWithPercentSigns", "Paris%2C%202019.jpg", true, "E", -1,
                   "Marbeloquint_Paris%2C%202019_E_25_100_80_160_25.jpg"},
        Suggestion{"LongNamesWithAPlaceMarker", "a%1b.jpg", true, "E%3", -1,
                   "Marbeloquint_a%1b_E%3_25_100_80_160_25.jpg"},
        Suggestion{"InProgressWithAPlaceMarker", "a%1b.jpg", false, "E", 42, "Marbeloquint 42 a%1b.jpg"},
        Suggestion{"NonAsciiName", "Été à Zürich.bmp", false, "E", -1,
                   "Été à Zürich_Marbeloquint.jpg"},
        Suggestion{"StartName", "Marbeloquint image", false, "E", -1, "Marbeloquint image.jpg"},
        Suggestion{"StartNameWithLongNames", "Marbeloquint image", true, "E", -1,
                   "Marbeloquint image.jpg"},
        Suggestion{"EmptyName", "", true, "E", -1, "Marbeloquint image.jpg"},
        Suggestion{"InProgressNamed", "photo.png", false, "E", 42, "Marbeloquint 42 photo.jpg"},
        Suggestion{"InProgressUnnamed", "Marbeloquint image", true, "E", 42,
                   "Marbeloquint image 42.jpg"},
        Suggestion{"InProgressWithoutExtension", "holiday", false, "E", 7,
                   "Marbeloquint 7 holiday.jpg"}),
    test::CaseName());

struct Chosen {
    const char* name;
    const char* typed;
    int filter;
    const char* written;
};

class ChosenNames : public ::testing::TestWithParam<Chosen> {};

// The typed name and the filter index go in, and the name as it would be written comes back.
TEST_P(ChosenNames, GetTheExtensionOfTheirFilter) {
    EXPECT_EQ(SaveFileName(QString::fromUtf8(GetParam().typed), GetParam().filter).toStdString(),
              GetParam().written);
}

// JPEG keeps ".jpg" in either case but appends ".jpg" to ".jpeg" and ".png". PNG keeps ".PNG". BMP
// keeps any extension and adds ".bmp" only when there is none. A dot in a folder name is never
// read as an extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenNames,
    ::testing::Values(Chosen{"JpegKeepsJpg", "/p/picture.jpg", kSaveJpeg, "/p/picture.jpg"},
                      Chosen{"JpegKeepsUpperCaseJpg", "/p/picture.JPG", kSaveJpeg, "/p/picture.JPG"},
                      Chosen{"JpegAddsToJpeg", "/p/picture.jpeg", kSaveJpeg, "/p/picture.jpeg.jpg"},
                      Chosen{"JpegAddsToPng", "/p/picture.png", kSaveJpeg, "/p/picture.png.jpg"},
                      Chosen{"JpegWithoutExtension", "/p/picture", kSaveJpeg, "/p/picture.jpg"},
                      Chosen{"ADottedFolder", "/p/a.b/picture", kSaveJpeg, "/p/a.b/picture.jpg"},
                      Chosen{"PngKeepsPng", "/p/picture.PNG", kSavePng, "/p/picture.PNG"},
                      Chosen{"PngAddsToJpg", "/p/picture.jpg", kSavePng, "/p/picture.jpg.png"},
                      Chosen{"PngWithoutExtension", "/p/фото", kSavePng, "/p/фото.png"},
                      Chosen{"BmpKeepsAnyExtension", "/p/picture.jpg", kSaveBmp, "/p/picture.jpg"},
                      Chosen{"BmpWithoutExtension", "/p/picture", kSaveBmp, "/p/picture.bmp"}),
    test::CaseName());

}  // namespace
}  // namespace mq
