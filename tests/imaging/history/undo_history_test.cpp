#include "imaging/history/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// Every snapshot is a small picture whose grey tells which name it was
// stored with, so a restored picture shows that pictures and names stay paired.
std::uint8_t GreyOf(const std::string& name) {
    return static_cast<std::uint8_t>(20 + 9 * (name[0] - 'a') + 3 * (name.size() - 1));
}

void Store(UndoHistory& history, int kind, const std::string& name) {
    history.SaveToHistory(kind, test::Uniform(5, 3, GreyOf(name)), name);
}

// The name a restored snapshot carries, after checking that its picture is
// the one stored with that name (JPEG may move a grey by a step).
std::string Checked(const std::optional<RestoredSnapshot>& restored) {
    if (!restored) return "-";
    const int grey = restored->picture.pixel(2, 1)[0];
    EXPECT_NEAR(grey, GreyOf(restored->name), 1) << restored->name;
    EXPECT_EQ(restored->picture.width(), 5);
    return std::to_string(restored->kind) + restored->name;
}

std::string Kinds(UndoHistory& history) {
    std::string kinds;
    for (int step = 1; step <= history.stepCount(); ++step)
        kinds += std::to_string(history.HistoryKind(step));
    return kinds;
}

std::string Names(const SnapshotList& list) {
    std::string names;
    for (const std::string& name : list.names) names += name;
    return names;
}

struct Sequence {
    const char* name;
    // "1a" stores a source step named a, "2b" a result step named b, "u" is
    // undo, "r" redo.
    const char* operations;
    const char* restored;  // what each undo and redo gave back, "-" for nothing
    int index;
    const char* kinds;
    const char* sourceNames;
    const char* resultNames;
    int sourceTop, resultTop;
    bool undoEnabled, redoEnabled;
};

class HistorySequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(HistorySequences, LeaveTheDescribedStepsSnapshotsAndCommands) {
    const Sequence& c = GetParam();
    UndoHistory history;
    std::istringstream operations(c.operations);
    std::string restored, op;
    while (operations >> op) {
        if (op == "u" || op == "r") {
            if (!restored.empty()) restored += ' ';
            restored += Checked(op == "u" ? history.undo() : history.redo());
        } else {
            Store(history, op[0] - '0', op.substr(1));
        }
    }
    EXPECT_EQ(restored, c.restored);
    EXPECT_EQ(history.HistoryIndex(), c.index);
    EXPECT_EQ(Kinds(history), c.kinds);
    EXPECT_EQ(Names(history.SourceHistory()), c.sourceNames);
    EXPECT_EQ(Names(history.ResultHistory()), c.resultNames);
    EXPECT_EQ(history.SourceHistory().snapshots.size(), history.SourceHistory().names.size());
    EXPECT_EQ(history.ResultHistory().snapshots.size(), history.ResultHistory().names.size());
    EXPECT_EQ(history.SourceHistory().top, c.sourceTop);
    EXPECT_EQ(history.ResultHistory().top, c.resultTop);
    EXPECT_EQ(history.undoEnabled(), c.undoEnabled);
    EXPECT_EQ(history.redoEnabled(), c.redoEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistorySequences,
    ::testing::Values(
        Sequence{"Empty", "u r", "- -", 0, "", "", "", -1, -1, false, false},
        Sequence{"TheTwoStartSteps", "1a 2b", "", 2, "12", "a", "b", 0, 0, false, false},
        Sequence{"AnEffectRunOffersUndo", "1a 2b 2c", "", 3, "122", "a", "bc", 0, 1, true, false},
        // Opening stores two steps: the first undo gives the earlier result,
        // the second the earlier source.
        Sequence{"UndoAfterAnOpen", "1a 2b 1c 2d u u", "2b 1a", 2, "1212", "ac", "bd", 0, 0,
                 false, true},
        Sequence{"RedoGoesForwardAgain", "1a 2b 1c 2d u u r r", "2b 1a 1c 2d", 4, "1212", "ac",
                 "bd", 1, 1, true, false},
        Sequence{"RedoAtTheEndDoesNothing", "1a 2b 2c r", "-", 3, "122", "a", "bc", 0, 1, true,
                 false},
        // A kind whose only snapshot in effect is its first does not move.
        Sequence{"UndoOfAFirstSnapshotStays", "1a 2b 1c u u", "1a 2b", 2, "121", "ac", "b", 0, 0,
                 false, true},
        Sequence{"ANewStepDiscardsTheRedoSteps", "1a 2b 2c 2d u u 2e", "2c 2b", 3, "122", "a",
                 "be", 0, 1, true, false},
        Sequence{"ANewSourceStepDiscardsRedoStepsOfBothKinds", "1a 2b 1c 2d u u 1e", "2b 1a", 3,
                 "121", "ae", "b", 1, 0, true, false},
        Sequence{"UndoAndRedoInTurn", "1a 2b 2c u r u", "2b 2c 2b", 2, "122", "a", "bc", 0, 0,
                 false, true}),
    test::CaseName());

// Stores `count` steps of one kind, each named after its number in the
// whole sequence and grey with that number modulo 250.
void StoreNumbered(UndoHistory& history, int kind, int count, int& counter) {
    for (int i = 0; i < count; ++i, ++counter) {
        const auto grey = static_cast<std::uint8_t>(counter % 250);
        history.SaveToHistory(kind, test::Uniform(2, 2, grey), std::to_string(counter));
    }
}

TEST(HistoryCapacity, AtTheCapTheOldestStepIsDroppedAndNamesStayPaired) {
    UndoHistory history;
    int counter = 0;
    for (int i = 0; i < kHistoryCapacity / 2; ++i) {
        StoreNumbered(history, kSourceStep, 1, counter);
        StoreNumbered(history, kResultStep, 1, counter);
    }
    ASSERT_EQ(history.stepCount(), 510);
    ASSERT_EQ(history.HistoryIndex(), 510);
    StoreNumbered(history, kResultStep, 1, counter);  // step "510"

    EXPECT_EQ(history.stepCount(), 510);
    EXPECT_EQ(history.HistoryIndex(), 510);
    EXPECT_EQ(history.HistoryKind(1), kResultStep);  // step 1 (source "0") went
    EXPECT_EQ(history.HistoryKind(510), kResultStep);
    EXPECT_EQ(history.HistoryKind(511), 0);
    const SnapshotList& source = history.SourceHistory();
    EXPECT_EQ(source.snapshots.size(), 254u);
    EXPECT_EQ(source.names.front(), "2");
    EXPECT_EQ(source.top, 253);
    const SnapshotList& result = history.ResultHistory();
    EXPECT_EQ(result.snapshots.size(), 256u);
    EXPECT_EQ(result.names.front(), "1");
    EXPECT_EQ(result.names.back(), "510");
    // Undo walks back through the kept steps, each picture with its name.
    for (const char* expected : {"509", "507", "506"}) {
        const std::optional<RestoredSnapshot> restored = history.undo();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->name, expected);
        EXPECT_NEAR(restored->picture.pixel(0, 0)[0], std::stoi(expected) % 250, 1);
    }
}

