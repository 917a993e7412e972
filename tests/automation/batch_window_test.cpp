// The batch window against the fake clock: files added by the dialog, by
// dropping and removed with Delete; the run loads each file, waits for the
// run-finished notification and writes its result; Cancel, the main
// window's cancel command and Escape; bad files and folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "automation/batch_window.h"
#include "cli/batch_command.h"
#include "cli/op_registry.h"
#include "panel/settings_panel.h"
#include "imaging/runs/effect_catalogue.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "support/codec_fixtures.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class BatchWindowTest : public testing::Test, public test::ProgramFixture {
protected:
    // Every test starts with the batch window shown, the file dialogs answered by the fake
    // chooser, and the run panel reporting effect 14.
    BatchWindowTest() {
        program->files = &chooser;
        batch().ChooseEffect = [this] { ++effectChoices; };
        // Keeps the window's own ShowPicture so the wrapper can record each opened file name and
        // still hand the picture on; without the forward nothing would be loaded.
        const auto opened = batch().ShowPicture;
        batch().ShowPicture = [this, opened](Bitmap picture, const QString& path) {
            this->opened.push_back(QFileInfo(path).fileName().toStdString());
            opened(std::move(picture), path);
        };
        main().RunPanel.effectIndex = [] { return 14; };  // the picture as it is
        // Called once per effect run, so runs counts runs from 1. duringRun lets a test act inside
        // a given run, such as pressing Cancel in the third.
        main().RunPanel.parameters = [this] {
            ++runs;
            if (duringRun) duringRun(runs);
            return EffectParameters{};
        };
        // Collects every run end, so tests can count how many runs reached the finished
        // notification.
        QObject::connect(&main(), &MainWindow::RunFinished, [this](RunEnd end) { ends.push_back(end); });
        batch().show();
        // The trailing slash matches what the window expects in its folder field, as the
        // folder-button and drop tests show.
        out = QString::fromStdString(outFolder.path().string()) + "/";
    }

    BatchWindow& batch() { return *forms().batch; }

    // A picture file of its own look for each seed.
    QString put(const std::string& name, int seed) {
        const std::string path = inFolder.file(name);
        // The file is always written as BMP whatever its name says, 12 + seed pixels wide and 8
        // high. With effect 14, seed 1 should come out as PatternPicture(13, 8).
        WriteBytes(path, EncodePicture(test::PatternPicture(12 + seed, 8), PictureFormat::Bmp));
        return QString::fromStdString(path);
    }
    QStringList files(int n) {
        QStringList list;
        // Gives p1.png to pn.png with seeds 1 to n, so p2 is 14x8 and p3 is 15x8.
        for (int i = 1; i <= n; ++i) list << put("p" + std::to_string(i) + ".png", i);
        return list;
    }
    void start(const QStringList& list) {
        batch().FilesDrop(list);
        batch().OutputFolderEdit->setText(out);
        batch().Button5Click();
        // Moves the fake clock 5000 ms so the timers that drive the whole batch fire before the
        // checks.
        loop.advance(5000);
    }
    std::vector<std::string> written() const { return outFolder.names(); }
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const QString& text : asker.notices) texts.push_back(text.toStdString());
        return texts;
    }

    test::FakeFileChooser chooser;
    test::TempFolder inFolder, outFolder;
    QString out;
    std::vector<std::string> opened;
    std::vector<RunEnd> ends;
    int runs = 0, effectChoices = 0;
    std::function<void(int run)> duringRun;
};

TEST_F(BatchWindowTest, OneFileIsOpenedOnceWrittenOnceAndTheWindowCloses) {
    start({put("cat.png", 1)});
    EXPECT_THAT(opened, ElementsAre("cat.png"));
    EXPECT_EQ(effectChoices, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(written(), ElementsAre("cat_Marbeloquint.png"));
    // cat.png was made with seed 1, so the written result is the unchanged 13x8 pattern.
    EXPECT_EQ(ReadPictureFile(outFolder.file("cat_Marbeloquint.png")), test::PatternPicture(13, 8));
    EXPECT_FALSE(batch().isVisible());
    EXPECT_EQ(batch().FileList->count(), 0);
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("1 converted, 0 skipped, 0 failed")));
    EXPECT_EQ(main().SourceName.toStdString(), inFolder.file("cat.png"));
}

