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

const std::string kEllipsis = "\xe2\x80\xa6";

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class ShortQuotes : public testing::TestWithParam<TextCase> {};

TEST_P(ShortQuotes, ShowAtMostEightyCharactersOfALine) { EXPECT_EQ(ShortQuote(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ShortQuotes,
    testing::Values(TextCase{"Empty", "", ""}, TextCase{"Short", "7 columns", "7 columns"},
                    TextCase{"EightyFit", std::string(80, 'a'), std::string(80, 'a')},
                    TextCase{"EightyOneCut", std::string(81, 'a'), std::string(80, 'a') + kEllipsis},
                    TextCase{"Megabyte", std::string(1 << 20, '7'), std::string(80, '7') + kEllipsis},
                    TextCase{"CarriageReturnsOnly", "[0]\r5" + std::string(200, '\r'),
                             "[0]\\x0d5" + Repeated("\\x0d", 18) + kEllipsis},
                    TextCase{"EscapesCountFour", std::string(78, 'a') + "\x1b[", std::string(78, 'a') + kEllipsis},
                    TextCase{"NulBytes", std::string(100, '\0') + "x", Repeated("\\x00", 20) + kEllipsis},
                    TextCase{"Utf8NotCut", std::string(79, 'a') + "\xc3\xa9\xc3\xa9",
                             std::string(79, 'a') + "\xc3\xa9" + kEllipsis}),
    test::CaseName());

// What mq-render, as a terminal runs it, prints refusing a script file of
// these bytes; it ends with exit status 2.
std::string ScriptRefusalPrinted(const std::string& scriptBytes) {
    test::TempFolder folder;
    const std::string script = folder.file("s.mbs"), in = folder.file("in.png"), err = folder.file("err.txt");
    std::ofstream(script, std::ios::binary) << scriptBytes;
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
    ScriptTable table = NewScriptTable("Action");
    table.rows[1] = {"Invert colors", "", "", "", "", "", "\x1b]0;owned\x07\x1b[2J"};
    const std::string shown = ScriptRefusalPrinted(WriteScriptText(table));
    EXPECT_NE(shown.find("\"\\x1b]0;owned\\x07\\x1b[2J\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line";
}

// A megabyte of a script whose lines end in CR alone is one line to the
// reader: refused as line 1, and mq-render prints a short stretch of it.
TEST(MqRenderOutput, QuotesAShortStretchOfAHugeRefusedLine) {
    std::string text = WriteScriptText(NewScriptTable("Action"));
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\r");
    while (text.size() < (1u << 20)) text += text;
    const std::string shown = ScriptRefusalPrinted(text);
    EXPECT_NE(shown.find("Line 1 of the script file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"7\\x0d50\\x0dAction\\x0d"), std::string::npos) << shown;
    EXPECT_LT(shown.size(), 400u) << shown;
}

// A NUL byte is quoted as \x00 and the message goes on past it.
TEST(MqRenderOutput, QuotesANulByteAndGoesOnPastIt) {
    ScriptTable table = NewScriptTable("Action");
    table.rows[1] = {"Invert colors", "", "", "", "", "", std::string("5\0x", 3)};
    const std::string shown = ScriptRefusalPrinted(WriteScriptText(table));
    EXPECT_NE(shown.find("the step code \"5\\x00x\" is not a whole number.\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace mq::cli
