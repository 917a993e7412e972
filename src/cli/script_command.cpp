/*
 * Runs a script file on one picture without a window. RunScriptCommand checks the options and the
 * output file, reads and checks the script, and hands a HeadlessScript stage to ScriptRunner,
 * which calls the stage's methods step by step. The stage holds the source and result pictures,
 * one stored picture and every effect's parameter values. Effect steps render at once through the
 * registry's "effect:N" rows, and picture steps edit the source and result in place. The final
 * result is written only when the stage's end reports Finished.
 */
#include "cli/script_command.h"

#include <chrono>
#include <new>
#include <stdexcept>

#include "cli/op_registry.h"
#include "cli/output_place.h"
#include "cli/script_pictures.h"
#include "cli/script_runner.h"
#include "cli/terminal_text.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/engine_caches.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/quarter_turn.h"
#include "imaging/random.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {
namespace {

// The script's stage without a window: the two pictures, the stored one,
// every effect's values (its defaults until a step sets them) and the
// finishing options of the command line. Effects are drawn on the spot.
class HeadlessScript final : public ScriptStage {
public:
    // Source and result both start as the opened picture; one generator seeded here serves every
    // step, so each effect draws from where the previous one left it.
    HeadlessScript(const OpRegistry& registry, ScriptTable table, Bitmap picture, FinishOptions finish,
                   unsigned seed)
        : registry_(registry), table_(std::move(table)), source_(picture), result_(std::move(picture)),
          finish_(finish), random_(seed) {}

    int rowCount() const override { return table_.rowCount(); }
    std::vector<std::string> row(int i) const override { return table_.rows[i]; }
    // The copy of the source is kept for the restore-source step and for end; the texture flag is
    // cleared so that effect steps draw without the paper texture.
    void begin() override {
        sourceCopy_ = source_;
        texture_ = finish_.texture;  // only the end pass applies the texture
        finish_.texture = false;
    }
    // There is no window, so showing a row does nothing.
    void showRow(int) override {}
    ScriptPictures pictures() const override {
        return PicturesOf(source_, result_, stored_ ? &*stored_ : nullptr, &sourceCopy_);
    }
    void setUpEffect(const ScriptStep& step) override {
        effect_ = step.code;
        for (int k = 0; k < kScriptParamCount; ++k)
            if (step.params[k]) params_[effect_][k] = *step.params[k];
    }
    // Drawing finishes before returning and failures throw, so a step that returns has always
    // completed.
    std::optional<RunEnd> drawEffect() override {
        Draw(effect_);
        return RunEnd::Completed;
    }
    void runCommand(const ScriptStep& step) override;
    // Puts the texture flag back for the end pass and returns whether texture was asked for.
    bool restoreFinishing() override {
        finish_.texture = texture_;
        return texture_;
    }
    std::optional<RunEnd> drawFinishOnly() override {
        // The frame-only effect draws from source_, so the result is swapped in as its input; the
        // old source goes to result_, which Draw passes as the previous result and then replaces.
        std::swap(source_, result_);
        Draw(runs::kFrameOnlyEffect);
        return RunEnd::Completed;
    }
    void end(ScriptEnd how, const std::string& message) override {
        // The source is set back to the copy begin kept, whatever the steps did to it.
        source_ = sourceCopy_;
        how_ = how;
        message_ = message;
    }

    const Bitmap& result() const { return result_; }
    ScriptEnd how() const { return how_; }
    const std::string& message() const { return message_; }

private:
    void Draw(int effect);

