// mq-render writes a text through its text module: only a command with a
// text loads Qt.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "imaging/codecs/picture_file.h"
#include "support/mq_render_process.h"
#include "support/temp_folder.h"
#include "support/uniform_picture.h"

namespace mq::cli {
namespace {

struct Rendered {
    int exitCode = -1;
    std::string loaderLines;  // what the dynamic loader said of the libraries it loaded
};

// Runs mq-render as a child with LD_DEBUG=libs, waits for it, and returns its exit code with the
// text of err.txt, from which the loader's reports are read; each call reuses the same err.txt in
// the folder.
Rendered RenderAsProcess(std::vector<std::string> args, const test::TempFolder& folder) {
    const std::string err = folder.file("err.txt");
    const pid_t child = test::StartMqRender(std::move(args), err, {"LD_DEBUG=libs"});
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(err);
    // A child that did not exit normally, such as one killed by a signal, counts as exit code -1,
    // so the caller's check against 0 fails.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(bytes.begin(), bytes.end())};
}

TEST(TextModule, OnlyACommandWithATextLoadsQt) {
    test::TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.png");
    WritePictureFile(in, test::Uniform(40, 30, {30, 120, 60}));
    // Help, a preview and an effect, none with --text: each must exit 0 and load no library whose
    // name contains libQt6.
    const std::vector<std::vector<std::string>> plain{
        {"--help"}, {"preview:14", "--args", "0,0,100", in, out}, {"effect:1", in, out}};
    for (const std::vector<std::string>& args : plain) {
        const Rendered rendered = RenderAsProcess(args, folder);
        EXPECT_EQ(rendered.exitCode, 0) << args[0];
        EXPECT_EQ(rendered.loaderLines.find("libQt6"), std::string::npos) << args[0];
    }
    // Only this command, the one with --text, must show libQt6Gui among the loaded libraries.
    const Rendered texted = RenderAsProcess({"effect:14", "--text", "Hi", in, out}, folder);
    EXPECT_EQ(texted.exitCode, 0);
    EXPECT_NE(texted.loaderLines.find("libQt6Gui"), std::string::npos);
}

}  // namespace
}  // namespace mq::cli
