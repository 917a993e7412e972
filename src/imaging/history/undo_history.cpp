#include "imaging/history/undo_history.h"

#include <stdexcept>

#include "imaging/codecs/jpeg_codec.h"

namespace mq {

int UndoHistory::HistoryKind(int step) const {
    if (step < 1 || step > kHistoryCapacity) return 0;
    return historyKinds_[static_cast<std::size_t>(step)];
}

int UndoHistory::stepCount() const {
    int n = 0;
    while (HistoryKind(n + 1) != 0) ++n;
    return n;
}

const std::vector<std::uint8_t>* UndoHistory::currentSnapshot(int kind) const {
    if (kind != kSourceStep && kind != kResultStep) return nullptr;
    const SnapshotList& held = lists_[kind - 1];
    if (held.top < 0) return nullptr;
    return &held.snapshots[static_cast<std::size_t>(held.top)];
}

void UndoHistory::discardRedoSteps() {
    for (int step = historyIndex_ + 1; HistoryKind(step) != 0; ++step)
        historyKinds_[static_cast<std::size_t>(step)] = 0;
    for (SnapshotList& held : lists_) {
        const auto kept = static_cast<std::size_t>(held.top + 1);
        held.snapshots.resize(kept);
        held.names.resize(kept);
    }
    redoEnabled_ = false;
}

// Drops the oldest step whose kind keeps another snapshot, so that neither
// picture is ever left without a snapshot in effect: normally step 1; when
// step 1 holds the only snapshot of its kind, the oldest step of the other
// kind. Only called with every step in effect.
void UndoHistory::CleanHistory() {
    const int count = stepCount();
    int dropped = 1;
    while (dropped <= count && list(HistoryKind(dropped)).snapshots.size() < 2) ++dropped;
    if (dropped > count) return;
    SnapshotList& held = list(HistoryKind(dropped));
    held.snapshots.erase(held.snapshots.begin());
    held.names.erase(held.names.begin());
    --held.top;
    for (int step = dropped; step <= count; ++step)
        historyKinds_[static_cast<std::size_t>(step)] = HistoryKind(step + 1);
    --historyIndex_;
}

void UndoHistory::RenameResultSteps(const std::function<std::string(const std::string&)>& rename) {
    for (std::string& name : list(kResultStep).names) name = rename(name);
}

void UndoHistory::SaveToHistory(int kind, const Bitmap& picture, const std::string& name) {
    if (kind != kSourceStep && kind != kResultStep)
        throw std::invalid_argument("a history step is of kind 1 or 2, not " + std::to_string(kind));
    std::vector<std::uint8_t> snapshot;
    if (!picture.empty()) snapshot = EncodeJpeg(picture, kSnapshotQuality, std::nullopt);
    discardRedoSteps();
    if (historyIndex_ >= kHistoryCapacity) CleanHistory();
    ++historyIndex_;
    historyKinds_[static_cast<std::size_t>(historyIndex_)] = kind;
    SnapshotList& held = list(kind);
    ++held.top;
    held.snapshots.push_back(std::move(snapshot));
    held.names.push_back(name);
    if (historyIndex_ > 2) undoEnabled_ = true;
}

RestoredSnapshot UndoHistory::decode(int kind, int at) const {
    const SnapshotList& held = lists_[kind - 1];
    const auto i = static_cast<std::size_t>(at);
    const std::vector<std::uint8_t>& snapshot = held.snapshots[i];
    return RestoredSnapshot{kind, snapshot.empty() ? Bitmap() : DecodeJpeg(snapshot, "history snapshot"),
                            held.names[i]};
}

// Both commands decode before they move, so a snapshot that fails to decode
// leaves the history where it was.
std::optional<RestoredSnapshot> UndoHistory::undo() {
    const int kind = HistoryKind(historyIndex_);
    if (kind == 0 || list(kind).top < 0) return std::nullopt;
    SnapshotList& held = list(kind);
    const bool moves = held.top > 0;
    RestoredSnapshot restored = decode(kind, moves ? held.top - 1 : held.top);
    if (moves) {
        --historyIndex_;
        --held.top;
    }
    if (historyIndex_ <= 2) undoEnabled_ = false;
    if (HistoryKind(historyIndex_ + 1) != 0) redoEnabled_ = true;
    return restored;
}

std::optional<RestoredSnapshot> UndoHistory::redo() {
    const int kind = HistoryKind(historyIndex_ + 1);
    if (kind == 0) return std::nullopt;
    SnapshotList& held = list(kind);
    RestoredSnapshot restored = decode(kind, held.top + 1);
    ++historyIndex_;
    ++held.top;
    if (historyIndex_ > 1) undoEnabled_ = true;
    if (HistoryKind(historyIndex_ + 1) == 0) redoEnabled_ = false;
    return restored;
}

}  // namespace mq