// A step holding the only snapshot of its kind is kept; the oldest step of
// the other kind goes instead, so the retouch brush always finds a current
// result snapshot and undo a current source.
TEST(HistoryCapacity, TheOnlySnapshotOfAKindIsNeverDropped) {
    UndoHistory history;
    int counter = 0;
    StoreNumbered(history, kSourceStep, 1, counter);
    StoreNumbered(history, kResultStep, 509, counter);
    StoreNumbered(history, kResultStep, 1, counter);  // "510"

    EXPECT_EQ(history.stepCount(), 510);
    EXPECT_EQ(history.HistoryKind(1), kSourceStep);
    EXPECT_EQ(history.SourceHistory().names, std::vector<std::string>{"0"});
    EXPECT_EQ(history.SourceHistory().top, 0);
    EXPECT_EQ(history.ResultHistory().names.front(), "2");
    EXPECT_EQ(history.ResultHistory().names.size(), 509u);
    ASSERT_NE(history.currentSnapshot(kSourceStep), nullptr);
    EXPECT_EQ(*history.currentSnapshot(kResultStep), history.ResultHistory().snapshots.back());
}

TEST(HistoryCapacity, AStoreAfterUndoAtTheCapDropsOnlyTheRedoSteps) {
    UndoHistory history;
    int counter = 0;
    StoreNumbered(history, kSourceStep, 2, counter);
    StoreNumbered(history, kResultStep, 508, counter);
    history.undo();
    history.undo();
    StoreNumbered(history, kSourceStep, 1, counter);
    EXPECT_EQ(history.stepCount(), 509);
    EXPECT_EQ(history.HistoryKind(1), kSourceStep);
    EXPECT_EQ(history.ResultHistory().names.size(), 506u);
}

TEST(HistorySnapshots, AreJpegAtQuality95AndGiveBackTheStoredPicture) {
    UndoHistory history;
    Bitmap picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) SetRgb(picture, x, y, {std::uint8_t(x * 4), std::uint8_t(y * 5), 90});
    history.SaveToHistory(kSourceStep, picture, "photo.jpg");
    history.SaveToHistory(kSourceStep, test::Uniform(64, 48, 0), "dark");
    const std::vector<std::uint8_t>& stored = history.SourceHistory().snapshots.front();
    EXPECT_EQ(SniffPictureFormat(stored), PictureFormat::Jpeg);
    EXPECT_EQ(stored, EncodePicture(picture, PictureFormat::Jpeg, PictureWriteOptions{95, std::nullopt}));
    const std::optional<RestoredSnapshot> restored = history.undo();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name, "photo.jpg");
    EXPECT_EQ(restored->picture, DecodePicture(stored, "snapshot"));
}