TEST_F(BatchWindowTest, NamesAndFormatsFollowTheInputsExtension) {
    start({put("A.JPG", 1), put("b.jpeg", 2), put("c.png", 3), put("d.bmp", 4), put("x.tif", 5)});
    // The output name is the stem plus _Marbeloquint plus the input's extension with its case
    // kept. The .tif entry gets .bmp appended and is written as BMP.
    EXPECT_THAT(written(), UnorderedElementsAre("A_Marbeloquint.JPG", "b_Marbeloquint.jpeg", "c_Marbeloquint.png",
                                                "d_Marbeloquint.bmp", "x_Marbeloquint.tif.bmp"));
    const auto format = [this](const std::string& name) { return SniffPictureFormat(ReadBytes(outFolder.file(name))); };
    EXPECT_EQ(format("A_Marbeloquint.JPG"), PictureFormat::Jpeg);
    EXPECT_EQ(format("b_Marbeloquint.jpeg"), PictureFormat::Jpeg);
    EXPECT_EQ(format("c_Marbeloquint.png"), PictureFormat::Png);
    EXPECT_EQ(format("d_Marbeloquint.bmp"), PictureFormat::Bmp);
    EXPECT_EQ(format("x_Marbeloquint.tif.bmp"), PictureFormat::Bmp);
}

TEST_F(BatchWindowTest, AnExistingFileIsLeftUnlessOverwriteIsTicked) {
    const QStringList list = files(2);
    // A one-byte file with value 7 stands in the way of p1's result; without overwrite it must
    // survive byte for byte and count as skipped.
    WriteBytes(outFolder.file("p1_Marbeloquint.png"), {7});
    start(list);
    EXPECT_EQ(ReadBytes(outFolder.file("p1_Marbeloquint.png")), std::vector<std::uint8_t>{7});
    EXPECT_EQ(ReadPictureFile(outFolder.file("p2_Marbeloquint.png")), test::PatternPicture(14, 8));
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("1 converted, 1 skipped, 0 failed")));
    batch().show();
    batch().CheckBox1->setChecked(true);
    // The same list with overwrite ticked replaces the blocking file with p1's real 13x8 result.
    start(list);
    EXPECT_EQ(ReadPictureFile(outFolder.file("p1_Marbeloquint.png")), test::PatternPicture(13, 8));
}

TEST_F(BatchWindowTest, CancelDuringTheThirdOfFiveWritesNothingMoreAndClosesASecondLater) {
    duringRun = [this](int run) {
        // Cancel is pressed inside the third run, so only p1 and p2 may be written.
        if (run == 3) batch().Button4Click();
    };
    batch().FilesDrop(files(5));
    batch().OutputFolderEdit->setText(out);
    batch().Button5Click();
    // After 350 ms the batch is already cancelled but the window is still open. By 1349 ms it has
    // closed and BatchCancelled is clear again.
    loop.advance(350);
    EXPECT_THAT(written(), UnorderedElementsAre("p1_Marbeloquint.png", "p2_Marbeloquint.png"));
    EXPECT_EQ(batch().FileList->count(), 0);
    EXPECT_TRUE(program->run.BatchCancelled);
    EXPECT_TRUE(batch().isVisible());
    loop.advance(999);
    EXPECT_FALSE(batch().isVisible());
    EXPECT_FALSE(program->run.BatchCancelled);
    loop.advance(5000);
    // Another 5000 ms must not start the fourth or fifth file.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(written().size(), 2u);
}

TEST_F(BatchWindowTest, TheCancelCommandStopsOnlyTheSecondOfThree) {
    std::vector<bool> stopFlagAtStart;
    duringRun = [&](int run) {
        // Records the stop flag as each run starts. All three must read false, so the cancel
        // raised during run 2 does not carry into run 3.
        stopFlagAtStart.push_back(program->run.CancelRequested);
        if (run == 2) main().findChild<QAction*>(QStringLiteral("Canceloperation1"))->trigger();
    };
    start(files(3));
    // The cancel command asks no question while a batch runs.
    EXPECT_TRUE(asker.questions.empty());  // no question in batch mode
    EXPECT_THAT(stopFlagAtStart, ElementsAre(false, false, false));
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_THAT(written(),
                UnorderedElementsAre("p1_Marbeloquint.png", "p2_Marbeloquint.png", "p3_Marbeloquint.png"));
    EXPECT_EQ(ReadPictureFile(outFolder.file("p3_Marbeloquint.png")), test::PatternPicture(15, 8));
}

