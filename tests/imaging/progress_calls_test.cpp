// The picture library reaches the host's progress methods (showProgress,
// pump, letEventsIn, stopRequested, refreshResult) only through EngineProgress: the
// rhythm, the end marker and the stop tests live in one place. A call
// anywhere else fails here, named by file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

// The host interface, the hosts that pass the calls on to another host, the
// progress object, and the progress display, whose stop test asks the
// display rather than the host; paths below src/imaging.
const std::set<std::string> kMayCallTheHost{"host.h",
                                            "busy_host.h",
                                            "headless_host.h",
                                            "previews/preview_host.h",
                                            "sketch/stop_shield.h",
                                            "ops/engine_progress.h",
                                            "ops/engine_progress.cpp",
                                            "ops/progress.h",
                                            "ops/progress.cpp"};

// Every call of the five methods in the .h and .cpp files under `root` but
// the `allowed` ones, as "path:line: text"; what follows // on a line is
// left out.
std::vector<std::string> HostProgressCalls(const fs::path& root, const std::set<std::string>& allowed) {
    static const std::regex kCall(R"(\b(showProgress|pump|letEventsIn|stopRequested|refreshResult)\s*\()");
    std::vector<std::string> calls;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string name = path.lexically_relative(root).generic_string();
        if (allowed.contains(name)) continue;
        std::ifstream file(path);
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, kCall)) calls.push_back(name + ":" + std::to_string(number) + ": " + line);
        }
    }
    std::sort(calls.begin(), calls.end());
    return calls;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const fs::path kImaging = fs::path(MQ_SOURCE_DIR) / "src" / "imaging";

TEST(ProgressCalls, NoEngineCallsTheHostsProgressMethodsOutsideTheProgressObject) {
    const std::vector<std::string> calls = HostProgressCalls(kImaging, kMayCallTheHost);
    EXPECT_TRUE(calls.empty()) << "engines must go through EngineProgress (ops/engine_progress.h):\n" << Lines(calls);
}

TEST(ProgressCalls, TheScanReadsTheLibraryItself) {
    // Without the allowed files the progress object's own calls of all five
    // are found: the scan reaches the sources, so an empty answer above
    // means something.
    const std::vector<std::string> calls = HostProgressCalls(kImaging, {});
    for (const std::string method : {"showProgress(", "pump(", "letEventsIn(", "stopRequested(", "refreshResult("}) {
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [&](const std::string& call) {
                                    return call.starts_with("ops/engine_progress.") &&
                                           call.find("host_." + method) != std::string::npos;
                                }))
            << method << "\n" << Lines(calls);
    }
}

TEST(ProgressCalls, FindsCallsOnAnyReceiverButNotInCommentsOrOtherNames) {
    test::TempFolder folder;
    fs::create_directory(folder.path() / "brush");
    std::ofstream(folder.file("brush/engine.cpp")) << "void Paint(RenderHost& host, Run& run) {\n"
                                                      "    host.pump();\n"
                                                      "    run.host->showProgress (1, 2, 1, 1);\n"
                                                      "    // host.refreshResult() only in a comment\n"
                                                      "    EngineProgress p(host, 1, 1, 9, {Beat::Pump()});\n"
                                                      "    p.pumpEvents();\n"
                                                      "    if (p.stopped() || h.stopRequested()) return;\n"
                                                      "}\n";
    std::ofstream(folder.file("brush/notes.txt")) << "host.pump();\n";
    std::ofstream(folder.file("allowed.h")) << "void pump() override { inner_.pump(); }\n";
    EXPECT_EQ(HostProgressCalls(folder.path(), {"allowed.h"}),
              (std::vector<std::string>{"brush/engine.cpp:2:     host.pump();",
                                        "brush/engine.cpp:3:     run.host->showProgress (1, 2, 1, 1);",
                                        "brush/engine.cpp:7:     if (p.stopped() || h.stopRequested()) return;"}));
}

}  // namespace
}  // namespace mq