    const OpRegistry& registry_;
    ScriptTable table_;
    Bitmap source_;
    Bitmap result_;
    Bitmap sourceCopy_;
    std::optional<Bitmap> stored_;
    FinishOptions finish_;
    bool texture_ = false;
    runs::ParamTable params_ = runs::DefaultParams();
    int effect_ = 0;
    RandomGenerator random_;
    EngineCaches caches_;
    ScriptEnd how_ = ScriptEnd::Failed;
    std::string message_;
};

void HeadlessScript::Draw(int effect) {
    // Each effect is drawn by its "effect:N" row; a number with no row throws std::runtime_error.
    const OpRow* op = registry_.find("effect:" + std::to_string(effect));
    if (!op) throw std::runtime_error("effect " + std::to_string(effect) + " cannot be drawn.");
    HeadlessHost host;
    // The host is new for each draw, but the generator and caches are the stage's, shared across
    // steps.
    const RunContext run{host, random_, caches_};
    const runs::ParamRow& p = params_[effect];
    Bitmap source = source_;  // an effect may change the picture it is given
    // The values come from params_, as setUpEffect last left them; result_ is handed over as the
    // previous result.
    OpContext context{source, {}, EffectParameters{p[0], p[1], p[2], p[3], p[4]}, finish_, run, &result_};
    context.memoryCounted = true;  // the runner has counted the step's pictures
    Bitmap drawn = op->call(context);
    // Out of memory throws before result_ is replaced, so a failed draw leaves the earlier result
    // in place.
    if (host.outOfMemory()) throw std::bad_alloc();
    result_ = std::move(drawn);
}

void HeadlessScript::runCommand(const ScriptStep& step) {
    // A missing size counts as 0; when ScriptResized gives no picture, the picture is left as it
    // is.
    const auto resize = [&step](Bitmap& picture) {
        if (auto resized = ScriptResized(picture, step.params[0].value_or(0), step.params[1].value_or(0)))
            picture = std::move(*resized);
    };
    switch (step.code) {
    case kResizeLeftCode: resize(source_); break;
    case kAutoContrastCode: ScriptAutoContrast(source_); break;
    case kRotateLeftCode:
    case kRotateRightCode: {
        // A quarter turn turns both pictures the same way: left by -90 degrees, right by 90.
        const int degrees = step.code == kRotateLeftCode ? -90 : 90;
        Rotate90InPlace(source_, degrees);
        Rotate90InPlace(result_, degrees);
        break;
    }
    case kStoreLeftCode: stored_ = source_; break;
    case kStoreRightCode: stored_ = result_; break;
    // Retrieving when nothing has been stored does nothing.
    case kRetrieveLeftCode: if (stored_) source_ = *stored_; break;
    case kRetrieveRightCode: if (stored_) result_ = *stored_; break;
    case kResizeRightCode: resize(result_); break;
    case kSwapCode: std::swap(source_, result_); break;
    case kRestoreSourceCode: source_ = sourceCopy_; break;
    // Inverting changes both pictures.
    case kInvertCode:
        InvertColours(source_);
        InvertColours(result_);
        break;
    // Any other code leaves both pictures unchanged.
    default: break;
    }
}

ScriptTable ReadScript(const std::string& path) {
    auto reading = ReadScriptFile(path);
    if (const auto* fault = std::get_if<ScriptFileFault>(&reading))
        throw UsageError(TerminalText(fault->line == 0 ? fault->message : path + ": " + fault->message));
    return std::get<ScriptTable>(std::move(reading));
}

}  // namespace

// rfind from position 0 tests only whether the operation starts with "script:".
bool IsScriptCommand(const CommandLine& cl) { return cl.op.rfind(kScriptPrefix, 0) == 0; }

std::string RunScriptCommand(const OpRegistry& registry, const CommandLine& cl,
                             const std::function<std::uint64_t()>& freeMemory) {
    // Positional arguments, --params, --result and --out-dir are refused.
    if (!cl.args.empty() || cl.params || cl.result || cl.outDir)
        throw UsageError("a script takes only --seed, --soften, --texture, --strength and --dpi");
    // The path is everything after the prefix: "script:a.mbs" gives "a.mbs".
    const std::string path = cl.op.substr(std::string(kScriptPrefix).size());
    CheckOutputFile(cl.output);
    ScriptTable table = ReadScript(path);
    // The seed is 0 when --seed is absent.
    HeadlessScript stage(registry, std::move(table), ReadPictureFile(cl.input), cl.finish, cl.seed.value_or(0));
    ScriptRunner runner(stage, freeMemory);
    const auto start = std::chrono::steady_clock::now();
    runner.Start();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Any end other than Finished throws the stage's message prefixed by the script's path.
    if (stage.how() != ScriptEnd::Finished) throw std::runtime_error(TerminalText(path + ": " + stage.message()));

    PictureWriteOptions options;
    options.jpegDpi = cl.dpi;
    WritePictureFile(cl.output, stage.result(), options);
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return cl.op + " " + std::to_string(stage.result().width()) + "x" + std::to_string(stage.result().height()) +
           " " + std::to_string(ms);
}

}  // namespace mq::cli