// The launcher does not start while the stop flag is up: the batch neither
// waits for ever nor spins, the stopped file is written as it stands and the
// next goes on; Cancel ends the batch with Busy clear.
TEST_F(BatchWindowTest, AStopFlagRaisedBeforeTheLauncherFiresNeverHoldsTheBatch) {
    batch().FilesDrop(files(2));
    batch().OutputFolderEdit->setText(out);
    batch().Button5Click();
    main().findChild<QAction*>(QStringLiteral("Canceloperation1"))->trigger();
    loop.advance(5000);
    // The cancel comes before the clock moves, so the first file is written without its effect
    // running; the second runs normally.
    EXPECT_EQ(runs, 1);  // only the second file's effect ran
    EXPECT_EQ(written().size(), 2u);
    EXPECT_FALSE(main().Busy);

    batch().show();
    batch().FilesDrop(files(2));
    batch().Button5Click();
    // The stop flag is raised before Cancel; Cancel must still leave Busy clear and the launcher
    // timer unarmed, so nothing runs later.
    program->run.CancelRequested = true;
    batch().Button4Click();
    EXPECT_FALSE(main().Busy);
    EXPECT_FALSE(main().LauncherTimer.armed());
    loop.advance(5000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(batch().isVisible());
}

TEST_F(BatchWindowTest, EscapeCancelsARunningBatch) {
    duringRun = [this](int) {
        // Escape is sent inside the first run; it stops the batch before that file is written.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&batch(), &escape);
    };
    start(files(3));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(written().empty());
    EXPECT_FALSE(batch().isVisible());
}

TEST_F(BatchWindowTest, StartWithAnEmptyListClosesAtOnce) {
    batch().Button5Click();
    EXPECT_FALSE(batch().isVisible());
    EXPECT_EQ(effectChoices, 0);
}

TEST_F(BatchWindowTest, StartWhileBusyDoesNothing) {
    batch().FilesDrop(files(1));
    // While the guard holds the run as busy, Start must neither choose an effect nor empty the
    // list. The guard is released before the test ends.
    BusyGuard busy(program->run);
    batch().Button5Click();
    loop.advance(1000);
    EXPECT_EQ(effectChoices, 0);
    EXPECT_EQ(batch().FileList->count(), 1);
    busy.release();
}

TEST_F(BatchWindowTest, ACorruptFileInTheMiddleIsReportedAndTheOthersGoOn) {
    QStringList list = files(5);
    // The third file gets four bytes that are no full picture; it counts as failed and the other
    // four are still converted.
    WriteBytes(list[2].toStdString(), {'B', 'M', 1, 2});
    start(list);
    EXPECT_EQ(written().size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(outFolder.file("p3_Marbeloquint.png")));
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("4 converted, 0 skipped, 1 failed")));
}

TEST_F(BatchWindowTest, AFirstFileThatCannotBeReadIsSkipped) {
    QStringList list = files(2);
    // A file that no longer exists counts as failed, not skipped, even when it comes first.
    std::filesystem::remove(list[0].toStdString());
    start(list);
    EXPECT_THAT(written(), ElementsAre("p2_Marbeloquint.png"));
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("1 converted, 0 skipped, 1 failed")));
}

TEST_F(BatchWindowTest, ABadFolderIsEmptiedOnLeavingAndRefusedAtStart) {
    batch().OutputFolderEdit->setText(out + "missing/");
    // Leaving the field empties it when the folder is missing and keeps it when the folder exists.
    batch().OutputFolderEditExit();
    EXPECT_TRUE(batch().OutputFolderEdit->text().isEmpty());
    batch().OutputFolderEdit->setText(out);
    batch().OutputFolderEditExit();
    EXPECT_EQ(batch().OutputFolderEdit->text(), out);

    batch().FilesDrop(files(1));
    batch().OutputFolderEdit->setText(out + "missing/");
    // Start with a missing folder runs nothing, sends one notice and keeps the list for another
    // try.
    batch().Button5Click();
    loop.advance(1000);
    EXPECT_EQ(runs, 0);
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("does not exist")));
    EXPECT_EQ(batch().FileList->count(), 1);
}

