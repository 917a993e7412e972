#include "imaging/history/undo_history.h"

#include <stdexcept>

#include "imaging/codecs/jpeg_codec.h"
#include "imaging/on_worker.h"

namespace mq {

UndoHistory& UndoHistory::settled() {
    if (!pending_) return *this;
    PendingSnapshot done = std::move(*pending_);
    pending_.reset();
    try {
        list(done.kind).snapshots.back() = done.bytes.get();
    } catch (const std::exception&) {
        takeBackLatestStep(done.undoEnabledBefore);
    }
    return *this;
}

// The latest step is the current one and the last of its kind.
void UndoHistory::takeBackLatestStep(bool undoEnabledBefore) {
    SnapshotList& held = list(kindOf(historyIndex_));
    held.snapshots.pop_back();
    held.names.pop_back();
    --held.top;
    historyKinds_[static_cast<std::size_t>(historyIndex_)] = 0;
    --historyIndex_;
    undoEnabled_ = undoEnabledBefore;
}

int UndoHistory::kindOf(int step) const {
    if (step < 1 || step > kHistoryCapacity) return 0;
    return historyKinds_[static_cast<std::size_t>(step)];
}

int UndoHistory::countSteps() const {
    int n = 0;
    while (kindOf(n + 1) != 0) ++n;
    return n;
}

const std::vector<std::uint8_t>* UndoHistory::currentSnapshot(int kind) {
    if (kind != kSourceStep && kind != kResultStep) return nullptr;
    settled();
    const SnapshotList& held = lists_[kind - 1];
    if (held.top < 0) return nullptr;
    return &held.snapshots[static_cast<std::size_t>(held.top)];
}

void UndoHistory::discardRedoSteps() {
    for (int step = historyIndex_ + 1; kindOf(step) != 0; ++step)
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
    const int count = countSteps();
    int dropped = 1;
    while (dropped <= count && list(kindOf(dropped)).snapshots.size() < 2) ++dropped;
    if (dropped > count) return;
    SnapshotList& held = list(kindOf(dropped));
    held.snapshots.erase(held.snapshots.begin());
    held.names.erase(held.names.begin());
    --held.top;
    for (int step = dropped; step <= count; ++step)
        historyKinds_[static_cast<std::size_t>(step)] = kindOf(step + 1);
    --historyIndex_;
}

void UndoHistory::RenameResultSteps(const std::function<std::string(const std::string&)>& rename) {
    settled();
    for (std::string& name : list(kResultStep).names) name = rename(name);
}

void UndoHistory::SaveToHistory(int kind, const Bitmap& picture, const std::string& name) {
    if (kind != kSourceStep && kind != kResultStep)
        throw std::invalid_argument("a history step is of kind 1 or 2, not " + std::to_string(kind));
    if (!picture.empty()) CheckJpegEncodable(picture);
    settled();
    // The copy is made before anything changes, so running out of memory
    // for it leaves the history as it was.
    std::optional<PendingSnapshot> encoding;
    if (!picture.empty())
        encoding = PendingSnapshot{kind, undoEnabled_, OnWorker([copy = picture] {
                                       return EncodeJpeg(copy, kSnapshotQuality, std::nullopt);
                                   })};
    discardRedoSteps();
    if (historyIndex_ >= kHistoryCapacity) CleanHistory();
    ++historyIndex_;
    historyKinds_[static_cast<std::size_t>(historyIndex_)] = kind;
    SnapshotList& held = list(kind);
    ++held.top;
    held.snapshots.emplace_back();
    held.names.push_back(name);
    if (historyIndex_ > 2) undoEnabled_ = true;
    pending_ = std::move(encoding);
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
    settled();
    const int kind = kindOf(historyIndex_);
    if (kind == 0 || list(kind).top < 0) return std::nullopt;
    SnapshotList& held = list(kind);
    const bool moves = held.top > 0;
    RestoredSnapshot restored = decode(kind, moves ? held.top - 1 : held.top);
    if (moves) {
        --historyIndex_;
        --held.top;
    }
    if (historyIndex_ <= 2) undoEnabled_ = false;
    if (kindOf(historyIndex_ + 1) != 0) redoEnabled_ = true;
    return restored;
}

std::optional<RestoredSnapshot> UndoHistory::redo() {
    settled();
    const int kind = kindOf(historyIndex_ + 1);
    if (kind == 0) return std::nullopt;
    SnapshotList& held = list(kind);
    RestoredSnapshot restored = decode(kind, held.top + 1);
    ++historyIndex_;
    ++held.top;
    if (historyIndex_ > 1) undoEnabled_ = true;
    if (kindOf(historyIndex_ + 1) == 0) redoEnabled_ = false;
    return restored;
}

}  // namespace mq
