// The undo history of the two pictures: every command that changes the
// source or the result picture stores a step, a JPEG copy (quality 95, in
// memory) of the picture it changed with a name. Undo goes back one step and
// gives the previous copy of the picture that step changed; redo goes
// forward again. At most 510 steps are held; storing one more first drops the
// oldest, and storing a step discards the steps that could still be redone.
//
// The model keeps the state of the undo and redo commands too; the main
// window shows it on its menu items and toolbar icons.
//
// The latest step's JPEG is made on a thread of its own from a copy of the
// picture, so the command that stored it does not wait for it; every other
// operation of the history (and its end) first waits for it and files it.
// Where no thread can be started, the JPEG is made when it is first needed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// The kinds of step: 1 changed the source picture, 2 the result picture.
inline constexpr int kSourceStep = 1;
inline constexpr int kResultStep = 2;
inline constexpr int kHistoryCapacity = 510;
inline constexpr int kSnapshotQuality = 95;

// The snapshots of one picture in the order of their steps, each with its
// name (the source picture's name, or the effect that made the result), and
// the index of the one in effect (-1 when there is none).
struct SnapshotList {
    std::vector<std::vector<std::uint8_t>> snapshots;
    std::vector<std::string> names;
    int top = -1;
};

// A snapshot given back by undo or redo, decoded.
struct RestoredSnapshot {
    int kind = 0;
    Bitmap picture;
    std::string name;
};

class UndoHistory {
public:
    // Stores a step of `kind` holding `picture` and `name` (UTF-8). A
    // picture too large for a JPEG is refused (PictureError) and leaves the
    // history as it was; one whose encoding fails later (memory exhausted)
    // takes its step back out again when the history next waits for it. An
    // empty picture (a pane that shows none yet) is kept as an empty
    // snapshot and comes back empty. Throws std::invalid_argument for a kind
    // other than 1 or 2.
    void SaveToHistory(int kind, const Bitmap& picture, const std::string& name);

    // Gives every result step the name `rename` makes of its name (the
    // effects' names in another language).
    void RenameResultSteps(const std::function<std::string(const std::string&)>& rename);

    // One step back: the snapshot now in effect for the kind of the current
    // step. A kind whose first snapshot is in effect does not move and gives
    // that snapshot again. Nothing (and no change) when there is no step.
    std::optional<RestoredSnapshot> undo();
    // One step forward; nothing (and no change) when no step can be redone.
    std::optional<RestoredSnapshot> redo();

    bool undoEnabled() const { return undoEnabled_; }
    bool redoEnabled() const { return redoEnabled_; }

    // Steps are numbered from 1; the kind of a step outside 1..stepCount() is 0.
    int HistoryIndex() { return settled().historyIndex_; }
    int HistoryKind(int step) { return settled().kindOf(step); }
    int stepCount() { return settled().countSteps(); }
    const SnapshotList& SourceHistory() { return settled().lists_[0]; }
    const SnapshotList& ResultHistory() { return settled().lists_[1]; }
    // The encoded snapshot in effect for a kind, if there is one (the
    // retouch brush decodes the current result snapshot).
    const std::vector<std::uint8_t>* currentSnapshot(int kind);

private:
    // The latest step's snapshot while its JPEG is still being made, with
    // the state of the undo command from before that step.
    struct PendingSnapshot {
        int kind = 0;
        bool undoEnabledBefore = false;
        std::future<std::vector<std::uint8_t>> bytes;
    };

    // Waits for the pending snapshot and files it (or takes its step back
    // out when its encoding failed); gives *this.
    UndoHistory& settled();
    int kindOf(int step) const;
    int countSteps() const;
    SnapshotList& list(int kind) { return lists_[kind - 1]; }
    void discardRedoSteps();
    void CleanHistory();
    RestoredSnapshot decode(int kind, int at) const;
    void takeBackLatestStep(bool undoEnabledBefore);

    // Entry i (1 .. kHistoryCapacity) is the kind of step i; 0 after the last step.
    std::array<int, kHistoryCapacity + 2> historyKinds_{};
    int historyIndex_ = 0;
    SnapshotList lists_[2];
    bool undoEnabled_ = false;
    bool redoEnabled_ = false;
    std::optional<PendingSnapshot> pending_;
};

}  // namespace mq