TEST_F(BatchWindowTest, AFailedWriteIsReportedForThatFile) {
    const QStringList list = files(2);
    // Even with overwrite ticked, a folder with the result's name cannot be replaced, so p1 fails
    // while p2 is still written.
    std::filesystem::create_directory(outFolder.file("p1_Marbeloquint.png"));  // a folder in the way
    batch().CheckBox1->setChecked(true);
    start(list);
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("1 converted, 0 skipped, 1 failed")));
    EXPECT_EQ(ReadPictureFile(outFolder.file("p2_Marbeloquint.png")), test::PatternPicture(14, 8));
}

// The files that failed stay listed with their reasons as mq-render
// --out-dir prints them, and the window stays open to show them; the next
// run starts with an empty list and closes the window when nothing fails.
TEST_F(BatchWindowTest, ListsTheFilesThatFailedWithTheirReasonsAsMqRenderPrintsThem) {
    const QStringList list = files(5);
    WriteBytes(list[1].toStdString(), {'B', 'M', 1, 2});                          // cannot be read
    std::filesystem::remove(list[3].toStdString());                               // is not there
    std::filesystem::create_directory(outFolder.file("p5_Marbeloquint.png"));  // cannot be written
    // Runs mq-render on the same files with the same three problems. Its error lines, stripped of
    // the "mq-render: " prefix, are the reasons the window must list in the same order.
    std::vector<std::string> args{"effect:14", "--overwrite", "--out-dir", outFolder.path().string()};
    for (const QString& file : list) args.push_back(file.toStdString());
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    std::ostringstream printed, errors;
    cli::RunBatchCommand(registry, cli::ParseCommandLine(args), printed, errors);
    QStringList reasons = QString::fromStdString(errors.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& reason : reasons) reason.remove(0, QStringLiteral("mq-render: ").size());
    ASSERT_EQ(reasons.size(), 3);

    // Overwrite is ticked so the blocking folder for p5 counts as failed, as with --overwrite, and
    // not as skipped.
    batch().CheckBox1->setChecked(true);
    start(list);
    QStringList listed;
    for (int i = 0; i < batch().ListBox2->count(); ++i) listed << batch().ListBox2->item(i)->text();
    EXPECT_EQ(listed, reasons);
    EXPECT_TRUE(batch().isVisible());
    EXPECT_TRUE(batch().ListBox2->isVisibleTo(&batch()));
    EXPECT_TRUE(batch().Label4->isVisibleTo(&batch()));
    EXPECT_EQ(batch().Label3->text(), QStringLiteral("2 converted, 0 skipped, 3 failed"));
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("2 converted, 0 skipped, 3 failed")));

    // A clean run of one file clears the failed list, hides it and closes the window.
    start(files(1));
    EXPECT_EQ(batch().ListBox2->count(), 0);
    EXPECT_FALSE(batch().ListBox2->isVisibleTo(&batch()));
    EXPECT_FALSE(batch().isVisible());
}

