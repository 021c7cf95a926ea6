#pragma once
// Single-frame wall times of a benchmark's timed frames, and the counters made of them: frame_us (the
// mean), frame_p50_us, frame_p95_us and frame_p99_us. A mean hides the frames that step physics and
// the odd slow one; a player sees every frame. The storage is reserved before the timed frames, so
// recording a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace sky_bench {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimes(size_t frames) { us_.reserve(frames); }

    // Times one frame: Begin() then End() around it.
    void Begin() { start_ = Clock::now(); }
    void End() { Add(std::chrono::duration<double, std::micro>(Clock::now() - start_).count()); }
    void Add(double us) {
        if (us_.size() < us_.capacity()) us_.push_back(us);
    }

    size_t size() const { return us_.size(); }
    double Mean() const {
        double sum = 0;
        for (double v : us_) sum += v;
        return us_.empty() ? 0 : sum / static_cast<double>(us_.size());
    }
    // The p-th percentile (0..100), nearest rank, of the frames recorded so far.
    double Percentile(double p) const {
        if (us_.empty()) return 0;
        std::vector<double> sorted = us_;
        std::sort(sorted.begin(), sorted.end());
        auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }
    // The four counters; frame_us is the mean of the single frames.
    void Report(benchmark::State& state) const {
        state.counters["frame_us"] = Mean();
        state.counters["frame_p50_us"] = Percentile(50);
        state.counters["frame_p95_us"] = Percentile(95);
        state.counters["frame_p99_us"] = Percentile(99);
    }

private:
    std::vector<double> us_;
    Clock::time_point start_{};
};

} // namespace sky_bench
