// mq-render: renders one routine or effect headless on a picture file. Its
// lines quote script lines and file names, so they are printed terminal-safe.
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/batch_command.h"
#include "cli/command_line.h"
#include "cli/run_op.h"
#include "cli/script_command.h"
#include "cli/terminal_text.h"
#include "imaging/codecs/temporary_file.h"
#include "imaging/work_aside.h"

int main(int argc, char** argv) {
    using namespace mq::cli;
    // Ended from outside during a save, it leaves no temporary behind.
    mq::RemoveTemporariesOnSignals({SIGTERM, SIGINT, SIGHUP});
    // A run stopped as memory ran out may leave a resource picture being made.
    const mq::LeftRunningFinishedAtQuit leftRunning;
    OpRegistry registry;
    RegisterAllOps(registry);
    try {
        const CommandLine cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (cl.help) {
            std::cout << HelpText(registry);
            return 0;
        }
        if (IsScriptCommand(cl)) {
            std::cout << TerminalText(RunScriptCommand(registry, cl)) << std::endl;
            return 0;
        }
        if (cl.outDir) return RunBatchCommand(registry, cl, std::cout, std::cerr).failed > 0 ? 1 : 0;
        std::cout << TerminalText(RunCommand(registry, cl)) << std::endl;
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "mq-render: " << TerminalText(e.what()) << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "mq-render: Sorry, not enough memory to proceed. Try decreasing the size of "
                     "the source image.\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "mq-render: " << TerminalText(e.what()) << "\n";
        return 1;
    }
}
