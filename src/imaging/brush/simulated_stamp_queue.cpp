#include "imaging/brush/simulated_stamp_queue.h"

#include <algorithm>
#include <thread>

#include "imaging/ops/engine_progress.h"

namespace mq {
namespace {

// The strokes a band lays between two let-ins of the events: the queue of
// the first fifteen levels of a 6-megapixel painting took 60 ms to lay.
constexpr int kStrokesBetweenEvents = 64;

}  // namespace

void StampQueue::add(const WorkingBrush& brush, const std::uint8_t* colours, const std::vector<Point>& path,
                     int opacity) {
    if (path.empty()) return;
    int top = path.front().y, bottom = top;
    for (const Point& p : path) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    kept_.push_back({&brush, colours_.size(), paths_.size(), path.size(), opacity, top, bottom + brush.height() - 1});
    colours_.insert(colours_.end(), colours, colours + 3 * static_cast<std::size_t>(brush.width()) * brush.height());
    paths_.insert(paths_.end(), path.begin(), path.end());
}

void StampQueue::lay(Bitmap& canvas) {
    if (kept_.empty()) return;
    const int h = canvas.height();
    const int bands = std::clamp(h / 16, 1, static_cast<int>(3 * (team_.helpers() + 1)));
    const std::thread::id caller = std::this_thread::get_id();
    LoopEvents events(host_, kStrokesBetweenEvents);
    auto band = [&](std::size_t b) {
        const int y0 = static_cast<int>(std::int64_t{h} * static_cast<std::int64_t>(b) / bands);
        const int y1 = static_cast<int>(std::int64_t{h} * static_cast<std::int64_t>(b + 1) / bands);
        // The band's rows as a canvas of their own, the stamps moved up by y0.
        const CanvasView rows{canvas.row(y0), canvas.stride(), canvas.width(), y1 - y0};
        const bool letsIn = std::this_thread::get_id() == caller;
        int laid = 0;
        for (const Kept& k : kept_) {
            if (k.bottom < y0 || k.top >= y1) continue;
            if (letsIn) events.at(++laid);
            StampPath(rows, *k.brush, colours_.data() + k.colours, {paths_.data() + k.path, k.steps}, 0, -y0,
                      k.opacity, vectors_);
        }
    };
    team_.run(static_cast<std::size_t>(bands), band);
    kept_.clear();
    colours_.clear();
    paths_.clear();
}

}  // namespace mq
