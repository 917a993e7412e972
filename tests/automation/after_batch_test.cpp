// What a batch conversion leaves behind: each file is converted as
// mq-render --out-dir converts it, and a script run or a Draw! right after
// the batch gives what it gives after a fresh start (what mq-render gives
// on the batch's last picture), with the status line naming that picture.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include "automation/batch_window.h"
#include "automation/script_window.h"
#include "cli/batch_command.h"
#include "cli/op_registry.h"
#include "cli/run_op.h"
#include "cli/script_command.h"
#include "cli/script_file.h"
#include "panel/settings_panel.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/main_window.h"
#include "support/codec_fixtures.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// Vivify photo and Cartoon 2 read the source's mean colour.
constexpr int kVivify = 12;
constexpr int kCartoon2 = 18;

class AfterABatch : public testing::Test, public test::ProgramFixture {
protected:
    AfterABatch() {
        cli::RegisterAllOps(registry);
        WritePictureFile(first, test::PatternPicture(60, 40));
        WritePictureFile(last, test::PatternPicture(64, 44));
        // The picture open before the batch, of another mean colour.
        Bitmap before(50, 30);
        before.fill(30);
        WritePictureFile(folder.file("before.png"), before);
        main().LoadImageFile(QString::fromStdString(folder.file("before.png")));
        panel().AddFrameBox->setChecked(false);
        panel().AddTextBox->setChecked(false);
    }

    SettingsPanel& panel() { return *forms().panel; }
    BatchWindow& batch() { return *forms().batch; }

    void Choose(int effect) {
        panel().SelectRow(runs::RowOfEffect(effect));
        panel().EffectListBoxClick();
    }
    // The batch of both files with `effect`, chosen in the panel it shows.
    void RunBatch(int effect, const std::function<void()>& whileChoosing = [] {}) {
        batch().show();
        batch().FilesDrop({QString::fromStdString(first), QString::fromStdString(last)});
        batch().OutputFolderEdit->setText(QString::fromStdString(out.path().string()) + "/");
        QTimer::singleShot(0, [this, effect, whileChoosing] {
            whileChoosing();
            Choose(effect);
            panel().DrawButtonClick();  // in batch mode it closes the panel
        });
        batch().Button5Click();
        loop.advance(5000);
        ASSERT_FALSE(batch().isVisible());
    }
    const Bitmap& result() { return main().ResultImage->Picture; }

    cli::OpRegistry registry;
    test::TempFolder folder, out, headless;
    const std::string first = folder.file("first.png"), last = folder.file("last.png");
};

TEST_F(AfterABatch, EachFileIsConvertedAsMqRenderConvertsItAndTheStatusLineNamesTheLast) {
    RunBatch(kVivify);
    std::ostringstream printed, errors;
    cli::RunBatchCommand(registry,
                         cli::ParseCommandLine({"effect:12", "--out-dir", headless.path().string(), first, last}),
                         printed, errors);
    for (const char* name : {"first_Marbeloquint.png", "last_Marbeloquint.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadPictureFile(out.file(name)), ReadPictureFile(headless.file(name)));
    }
    EXPECT_EQ(main().Label1->text(),
              QStringLiteral("%1 - 64x44 - %2 dpi").arg(QString::fromStdString(last)).arg(main().ImageDpi));
}

TEST_F(AfterABatch, AScriptGivesWhatMqRenderGivesOnTheLastPicture) {
    ScriptTable table = NewScriptTable("Action");
    table.rows[1] = {"Vivify", "", "", "", "", "", "12"};
    table.rows[2] = {"Swap left and right images", "", "", "", "", "", "110"};
    table.rows[3] = {"Cartoon 2", "", "", "", "", "", "18"};
    const std::string file = folder.file("s.mbs"), written = headless.file("script.png");
    std::ofstream(file, std::ios::binary) << WriteScriptText(table);
    cli::RunScriptCommand(registry, cli::ParseCommandLine({std::string(cli::kScriptPrefix) + file, last, written}));

    RunBatch(kCartoon2);
    ScriptWindow& script = *forms().script;
    script.ShowTable(table);
    script.show();
    script.SpeedButton1Click();
    loop.advance(20000);
    EXPECT_FALSE(script.running());
    EXPECT_EQ(result(), ReadPictureFile(written));
}

TEST_F(AfterABatch, ADrawGivesWhatMqRenderGivesOnTheLastPicture) {
    const cli::CommandLine effect = cli::ParseCommandLine({"effect:18", last, headless.file("x.png")});
    const Bitmap expected =
        cli::RenderPicture(cli::FindOp(registry, effect), effect, ReadPictureFile(last), nullptr).picture;

    RunBatch(kVivify);
    Choose(kCartoon2);
    panel().DrawButtonClick();
    program->run.CancelRequested = false;  // as the idle after the press does
    loop.advance(5000);
    EXPECT_EQ(result(), expected);
}

// The batch window stays on top of the main window (the style commands make
// it); the panel it shows to choose the effect comes above it, not under
// it, and is back in normal order afterwards.
TEST_F(AfterABatch, ThePanelItShowsComesAboveIt) {
    batch().setStayOnTop(true);
    bool shownOnTop = false;
    RunBatch(kVivify, [&] { shownOnTop = panel().isVisible() && panel().stayOnTop(); });
    EXPECT_TRUE(shownOnTop);
    EXPECT_FALSE(panel().stayOnTop());
    // Owned by the main window, the batch window is not kept above the
    // program's other windows, the panel among them.
    ASSERT_NE(batch().windowHandle(), nullptr);
    EXPECT_EQ(batch().windowHandle()->transientParent(), main().windowHandle());
}

}  // namespace
}  // namespace mq
