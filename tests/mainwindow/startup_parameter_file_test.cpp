// A parameter file named as the first command-line argument loads into the
// settings panel as the panel's own menu loads one: every effect's values
// and the stored row; a refused file says why and changes nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>

#include "panel/settings_panel.h"
#include "panel/parameter_file.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "windows/text_repository.h"

namespace mq {
namespace {

class StartupParameterFile : public ::testing::Test {
protected:
    // The program started with `path` as its argument, in English.
    std::unique_ptr<test::ProgramFixture> start(const std::string& path) {
        auto p = std::make_unique<test::ProgramFixture>(QStringList{QString::fromStdString(path)});
        ApplyLanguageTexts(p->forms().textTables->EnglishText, *p->program);
        return p;
    }
    test::TempFolder folder;
};

TEST_F(StartupParameterFile, LoadsEveryEffectsValuesAndSelectsTheStoredRow) {
    runs::ParamTable stored = runs::DefaultParams();
    stored[3] = {11, 22, 33, 44, 0};
    stored[28] = {1, 2, 3, 4, 5};
    const std::string path = folder.file("ink.MBQ");
    ASSERT_FALSE(SaveParameterFile(QString::fromStdString(path), stored, 8));
    auto p = start(path);
    p->main().LoadImageatStartup();
    const SettingsPanel& panel = *p->forms().panel;
    EXPECT_TRUE(p->asker.notices.isEmpty());
    EXPECT_EQ(panel.SelectedRow(), 8);
    EXPECT_EQ(panel.EffectIndex(), 3);
    EXPECT_EQ(panel.EffectNameEdit->text(), panel.RowText(8));
    EXPECT_EQ(panel.Sliders[0]->value(), 11);
    EXPECT_EQ(panel.Sliders[1]->value(), 22);
    for (int effect = 0; effect < kStoredEffects; ++effect) EXPECT_EQ(panel.Params.params[effect], stored[effect]);
}

TEST_F(StartupParameterFile, ARefusedFileNamesItsLineAndChangesNothing) {
    QStringList lines = WriteParameterLines(runs::DefaultParams(), 8);
    lines[3] = QStringLiteral("many");
    const std::string path = folder.file("broken.mbq");
    const QByteArray text = lines.join(u'\n').toUtf8();
    test::WriteBytes(path, {text.begin(), text.end()});
    auto p = start(path);
    const runs::PanelParams before = p->forms().panel->Params;
    const std::optional<int> row = p->forms().panel->SelectedRow();
    p->main().LoadImageatStartup();
    ASSERT_EQ(p->asker.notices.size(), 1);
    EXPECT_TRUE(p->asker.notices[0].contains(QStringLiteral("broken.mbq")));
    EXPECT_TRUE(p->asker.notices[0].contains(QStringLiteral("line 4 (\"many\")")));
    EXPECT_EQ(p->forms().panel->Params, before);
    EXPECT_EQ(p->forms().panel->SelectedRow(), row);
}

}  // namespace
}  // namespace mq