// a/x.png and b/x.png both map to x_Marbeloquint.png: the second fails
// naming the first, whose result stays, with or without overwriting, and
// its reason is the one mq-render --out-dir prints.
TEST_F(BatchWindowTest, AnEntryWhoseOutputNameAnEarlierEntryHoldsFails) {
    std::filesystem::create_directory(inFolder.file("a"));
    std::filesystem::create_directory(inFolder.file("b"));
    const QStringList list = {put("a/x.png", 1), put("b/x.png", 2), put("c.png", 3)};
    std::vector<std::string> args{"effect:14", "--out-dir", outFolder.path().string()};
    for (const QString& file : list) args.push_back(file.toStdString());
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    std::ostringstream printed, errors;
    cli::RunBatchCommand(registry, cli::ParseCommandLine(args), printed, errors);
    // The single reason mq-render prints for b/x.png, without its prefix.
    const QString reason = QString::fromStdString(errors.str()).trimmed().remove(0, QStringLiteral("mq-render: ").size());
    // The command-line results are deleted so that every result checked afterwards comes from the
    // window.
    for (const std::string& name : written()) std::filesystem::remove(outFolder.file(name));
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        batch().show();
        batch().CheckBox1->setChecked(overwrite);
        start(list);
        ASSERT_EQ(batch().ListBox2->count(), 1);
        EXPECT_EQ(batch().ListBox2->item(0)->text(), reason);
        EXPECT_EQ(batch().Label3->text(), QStringLiteral("2 converted, 0 skipped, 1 failed"));
        // The result is seed 1's 13x8 pattern from a/x.png in both passes, so b/x.png never
        // replaces it, even with overwrite.
        EXPECT_EQ(ReadPictureFile(outFolder.file("x_Marbeloquint.png")), test::PatternPicture(13, 8));
    }
    // b/x.png is never opened: each pass opens only a/x.png and c.png.
    EXPECT_THAT(opened, ElementsAre("x.png", "c.png", "x.png", "c.png"));
}

TEST_F(BatchWindowTest, AFileWhoseEffectCannotBeDrawnIsListedAsSuch) {
    // kEffectCount is one past the last effect index, so the run cannot draw and the file is
    // listed with the fixed suffix.
    main().RunPanel.effectIndex = [] { return runs::kEffectCount; };  // no effect of that number
    const QStringList list = files(1);
    start(list);
    ASSERT_EQ(batch().ListBox2->count(), 1);
    EXPECT_EQ(batch().ListBox2->item(0)->text(), list[0] + QStringLiteral(": the effect could not be drawn"));
    EXPECT_TRUE(written().empty());
}

struct RunTextsCase {
    const char* name;
    const char* language;
    const char* fileOf;     // while the first of two files runs
    const char* counts;     // one converted, one failed
    const char* finished;   // the final box
    const char* cancelled;  // cancelled during the first file
    const char* failedLabel;
    // Holds two texts split by a NUL, as the note above the instantiation says.
    const char* noFolder;   // before "missing/"
    const char* unrecognized;  // after the name of a file that is no picture
    const char* gif;           // after the name of a GIF picture
};

class BatchWindowTexts : public BatchWindowTest, public testing::WithParamInterface<RunTextsCase> {};

TEST_P(BatchWindowTexts, FollowTheLanguage) {
    const RunTextsCase& c = GetParam();
    main().LanguageName = QString::fromLatin1(c.language);
    ApplyStoredLanguage(*program);
    const QStringList list = files(2);
    // The second file cannot be read, which gives one converted and one failed.
    WriteBytes(list[1].toStdString(), {'B', 'M', 1, 2});
    QString during;
    // Keeps the label as it reads during a run, which must be the "File 1 of 2" text.
    duringRun = [&](int) { during = batch().Label3->text(); };
    start(list);
    EXPECT_EQ(during, QString::fromUtf8(c.fileOf));
    EXPECT_EQ(batch().Label3->text(), QString::fromUtf8(c.counts));
    EXPECT_EQ(batch().Label4->text(), QString::fromUtf8(c.failedLabel));
    EXPECT_THAT(notices(), ElementsAre(std::string(c.finished)));

    // Cancel inside the only file's run gives the all-zero cancelled summary.
    duringRun = [this](int) { batch().Button4Click(); };
    start(files(1));
    EXPECT_EQ(batch().Label3->text(), QString::fromUtf8(c.cancelled));

    // Lets the cancelled window close before it is shown again.
    loop.advance(2000);
    batch().show();
    batch().FilesDrop(files(1));
    batch().OutputFolderEdit->setText(out + "missing/");
    batch().Button5Click();
    // QString::fromUtf8 stops at the NUL and gives the text before the folder. The pointer past
    // strlen + 1 skips the NUL and gives the text after, e.g. "The output folder " + out +
    // "missing/" + " does not exist."
    EXPECT_EQ(asker.notices.last(), QString::fromUtf8(c.noFolder) + out + QStringLiteral("missing/") +
                                        QString::fromUtf8(c.noFolder + std::strlen(c.noFolder) + 1));
}

