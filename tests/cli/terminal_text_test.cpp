// What mq-render prints of outside text reaches the terminal without its
// control characters: a script line or a file name cannot clear the screen,
// set the window title or colour the text.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/script_file.h"
#include "cli/terminal_text.h"
#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/mq_render_process.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string shown;
};

class TerminalTexts : public testing::TestWithParam<TextCase> {};

TEST_P(TerminalTexts, EscapeEveryControlCharacter) { EXPECT_EQ(TerminalText(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalTexts,
    testing::Values(TextCase{"Plain", "Line 3: \"7 x\" C:\\path", "Line 3: \"7 x\" C:\\path"},
                    TextCase{"ColourAndClear", "\x1b[31mred\x1b[2J", "\\x1b[31mred\\x1b[2J"},
                    TextCase{"WindowTitle", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
                    TextCase{"LineBreaksAndTab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
                    TextCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                    TextCase{"Utf8Kept", "Grüße, 写真 🖼", "Grüße, 写真 🖼"},
                    TextCase{"C1ControlInUtf8", "a\xc2\x9b" "31m", "a\\xc2\\x9b31m"},
                    TextCase{"LoneC1Byte", "a\x9b" "31m", "a\\x9b31m"},
                    TextCase{"OverlongEscape", "\xc0\x9b", "\\xc0\\x9b"},
                    TextCase{"CutCharacter", "ab\xe5\x86", "ab\\xe5\\x86"},
                    TextCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"}),
    test::CaseName());

// What mq-render itself, as a terminal runs it, prints on refusing a script
// whose row 1 has `code` for its step code; it must exit with 2.
std::string ScriptRefusal(const std::string& code) {
    test::TempFolder folder;
    const std::string script = folder.file("s.mbs"), in = folder.file("in.png"), err = folder.file("err.txt");
    ScriptTable table = NewScriptTable("Action");
    table.rows[1] = {"Invert colors", "", "", "", "", "", code};
    std::ofstream(script, std::ios::binary) << WriteScriptText(table);
    WritePictureFile(in, test::PatternPicture(4, 3));

    const pid_t child = test::StartMqRender({"script:" + script, in, folder.file("out.png")}, err);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(err);
    return std::string(bytes.begin(), bytes.end());
}

// The refusal of a script line holding escape sequences quotes the line with
// them escaped.
TEST(MqRenderOutput, QuotesARefusedScriptLineWithItsEscapesEscaped) {
    const std::string shown = ScriptRefusal("\x1b]0;owned\x07\x1b[2J");
    EXPECT_NE(shown.find("\"\\x1b]0;owned\\x07\\x1b[2J\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line";
}

// A NUL byte is quoted as \x00 and the message goes on past it.
TEST(MqRenderOutput, QuotesANulByteAndGoesOnPastIt) {
    const std::string shown = ScriptRefusal(std::string("5\0x", 3));
    EXPECT_NE(shown.find("the step code \"5\\x00x\" is not a whole number.\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace mq::cli
