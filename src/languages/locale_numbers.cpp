/*
 * Turns a QLocale into the program's language choice in two steps joined only by locale numbers.
 * LocaleNumber scans kLocales for the first row whose language matches the locale, and whose
 * territory and script match wherever the row names them. LanguageForLocaleNumber scans kLanguages
 * in order for the first list holding that number. A locale without a row gives 0, which no list
 * holds, so it ends as English.
 */
#include "languages/locale_numbers.h"

#include <initializer_list>

namespace mq {
namespace {

// One listed locale and its platform number. AnyTerritory in a row matches every territory. A row
// with no script keeps AnyScript and matches every script.
struct LocaleRow {
    int number;
    QLocale::Language language;
    QLocale::Territory territory;
    QLocale::Script script = QLocale::AnyScript;
};

using L = QLocale;

// Every locale number the language choice lists, with the locale it stands for.
const LocaleRow kLocales[] = {
    {1036, L::French, L::France}, {2060, L::French, L::Belgium}, {3084, L::French, L::Canada},
    {4108, L::French, L::Switzerland}, {5132, L::French, L::Luxembourg},
    {1031, L::German, L::Germany}, {3079, L::German, L::Austria},
    {5127, L::German, L::Liechtenstein}, {4103, L::German, L::Luxembourg},
    {2055, L::German, L::Switzerland},
    {1040, L::Italian, L::Italy}, {2064, L::Italian, L::Switzerland},
    {1029, L::Czech, L::CzechRepublic},
    {1045, L::Polish, L::Poland},
    {1043, L::Dutch, L::Netherlands}, {2067, L::Dutch, L::Belgium},
    {1035, L::Finnish, L::Finland},
    {1049, L::Russian, L::Russia}, {2073, L::Russian, L::Moldova},
    {1048, L::Romanian, L::Romania}, {2072, L::Romanian, L::Moldova},
    {1025, L::Arabic, L::SaudiArabia}, {5121, L::Arabic, L::Algeria},
    {15361, L::Arabic, L::Bahrain}, {3073, L::Arabic, L::Egypt}, {2049, L::Arabic, L::Iraq},
    {11265, L::Arabic, L::Jordan}, {13313, L::Arabic, L::Kuwait}, {12289, L::Arabic, L::Lebanon},
    {4097, L::Arabic, L::Libya}, {6145, L::Arabic, L::Morocco}, {8193, L::Arabic, L::Oman},
    {16385, L::Arabic, L::Qatar}, {10241, L::Arabic, L::Syria}, {7169, L::Arabic, L::Tunisia},
    {14337, L::Arabic, L::UnitedArabEmirates}, {9217, L::Arabic, L::Yemen},
    {3082, L::Spanish, L::Spain}, {11274, L::Spanish, L::Argentina},
    {16394, L::Spanish, L::Bolivia}, {13322, L::Spanish, L::Chile},
    {9226, L::Spanish, L::Colombia}, {5130, L::Spanish, L::CostaRica},
    {7178, L::Spanish, L::DominicanRepublic}, {12298, L::Spanish, L::Ecuador},
    {17418, L::Spanish, L::ElSalvador}, {4106, L::Spanish, L::Guatemala},
    {18442, L::Spanish, L::Honduras}, {22538, L::Spanish, L::LatinAmerica},
    {2058, L::Spanish, L::Mexico}, {19466, L::Spanish, L::Nicaragua},
    {6154, L::Spanish, L::Panama}, {15370, L::Spanish, L::Paraguay},
    {10250, L::Spanish, L::Peru}, {20490, L::Spanish, L::PuertoRico},
    {21514, L::Spanish, L::UnitedStates}, {14346, L::Spanish, L::Uruguay},
    {8202, L::Spanish, L::Venezuela},
    {1078, L::Afrikaans, L::SouthAfrica},
    {1053, L::Swedish, L::Sweden}, {2077, L::Swedish, L::Finland},
    {1032, L::Greek, L::Greece},
    {1062, L::Latvian, L::Latvia},
    {1038, L::Hungarian, L::Hungary},
    {1055, L::Turkish, L::Turkey},
    {2052, L::Chinese, L::China}, {1028, L::Chinese, L::Taiwan},
    {2074, L::Serbian, L::AnyTerritory, L::LatinScript},
    {3098, L::Serbian, L::AnyTerritory, L::CyrillicScript},
    {1046, L::Portuguese, L::Brazil}, {2070, L::Portuguese, L::Portugal},
    {1041, L::Japanese, L::Japan},
    {1042, L::Korean, L::SouthKorea},
};

// A stored language name with every locale number that chooses it.
struct LanguageRow {
    const char* name;
    std::initializer_list<int> numbers;
};

// The languages in the order their lists are compared; English is the rest.
const LanguageRow kLanguages[] = {
    {"French", {1036, 2060, 3084, 4108, 5132}},
    {"German", {1031, 3079, 5127, 4103, 2055}},
    {"Italian", {1040, 2064}},
    {"Czech", {1029}},
    {"Polish", {1045}},
    {"Dutch", {1043, 2067}},
    {"Finnish", {1035}},
    {"Russian", {1049, 2073}},
    {"Romanian", {1048, 2072}},
    {"Arab", {1025, 5121, 15361, 3073, 2049, 11265, 13313, 12289, 4097, 6145, 8193, 16385,
              10241, 7169, 14337, 9217}},
    {"Spanish", {3082, 1034, 11274, 16394, 13322, 9226, 5130, 7178, 12298, 17418, 4106, 18442,
                 22538, 2058, 19466, 6154, 15370, 10250, 20490, 21514, 14346, 8202}},
    {"Afrikaans", {1078}},
    {"Swedish", {1053, 2077}},
    {"Greek", {1032}},
    {"Latvian", {1062}},
    {"Hungarian", {1038}},
    {"Turkish", {1055}},
    {"Chinese", {2052, 1028}},
    {"Serbian", {2074, 3098}},
    {"Portuguese", {1046, 2070}},
    {"Japanese", {1041}},
    {"Hangul", {1042}},
};

}  // namespace

// Rows are tried in table order and the first match wins. For example, French in France gives
// 1036, while French in a territory with no row gives 0.
int LocaleNumber(const QLocale& locale) {
    for (const LocaleRow& row : kLocales) {
        if (row.language != locale.language()) continue;
        // Only the Serbian rows leave the territory open, so Serbian matches in any country.
        if (row.territory != L::AnyTerritory && row.territory != locale.territory()) continue;
        // The script decides between the two Serbian rows. Latin script gives 2074 and Cyrillic
        // gives 3098; Serbian in any other script matches neither and gives 0.
        if (row.script != L::AnyScript && row.script != locale.script()) continue;
        return row.number;
    }
    return 0;
}

// For example, 2060 gives "French", 1042 gives "Hangul", and 0 or any unlisted number falls
// through to "English".
QString LanguageForLocaleNumber(int localeNumber) {
    for (const LanguageRow& row : kLanguages) {
        for (int number : row.numbers) {
            if (number == localeNumber) return QString::fromLatin1(row.name);
        }
    }
    return QStringLiteral("English");
}

}  // namespace mq
