// Every registered operation on a small photograph, with the arguments of
// its row's example, the effect's default parameters, the soften and texture
// finish and a fixed seed, gives the picture whose hash is pinned here. A
// change of pixels shows as a changed hash: re-pin it in the commit that
// means to change them. A new operation joins by being registered and pinned.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "cli/op_registry.h"
#include "support/op_runs.h"
#include "support/picture_hash.h"
#include "support/small_photo.h"

namespace mq::cli {
namespace {

using test::PictureHash;

// Expected PictureHash of each registered row's result, keyed by the row's name, including the
// "effect:N" and "preview:N" rows. Equal values mean two runs gave the same picture: Rotate90Copy
// and Rotate90InPlace share one, as do effect:1 and PaintSobelSketch. The map is built from an
// initializer list, so a key written twice keeps only its first hash, and the later line has no
// effect.
const std::map<std::string, std::uint64_t> kPins = {
    {"InvertColours", 4441793280980688378ull},
    {"ChangeSaturation", 11651642317576477195ull},
    {"ChangeContrast", 17819596047462376803ull},
    {"ChangeBrightness", 6934708577513027450ull},
    {"EnhanceColours", 8732598093193228082ull},
    {"ComputeMeanColour", 7895541382891749925ull},
    {"SoftenImage", 8029473057311424165ull},
    {"Blur3x3", 17952756889951886761ull},
    {"Sharpen3x3", 12645458189160672930ull},
    {"EnhanceLocalContrast", 8933327162012789452ull},
    {"SelectiveSmooth", 13114934481918666966ull},
    {"TileContrast", 9369930795972143371ull},
    {"HistogramMedianFilter", 13157186476731628947ull},
    {"MedianFilter", 8830054739344064580ull},
    {"EqualizeHistogram", 16399149444736367779ull},
    {"SharpenImage", 3818980036111201938ull},
    {"ModifySource", 161223050242139122ull},
    {"CropBitmap", 14581485225582650895ull},
    {"ResampleBilinear", 2269469662551262973ull},
    {"SmoothResize", 16099377033533670411ull},
    {"RotateBitmap", 17325293204773450082ull},
    {"RotateBitmapWithPreviewBar", 622876622317102676ull},
    {"Rotate90Copy", 9367988699910775220ull},
    {"Rotate90InPlace", 9367988699910775220ull},
    {"GetImageListTile", 18103611239989459855ull},
    {"DrawEdgeStrokes", 5877194898214134651ull},
    {"PaintSobelSketch", 4787978799644777627ull},
    {"PaintColourSobel", 12882246728839757146ull},
    {"PaintPencilSketch", 16923084688685201375ull},
    {"PaintPenAndInk", 12733374919100210846ull},
    {"FlattenColoursWithInk", 2088921290091817761ull},
    {"ApplySoftenAndTexture", 3827951197387394910ull},
    {"ApplyPaperTexture", 10626810590349134224ull},
    {"ExtractInkLines", 11823246160211913100ull},
    {"DespeckleInk", 8500671315484371930ull},
    {"ShadeWithPencilTextures", 14879266596838853216ull},
    {"DrawHatchedPencilSketch", 16559625638960451428ull},
    {"PaintHalfToneLines", 17742655973746296209ull},
    {"PaintNewPencilSketch", 17971085281171621462ull},
    {"PaintMatchedBrushStrokes", 2466357173290806273ull},
    {"ExpressivePainting", 13559408697971813450ull},
    {"PaintRandomStrokes", 4248241538526171072ull},
    {"PaintPencilStrokes", 13920977422289190753ull},
    {"PaintWatercolour", 3506712008453438850ull},
    {"PaintSimulatedBrushStrokes", 16053812947234389461ull},
    {"BilateralBlockSmooth", 13504212558765428970ull},
    {"PaintBrush3DStrokes", 13169827445836094440ull},
    {"PaintTexturedRegions", 13854590908825213620ull},
    {"PaintCartoon", 11773313689195046817ull},
    {"PaintColouredSquares", 1272388465722204070ull},
    {"PaintColouredCircles", 15928669174244891933ull},
    {"PaintRandomPolygons", 12424810786448582270ull},
    {"PaintShadedTriangles", 3694228243603063251ull},
    {"PaintColourBlobs", 13401192164026392214ull},
    {"PaintAbstractShapes", 3637293018507948902ull},
    {"effect:0", 13170310508933804930ull},
    {"effect:1", 4787978799644777627ull},
    {"effect:2", 12882246728839757146ull},
    {"effect:3", 12733374919100210846ull},
    {"effect:4", 10894637546732553704ull},
    {"effect:5", 12661908924990071382ull},
    {"effect:6", 12199351457582395101ull},
    {"effect:7", 12824371756050856872ull},
    {"effect:8", 14126585421843601842ull},
    {"effect:9", 10608813114334744161ull},
    {"effect:10", 1085283010987684440ull},
    {"effect:11", 15031316740052038815ull},
    {"effect:14", 3827951197387394910ull},
    {"effect:15", 15199845623449999274ull},
    {"effect:16", 11658840367236060043ull},
    {"effect:17", 8631119223254790159ull},
    {"effect:20", 10921627833147273062ull},
    {"effect:21", 13662572345293634753ull},
    {"effect:22", 15419139641733505562ull},
    {"effect:23", 5874585580205272835ull},
    {"effect:24", 16559625638960451428ull},
    {"effect:25", 11064105391022450111ull},
    {"effect:26", 11164197179708837ull},
    {"effect:27", 2597569693380747818ull},
    {"effect:28", 16066723628295266857ull},
    {"effect:29", 12417948772272855207ull},
    {"VivifyImage", 16411424713584008647ull},
    {"PaintColourInk", 16472906800269265666ull},
    {"PaintSepia", 17337859428988336905ull},
    {"AddVignette", 149987420924889950ull},
    {"effect:12", 17528381351162411210ull},
    {"effect:13", 12756398584287331788ull},
    {"effect:18", 16472906800269265666ull},
    {"effect:19", 6848732339652877303ull},
    {"preview:0", 5456067205531027842ull},
    {"preview:1", 17745320144256491779ull},
    {"preview:2", 8537612775717576621ull},
    {"preview:3", 10347855042589179937ull},
    {"preview:4", 3408076443639456258ull},
    {"preview:5", 14100112578662719055ull},
    {"preview:6", 12803956391272840457ull},
    {"preview:7", 18422824013304982788ull},
    {"preview:8", 16941129755179879194ull},
    {"preview:9", 4609081669856560456ull},
    {"preview:10", 17115524869177211737ull},
    {"preview:11", 12138025873531384977ull},
    {"preview:14", 16381803824706408805ull},
    {"preview:15", 1687824562467518766ull},
    {"preview:16", 15967394957624905361ull},
    {"preview:17", 1835497800630758797ull},
    {"preview:20", 2743217373408496938ull},
    {"preview:21", 4542973391128115859ull},
    {"preview:22", 671615689367919803ull},
    {"preview:23", 3001396698888758774ull},
    {"preview:24", 8045216999089184451ull},
    {"preview:25", 17117962218614226332ull},
    {"preview:26", 5401104817116544175ull},
    {"preview:27", 378014106988648896ull},
    {"preview:28", 16890340564241688471ull},
    {"preview:29", 2747527875782998698ull},
    {"preview:12", 1237858520466964487ull},
    {"preview:13", 3403481408607669935ull},
    {"preview:18", 3316073069994656643ull},
    {"preview:19", 17119135572610587883ull},
};

// The one finish every pinned run gets: soften on, texture 3 at strength 1. Changing any field
// here changes the input to every run, so every pin would then need to be redone.
const FinishOptions kFinish{.soften = true, .texture = true, .textureIndex = 3, .strength = 1};
// A fixed seed lets the random strokes and shapes repeat from run to run, so a hash can be pinned
// at all.
constexpr std::uint32_t kSeed = 11;

class PinnedResult : public testing::TestWithParam<std::string> {};

// Each instance builds its own registry, so rows added by one case cannot leak into another.
TEST_P(PinnedResult, OfEveryOperationOnASmallPhotograph) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const OpRow* op = registry.find(GetParam());
    ASSERT_NE(op, nullptr);
    // Stops before the run when the row's example does not give exactly one value per argument, so
    // a short or long example is not passed to the run.
    ASSERT_EQ(op->example.size(), op->args.size()) << "the row needs an example for its arguments";
    // No --params are passed here (std::nullopt), so effects run with their default parameters.
    const Bitmap result = test::RunRegisteredOp(op->name, test::SmallPhoto(), op->example, std::nullopt, kFinish, kSeed);
    const std::uint64_t hash = PictureHash(result);
    // The pin is looked up by the row's own name, which is the same string the parameter found it
    // by.
    const auto pin = kPins.find(op->name);
    // The failure message prints a ready map entry with the computed hash, so a new operation is
    // pinned by copying that line into kPins.
    ASSERT_NE(pin, kPins.end()) << "not pinned: {\"" << op->name << "\", " << hash << "ull},";
    // On a mismatch the message prints the new entry, so a change of pixels that is meant can be
    // pinned again by pasting it.
    EXPECT_EQ(hash, pin->second) << "{\"" << op->name << "\", " << hash << "ull},";
}

// One test instance per name that RegisteredOpNames gives. OpTestName turns each name into a test
// name, because gtest accepts only letters, digits and underscores there, and names such as
// "effect:0" contain a colon.
INSTANTIATE_TEST_SUITE_P(Registered, PinnedResult, testing::ValuesIn(test::RegisteredOpNames()),
                         [](const auto& info) { return test::OpTestName(info.param); });

// Covers the other direction from the parameterised test. A pin left in kPins after its row is
// gone is never looked up there, so it only fails here.
TEST(PinnedResult, EveryPinBelongsToARegisteredOperation) {
    OpRegistry registry;
    RegisterAllOps(registry);
    for (const auto& [name, hash] : kPins) EXPECT_NE(registry.find(name), nullptr) << name;
}

}  // namespace
}  // namespace mq::cli
