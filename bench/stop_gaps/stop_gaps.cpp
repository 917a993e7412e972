// How soon a whole effect answers the user: runs effect N on a picture with
// a host that notes the time of every pump and of every let-in of events
// inside a long stretch (where the program reads Escape and repaints the
// progress bar) and, with --stop-after S, raises the stop
// flag at the first pump S seconds in, as Escape would. Prints the run's
// time, its pumps and progress calls, the longest stretch without a pump,
// and the time from the stop to the driver's return.
//
//   mq-stop-gaps N IN [--params p1,p2,p3,p4,p5] [--max] [--seed S] [--stop-after SECONDS]
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/engine_inputs.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/headless_host.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/effect_table.h"
#include "imaging/work_aside.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The program's host as far as timing goes: busy, and stopped by the first
// pump or let-in after the stop time, as the program sees Escape in either.
class TimingHost : public mq::HeadlessHost {
public:
    TimingHost(Clock::time_point start, double stopAfter) : start_(start), last_(start), stopAfter_(stopAfter) {}

    bool stopRequested() const override { return stopped_; }
    bool busy() const override { return true; }
    void pump() override {
        ++pumps_;
        eventsSeen();
    }
    void letEventsIn() override {
        ++letIns_;
        eventsSeen();
    }
    void showProgress(int, int, int, int) override { ++progress_; }

    void report(Clock::time_point end) const {
        std::cout << "run " << Seconds(end - start_) * 1000 << " ms, " << pumps_ << " pumps, " << letIns_
                  << " let-ins, " << progress_ << " progress calls\n";
        const Clock::duration tail = end - last_;
        if (tail > longest_)
            std::cout << "longest stretch without a pump " << Seconds(tail) * 1000 << " ms, from the last pump to the end\n";
        else
            std::cout << "longest stretch without a pump " << Seconds(longest_) * 1000 << " ms, ending at "
                      << Seconds(longestEnd_) << " s\n";
        if (stopped_)
            std::cout << "stop raised at " << Seconds(stoppedAt_ - start_) << " s, answered in "
                      << Seconds(end - stoppedAt_) * 1000 << " ms\n";
    }

private:
    void eventsSeen() {
        const Clock::time_point now = Clock::now();
        if (now - last_ > longest_) longest_ = now - last_, longestEnd_ = now - start_;
        last_ = now;
        if (!stopped_ && stopAfter_ >= 0 && Seconds(now - start_) >= stopAfter_) stopped_ = true, stoppedAt_ = now;
    }

    Clock::time_point start_, last_, stoppedAt_;
    Clock::duration longest_{};
    Clock::duration longestEnd_{};
    double stopAfter_;
    bool stopped_ = false;
    long pumps_ = 0, letIns_ = 0, progress_ = 0;
};

// --params as mq-render reads it: five whole numbers.
mq::EffectParameters ParseParams(const std::string& text) {
    const std::vector<int> p = mq::cli::ParseList(text, "--params");
    if (p.size() != 5) throw std::invalid_argument("--params takes five values, P1..P5");
    return {p[0], p[1], p[2], p[3], p[4]};
}

}  // namespace

int main(int argc, char** argv) {
    const mq::LeftRunningFinishedAtQuit leftRunning;  // a picture still being made when the stop came
    if (argc < 3) {
        std::cerr << "usage: mq-stop-gaps N IN [--params p1,p2,p3,p4,p5] [--max] [--seed S] [--stop-after SECONDS]\n";
        return 2;
    }
    try {
        const int effect = std::atoi(argv[1]);
        const mq::Bitmap source = mq::ReadPictureFile(argv[2]);
        mq::EffectParameters params = mq::runs::DefaultParameters(effect);
        bool maxMode = false;
        std::uint32_t seed = 7;
        double stopAfter = -1;
        for (int i = 3; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--max") maxMode = true;
            else if (a == "--params" && i + 1 < argc) params = ParseParams(argv[++i]);
            else if (a == "--seed" && i + 1 < argc) seed = static_cast<std::uint32_t>(std::atol(argv[++i]));
            else if (a == "--stop-after" && i + 1 < argc) stopAfter = std::atof(argv[++i]);
            else throw std::invalid_argument("unknown argument " + a);
        }
        const mq::RunResources resources = mq::RunResources::Catalogue();
        const mq::RunInputs in{source, params, {}, mq::cli::SourceMean(source), maxMode, resources};
        mq::Bitmap result = source;
        mq::RandomGenerator random(seed);
        mq::EngineCaches caches;
        mq::RunView view;
        const Clock::time_point start = Clock::now();
        TimingHost host(start, stopAfter);
        mq::RunEnvironment env{{host, random, caches}, view};
        mq::EndingAtAStoppedFetch(env, [&] { return mq::runs::EffectRowOf(effect).draw(in, result, env); });
        host.report(Clock::now());
    } catch (const std::exception& e) {
        std::cerr << "mq-stop-gaps: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