// The program's own refusals of a file are listed in the language; a
// library's message would stay as the library words it.
TEST_P(BatchWindowTexts, ListTheProgramsOwnRefusalsInTheLanguage) {
    const RunTextsCase& c = GetParam();
    main().LanguageName = QString::fromLatin1(c.language);
    ApplyStoredLanguage(*program);
    const QStringList list = files(2);
    // Five plain letters are no picture format, so the first entry gets the language's
    // unrecognized-format suffix.
    WriteBytes(list[0].toStdString(), {'h', 'e', 'l', 'l', 'o'});
    // A GIF header gets the program's own GIF refusal, in the chosen language.
    WriteBytes(list[1].toStdString(), {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});
    start(list);
    ASSERT_EQ(batch().ListBox2->count(), 2);
    EXPECT_EQ(batch().ListBox2->item(0)->text(), list[0] + QString::fromUtf8(c.unrecognized));
    EXPECT_EQ(batch().ListBox2->item(1)->text(), list[1] + QString::fromUtf8(c.gif));
}

TEST_F(BatchWindowTest, TheLastRunsSummaryFollowsALaterChangeOfLanguage) {
    const QStringList list = files(2);
    WriteBytes(list[1].toStdString(), {'B', 'M', 1, 2});
    start(list);
    ASSERT_EQ(batch().Label3->text(), QStringLiteral("1 converted, 0 skipped, 1 failed"));
    main().LanguageName = QStringLiteral("German");
    ApplyStoredLanguage(*program);
    // Changing the language afterwards rewrites the stored summary, not just future ones.
    EXPECT_EQ(batch().Label3->text(), QStringLiteral("1 umgewandelt, 0 übersprungen, 1 fehlgeschlagen"));
}

