// mq-render's operations with a picture made in code written to an input
// file, for tests that run operations on files.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/op_registry.h"
#include "cli/run_op.h"
#include "imaging/codecs/picture_file.h"
#include "support/temp_folder.h"

namespace mq::test {

class RenderFiles {
public:
    explicit RenderFiles(const Bitmap& source) {
        cli::RegisterAllOps(registry);
        WritePictureFile(in, source);
    }

    // Runs the command line argv followed by the two files; expects the
    // report line to name the operation and the source's size, and gives the
    // picture written.
    Bitmap render(std::vector<std::string> argv, const std::string& size) {
        argv.insert(argv.end(), {in, out});
        EXPECT_THAT(cli::RunCommand(registry, cli::ParseCommandLine(argv)),
                    ::testing::StartsWith(argv[0] + " " + size + " "));
        return ReadPictureFile(out);
    }

    // Runs the command line argv followed by the two files, for the errors.
    void run(std::vector<std::string> argv) {
        argv.insert(argv.end(), {in, out});
        cli::RunCommand(registry, cli::ParseCommandLine(argv));
    }

    cli::OpRegistry registry;
    TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.png");
};

}  // namespace mq::test
