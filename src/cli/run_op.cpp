#include "cli/run_op.h"

#include <chrono>
#include <new>

#include "imaging/codecs/picture_file.h"
#include "imaging/headless_host.h"
#include "imaging/random.h"

namespace mq::cli {

std::string RunCommand(const OpRegistry& registry, const CommandLine& cl) {
    const OpSpec* op = registry.find(cl.op);
    if (!op) throw UsageError("unknown operation " + cl.op + " (see --help)");
    if (cl.args.size() != op->argNames.size())
        throw UsageError(cl.op + " takes " + std::to_string(op->argNames.size()) +
                         " --args values, " + std::to_string(cl.args.size()) + " given");

    Bitmap source = ReadPictureFile(cl.input);
    if (cl.seed) ProgramRandom().setSeed(*cl.seed);

    HeadlessHost host;
    RandomGenerator random(cl.seed.value_or(0));
    EngineCaches caches;
    const RunContext run{host, random, caches};
    OpContext context{source, cl.args, {}, false, cl.finish, run};
    if (cl.params) {
        context.params = *cl.params;
        context.paramsGiven = true;
    }
    const auto start = std::chrono::steady_clock::now();
    Bitmap result = op->run(context);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (host.outOfMemory()) throw std::bad_alloc();

    PictureWriteOptions options;
    options.jpegDpi = cl.dpi;
    WritePictureFile(cl.output, result, options);

    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return cl.op + " " + std::to_string(result.width()) + "x" + std::to_string(result.height()) +
           " " + std::to_string(ms);
}

}  // namespace mq::cli
