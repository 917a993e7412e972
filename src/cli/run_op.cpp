/*
 * Runs one mq-render command in a fixed order. RunCommand finds the operation, checks its
 * arguments, the --result and --frame options and the output place, reads the input and any
 * --result picture, renders through RenderPicture, writes the text into the picture and saves it.
 * RenderPicture makes a fresh headless host, generator and caches for each call, so nothing
 * carries over between pictures, and it times only the operation's own call.
 */
#include "cli/run_op.h"

#include <chrono>
#include <new>
#include <optional>

#include "cli/output_place.h"
#include "cli/text_module.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/headless_host.h"
#include "imaging/run_context.h"

namespace mq::cli {

const OpRow& FindOp(const OpRegistry& registry, const CommandLine& cl) {
    const OpRow* op = registry.find(cl.op);
    if (!op) throw UsageError("unknown operation " + cl.op + " (see --help)");
    return *op;
}

Rendered RenderPicture(const OpRow& op, const CommandLine& cl, Bitmap source, const Bitmap* previous) {
    const EffectParameters params = CheckInputs(op, cl.args, cl.params);
    HeadlessHost host;
    // Seeded from --seed, or from 0 when it is absent, on every call.
    RandomGenerator random(cl.seed.value_or(0));
    EngineCaches caches;
    const RunContext run{host, random, caches};
    OpContext context{source, cl.args, params, cl.finish, run, previous, &cl.frame};
    const auto start = std::chrono::steady_clock::now();
    Rendered rendered{op.call(context)};
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The host's out-of-memory state is checked after the call and turned into std::bad_alloc, so
    // a partly drawn picture is never returned.
    if (host.outOfMemory()) throw std::bad_alloc();
    rendered.ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return rendered;
}

std::string RunCommand(const OpRegistry& registry, const CommandLine& cl) {
    const OpRow& op = FindOp(registry, cl);
    // Checking the arguments here, before any file is read, makes a bad argument fail at once;
    // RenderPicture checks them again to get the parameters.
    CheckInputs(op, cl.args, cl.params);
    // Only rows that start from a result accept --result or --frame.
    if (cl.result && !op.startsFromResult) throw UsageError("--result is for whole effects only (effect:N)");
    if (cl.frame.choice.addFrame && !op.startsFromResult) throw UsageError("--frame is for whole effects only (effect:N)");
    // The output name is checked before the input is read, so an unusable name fails before the
    // render.
    CheckOutputFile(cl.output);
    Bitmap source = ReadPictureFile(cl.input);
    const std::optional<Bitmap> previous =
        cl.result ? std::optional<Bitmap>(ReadPictureFile(*cl.result)) : std::nullopt;
    // `previous` points into the optional, which lives until this function returns, past the
    // render.
    Rendered rendered = RenderPicture(op, cl, std::move(source), previous ? &*previous : nullptr);
    WriteTextThroughModule(rendered.picture, cl.text);

    PictureWriteOptions options;
    options.jpegDpi = cl.dpi;
    WritePictureFile(cl.output, rendered.picture, options);

    return cl.op + " " + std::to_string(rendered.picture.width()) + "x" +
           std::to_string(rendered.picture.height()) + " " + std::to_string(rendered.ms);
}

}  // namespace mq::cli