// noFolder holds the text before the folder, a NUL, and the text after it.
INSTANTIATE_TEST_SUITE_P(
    Languages, BatchWindowTexts,
    testing::Values(RunTextsCase{"english", "English", "File 1 of 2: p1.png", "1 converted, 0 skipped, 1 failed",
                                 "Batch processing finished: 1 converted, 0 skipped, 1 failed",
                                 "Cancelled: 0 converted, 0 skipped, 0 failed", "Files that failed",
                                 "The output folder \0 does not exist.", ": Unrecognized file format!",
                                 ": GIF pictures cannot be opened here"},
                    RunTextsCase{"german", "German", "Datei 1 von 2: p1.png",
                                 "1 umgewandelt, 0 übersprungen, 1 fehlgeschlagen",
                                 "Stapelverarbeitung abgeschlossen: 1 umgewandelt, 0 übersprungen, 1 fehlgeschlagen",
                                 "Abgebrochen: 0 umgewandelt, 0 übersprungen, 0 fehlgeschlagen",
                                 "Fehlgeschlagene Dateien", "Der Ausgabeordner \0 existiert nicht.",
                                 ": Unbekanntes Dateiformat!", ": GIF-Bilder können hier nicht geöffnet werden"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchWindowTest, AnEntryThatIsAnEarlierResultIsReadOnceThatResultIsWritten) {
    const QStringList list = files(2);
    const QString firstResult = out + "p1_Marbeloquint.png";
    // The middle entry names p1's result, which does not exist yet when dropped. It is read after
    // p1 is written, so its output is p1_Marbeloquint_Marbeloquint.png with the same 13x8 pattern.
    start({list[0], firstResult, list[1]});
    EXPECT_THAT(opened, ElementsAre("p1.png", "p1_Marbeloquint.png", "p2.png"));
    EXPECT_THAT(notices(), ElementsAre(testing::HasSubstr("3 converted, 0 skipped, 0 failed")));
    EXPECT_EQ(ReadPictureFile(outFolder.file("p1_Marbeloquint_Marbeloquint.png")), test::PatternPicture(13, 8));
    EXPECT_EQ(ReadPictureFile(outFolder.file("p2_Marbeloquint.png")), test::PatternPicture(14, 8));
}

TEST_F(BatchWindowTest, DroppingWithAnEmptyFolderFieldTakesTheFirstEntrysFolder) {
    const QStringList list = files(2);
    batch().FilesDrop(list);
    // With the field empty, a drop fills it with the first entry's folder plus a slash.
    EXPECT_EQ(batch().OutputFolderEdit->text(), QString::fromStdString(inFolder.path().string()) + "/");
    batch().OutputFolderEdit->setText(out);
    // A later drop appends to the list but leaves a filled folder field alone.
    batch().FilesDrop({put("q.png", 0)});
    EXPECT_EQ(batch().OutputFolderEdit->text(), out);
    EXPECT_EQ(batch().FileList->count(), 3);
}

// A dropped path of more than 254 characters, with letters beyond ASCII,
// is taken whole.
TEST_F(BatchWindowTest, LongAndNonAsciiNamesAreKeptWhole) {
    const std::string folder(100, 'd');
    std::filesystem::create_directory(inFolder.file(folder));
    const std::string stem = std::string(150, 'n') + " фото été " + std::string(60, 'm');
    const QString file = put(folder + "/" + stem + ".png", 2);
    // The folder of 100 characters plus the stem of more than 210 makes the full path longer than
    // 254 characters.
    ASSERT_GT(file.size(), 254);
    start({file});
    EXPECT_THAT(written(), ElementsAre(stem + "_Marbeloquint.png"));
    EXPECT_EQ(ReadPictureFile(outFolder.file(stem + "_Marbeloquint.png")), test::PatternPicture(14, 8));
}

TEST_F(BatchWindowTest, TheDialogAppendsInItsOrderAndDeleteRemovesTheSelection) {
    // The second, empty answer acts as a cancelled dialog.
    chooser.openListAnswers = {{"/p/a.jpg", "/p/b.png", "/p/c.bmp"}, {}};
    batch().Button1Click();
    // The first answer also sets the empty folder field to the chosen files' folder.
    EXPECT_EQ(batch().OutputFolderEdit->text(), QStringLiteral("/p/"));
    batch().Button1Click();  // cancelled: nothing added
    ASSERT_EQ(batch().FileList->count(), 3);
    batch().FileList->item(0)->setSelected(true);
    batch().FileList->item(2)->setSelected(true);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Delete removes every selected entry, here the first and third, and leaves b.png.
    QCoreApplication::sendEvent(batch().FileList, &del);
    ASSERT_EQ(batch().FileList->count(), 1);
    EXPECT_EQ(batch().FileList->item(0)->text(), QStringLiteral("/p/b.png"));
}

TEST_F(BatchWindowTest, TheFolderButtonEndsTheFieldWithASeparator) {
    // The empty second answer acts as a cancelled folder dialog.
    chooser.folderAnswers = {"/home/me/out", ""};
    batch().Button2Click();
    EXPECT_EQ(batch().OutputFolderEdit->text(), QStringLiteral("/home/me/out/"));
    batch().Button2Click();  // cancelled
    EXPECT_EQ(batch().OutputFolderEdit->text(), QStringLiteral("/home/me/out/"));
    // The folder dialog is opened with this title text.
    EXPECT_EQ(chooser.shown.back().suggested, QStringLiteral("Select a directory"));
}

TEST_F(BatchWindowTest, TheMainWindowsCommandOpensItButNotWhileBusy) {
    QAction* command = main().findChild<QAction*>(QStringLiteral("Batchprocessing1"));
    batch().close();
    BusyGuard busy(program->run);
    command->trigger();
    // While the run is busy, the command does not open the window.
    EXPECT_FALSE(batch().isVisible());
    busy.release();
    forms().panel->show();
    command->trigger();
    EXPECT_TRUE(batch().isVisible());
    // Opening the batch window hides the settings panel.
    EXPECT_FALSE(forms().panel->isVisible());
}

TEST_F(BatchWindowTest, ClosingGivesBackTheRotationKeys) {
    QAction* left = main().findChild<QAction*>(QStringLiteral("Rotateleft1"));
    // Passing false clears the rotation shortcuts, as while the window is open.
    batch().RotationShortcuts(false);
    EXPECT_TRUE(left->shortcut().isEmpty());
    program->run.CancelRequested = true;
    // Closing brings back L for rotating left and also clears a raised stop flag.
    batch().close();
    EXPECT_EQ(left->shortcut(), QKeySequence(Qt::Key_L));
    EXPECT_FALSE(program->run.CancelRequested);
}

}  // namespace
}  // namespace mq