// The snapshot is encoded while the command goes on and may already change
// the picture again: it must hold the picture as it was stored.
TEST(HistorySnapshots, HoldThePictureAsStoredWhenItChangesRightAfter) {
    UndoHistory history;
    Bitmap picture = test::Uniform(300, 200, 40);
    history.SaveToHistory(kResultStep, picture, "first");
    const std::vector<std::uint8_t> expected = EncodePicture(picture, PictureFormat::Jpeg, PictureWriteOptions{95, std::nullopt});
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) SetRgb(picture, x, y, {250, 10, 10});
    history.SaveToHistory(kResultStep, picture, "second");
    EXPECT_EQ(history.ResultHistory().snapshots.front(), expected);
    const std::optional<RestoredSnapshot> restored = history.undo();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->picture, DecodePicture(expected, "snapshot"));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(*history.currentSnapshot(kResultStep),
              EncodePicture(picture, PictureFormat::Jpeg, PictureWriteOptions{95, std::nullopt}));
}

TEST(HistorySnapshots, AnEmptyPictureComesBackEmpty) {
    UndoHistory history;
    history.SaveToHistory(kSourceStep, Bitmap(), "start");
    history.SaveToHistory(kSourceStep, test::Uniform(3, 3, 9), "photo");
    const std::optional<RestoredSnapshot> restored = history.undo();
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->picture.empty());
    EXPECT_EQ(restored->name, "start");
}

// A store that `refuse` makes throw leaves the steps as they were, the step
// that can be redone included.
void ExpectRefusedStoreChangesNothing(const std::function<void(UndoHistory&)>& refuse) {
    UndoHistory history;
    Store(history, kSourceStep, "a");
    Store(history, kResultStep, "b");
    Store(history, kResultStep, "c");
    history.undo();
    refuse(history);
    EXPECT_EQ(history.HistoryIndex(), 2);
    EXPECT_EQ(Kinds(history), "122");
    EXPECT_TRUE(history.redoEnabled());
    EXPECT_EQ(Checked(history.redo()), "2c");
}

TEST(HistorySnapshots, AStoreOfAnUnknownKindChangesNothing) {
    ExpectRefusedStoreChangesNothing([](UndoHistory& history) {
        EXPECT_THROW(history.SaveToHistory(3, test::Uniform(2, 2, 1), "kind 3"), std::invalid_argument);
    });
}

TEST(HistorySnapshots, APictureTooLargeForAJpegIsRefusedAndChangesNothing) {
    ExpectRefusedStoreChangesNothing([](UndoHistory& history) {
        EXPECT_THROW(history.SaveToHistory(kResultStep, Bitmap(65501, 1), "wide"), PictureError);
    });
}

TEST(HistorySnapshots, TheCurrentSnapshotFollowsUndoAndRedo) {
    UndoHistory history;
    EXPECT_EQ(history.currentSnapshot(kResultStep), nullptr);
    Store(history, kSourceStep, "a");
    Store(history, kResultStep, "b");
    Store(history, kResultStep, "c");
    EXPECT_EQ(history.currentSnapshot(kResultStep), &history.ResultHistory().snapshots[1]);
    history.undo();
    EXPECT_EQ(history.currentSnapshot(kResultStep), &history.ResultHistory().snapshots[0]);
    EXPECT_EQ(history.currentSnapshot(kSourceStep), &history.SourceHistory().snapshots[0]);
    EXPECT_EQ(history.currentSnapshot(0), nullptr);
}

TEST(HistoryNames, RenamingTheResultStepsLeavesTheSourceStepsAndTheirPictures) {
    UndoHistory history;
    Store(history, kSourceStep, "a");
    Store(history, kResultStep, "b");
    Store(history, kResultStep, "c");
    history.RenameResultSteps([](const std::string& name) { return name == "b" ? "bb" : name; });
    EXPECT_EQ(history.SourceHistory().names, std::vector<std::string>{"a"});
    EXPECT_EQ(history.ResultHistory().names, (std::vector<std::string>{"bb", "c"}));
    const std::optional<RestoredSnapshot> restored = history.undo();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name, "bb");
    EXPECT_NEAR(restored->picture.pixel(2, 1)[0], GreyOf("b"), 1);
}

}  // namespace
}  // namespace mq
