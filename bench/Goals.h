#pragma once
// The goals of the benchmark programs, measured so that a goal holds or fails alike on a
// quiet machine and on one that other work loads: the pieces of work that a goal compares
// run in the same process, interleaved (each round runs a batch of every piece once, the
// order turning by one piece each round, so that the numerator and its floor alternate),
// and each figure is taken of the pieces' medians over the rounds. A figure is printed
// with its spread, the middle half of the figures of the single rounds, and with whether
// its goal holds; Run's result, the program's exit status, says whether every goal held.
//
// Times are the measuring thread's processor time by default, which the other work of a
// loaded machine does not add to; work that waits on the disk is timed by the wall clock.
// A growth figure is the exponent of a cost's growth with the size of the battle: the
// slope of the logarithm of the time over the logarithm of the size (1 grows in proportion,
// 2 with the square), fitted to the medians at each size.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

enum class Timing { kCpu, kWall };

// The processor time of the calling thread, and the wall clock's time, in seconds.
inline double ProcessorSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
inline double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// How a figure is held to its goal; kNone prints it for information.
enum class Bound { kNone, kAtMost, kBelow, kAtLeast };

class Goals {
public:
    // `rounds` rounds, each running every piece for at least `batchSeconds`.
    explicit Goals(Timing timing = Timing::kCpu, int rounds = 15, double batchSeconds = 0.01)
        : timing_(timing), rounds_(std::max(rounds, 3)), batchSeconds_(batchSeconds) {}

    // A single run of each piece with no run before it: for pieces too long to repeat
    // whose figures the machine's load does not change (a Value of processor time).
    static Goals Once(Timing timing) {
        Goals g(timing, 3, 0);
        g.rounds_ = 1;
        g.once_ = true;
        return g;
    }

    // A piece of work: `run` does it once; `prepare`, when given, runs before each run
    // outside the timing (each run is then timed on its own); `enter`, when given, before
    // each batch of runs outside the timing (what the piece shares with others is set up
    // for it there). Gives the piece's index.
    int Add(std::string name, std::function<void()> run, std::function<void()> prepare = {},
            std::function<void()> enter = {}) {
        Piece p;
        p.name = std::move(name);
        p.run = std::move(run);
        p.prepare = std::move(prepare);
        p.enter = std::move(enter);
        pieces_.push_back(std::move(p));
        return static_cast<int>(pieces_.size()) - 1;
    }

    // The time of piece a over that of piece b; with `per`, over `*per` times b (read after
    // the runs: a cost per unit of work).
    void Ratio(std::string label, int a, int b, Bound bound = Bound::kNone, double limit = 0,
               const double* per = nullptr) {
        Figure& f = AddFigure(std::move(label), Figure::kRatio, bound, limit);
        f.pieces = {a, b};
        f.per = per;
    }
    // The exponent of the pieces' growth with the sizes they are measured at.
    void Growth(std::string label, std::vector<int> pieces, std::vector<double> sizes,
                Bound bound = Bound::kNone, double limit = 0) {
        Figure& f = AddFigure(std::move(label), Figure::kGrowth, bound, limit);
        f.pieces = std::move(pieces);
        f.sizes = std::move(sizes);
    }
    // A value read after each round (what the round's runs left, as the worst single step
    // of a phase), in `unit`.
    void Value(std::string label, std::function<double()> read, Bound bound, double limit,
               const char* unit) {
        Figure& f = AddFigure(std::move(label), Figure::kValue, bound, limit);
        f.read = std::move(read);
        f.unit = unit;
    }

    // Measures every piece, prints each piece's median and each figure; 0 when every goal
    // held, 1 when one failed.
    int Run() {
        Measure();
        if (once_)
            std::printf("-- goals, from one run (%s time)\n",
                        timing_ == Timing::kCpu ? "processor" : "wall-clock");
        else
            std::printf("-- goals, from %d interleaved rounds (%s time)\n", rounds_,
                        timing_ == Timing::kCpu ? "processor" : "wall-clock");
        for (const Piece& p : pieces_)
            std::printf("  %s: %s a run\n", p.name.c_str(), Duration(Median(p.seconds)).c_str());
        int held = 0, failed = 0;
        for (const Figure& f : figures_) {
            std::vector<double> rounds;
            double figure = 0;
            Evaluate(f, figure, rounds);
            std::sort(rounds.begin(), rounds.end());
            const double low = Quantile(rounds, 0.25), high = Quantile(rounds, 0.75);
            std::string verdict;
            if (f.bound != Bound::kNone) {
                const bool holds = Holds(f.bound, figure, f.limit);
                (holds ? held : failed) += 1;
                verdict = std::string("; goal ") + BoundText(f.bound) + " " + Number(f.limit) +
                          ": " + (holds ? "holds" : "FAILS");
            }
            std::printf("%s: %s%s (spread %s to %s%s)\n", f.label.c_str(), Number(figure).c_str(),
                        f.unit, Number(low).c_str(), Number(high).c_str(), verdict.c_str());
        }
        std::printf("goals: %d held, %d failed\n", held, failed);
        return failed == 0 ? 0 : 1;
    }

private:
    struct Piece {
        std::string name;
        std::function<void()> run;
        std::function<void()> prepare;
        std::function<void()> enter;
        long batch = 1;              // runs a round
        std::vector<double> seconds; // a run, by round
    };
    struct Figure {
        std::string label;
        enum Kind { kRatio, kGrowth, kValue } kind = kRatio;
        std::vector<int> pieces;
        std::vector<double> sizes;
        std::function<double()> read;
        Bound bound = Bound::kNone;
        double limit = 0;
        const double* per = nullptr;
        const char* unit = "";
        std::vector<double> values; // kValue: by round
    };

    Figure& AddFigure(std::string label, Figure::Kind kind, Bound bound, double limit) {
        Figure f;
        f.label = std::move(label);
        f.kind = kind;
        f.bound = bound;
        f.limit = limit;
        figures_.push_back(std::move(f));
        return figures_.back();
    }

    double Now() const { return timing_ == Timing::kCpu ? ProcessorSeconds() : WallSeconds(); }

    // The time of one run, over a batch of n runs.
    double TimeBatch(Piece& p, long n) {
        if (p.enter)
            p.enter();
        if (!p.prepare) {
            const double t0 = Now();
            for (long i = 0; i < n; ++i)
                p.run();
            return (Now() - t0) / static_cast<double>(n);
        }
        double total = 0;
        for (long i = 0; i < n; ++i) {
            p.prepare();
            const double t0 = Now();
            p.run();
            total += Now() - t0;
        }
        return total / static_cast<double>(n);
    }

    void Measure() {
        // Each piece runs once unmeasured, then its batch is sized to the round's time.
        for (Piece& p : pieces_) {
            if (once_)
                break;
            TimeBatch(p, 1);
            long n = 1;
            double t = TimeBatch(p, n);
            while (t * static_cast<double>(n) < batchSeconds_ / 4 && n < (1L << 30)) {
                n *= 4;
                t = TimeBatch(p, n);
            }
            p.batch = std::max(1L, static_cast<long>(std::ceil(batchSeconds_ / std::max(t, 1e-9))));
            p.batch = std::min(p.batch, std::max(n * 8, 1L));
        }
        const std::size_t count = pieces_.size();
        for (int r = 0; r < rounds_; ++r) {
            for (std::size_t k = 0; k < count; ++k) {
                Piece& p = pieces_[(k + static_cast<std::size_t>(r)) % count];
                p.seconds.push_back(TimeBatch(p, p.batch));
            }
            for (Figure& f : figures_)
                if (f.kind == Figure::kValue)
                    f.values.push_back(f.read());
        }
    }

    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return Quantile(v, 0.5);
    }
    // Of sorted values, linearly between the two nearest.
    static double Quantile(const std::vector<double>& sorted, double q) {
        if (sorted.empty())
            return 0;
        const double at = q * static_cast<double>(sorted.size() - 1);
        const auto i = static_cast<std::size_t>(at);
        const std::size_t j = std::min(i + 1, sorted.size() - 1);
        return sorted[i] + (sorted[j] - sorted[i]) * (at - static_cast<double>(i));
    }
    // The least-squares slope of log time over log size.
    static double Exponent(const std::vector<double>& sizes, const std::vector<double>& times) {
        const std::size_t n = std::min(sizes.size(), times.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = std::log(sizes[i]), y = std::log(std::max(times[i], 1e-12));
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double d = static_cast<double>(n) * sxx - sx * sx;
        return d == 0 ? 0 : (static_cast<double>(n) * sxy - sx * sy) / d;
    }

    void Evaluate(const Figure& f, double& figure, std::vector<double>& rounds) const {
        switch (f.kind) {
        case Figure::kRatio: {
            const Piece& a = pieces_[static_cast<std::size_t>(f.pieces[0])];
            const Piece& b = pieces_[static_cast<std::size_t>(f.pieces[1])];
            const double per = f.per && *f.per > 0 ? *f.per : 1.0;
            const double mb = Median(b.seconds);
            figure = mb > 0 ? Median(a.seconds) / mb / per : 0;
            for (std::size_t r = 0; r < a.seconds.size() && r < b.seconds.size(); ++r)
                rounds.push_back(b.seconds[r] > 0 ? a.seconds[r] / b.seconds[r] / per : 0);
            break;
        }
        case Figure::kGrowth: {
            std::vector<double> medians;
            for (int i : f.pieces)
                medians.push_back(Median(pieces_[static_cast<std::size_t>(i)].seconds));
            figure = Exponent(f.sizes, medians);
            for (int r = 0; r < rounds_; ++r) {
                std::vector<double> times;
                for (int i : f.pieces)
                    times.push_back(pieces_[static_cast<std::size_t>(i)].seconds[r]);
                rounds.push_back(Exponent(f.sizes, times));
            }
            break;
        }
        case Figure::kValue:
            figure = Median(f.values);
            rounds = f.values;
            break;
        }
    }

    static bool Holds(Bound bound, double figure, double limit) {
        switch (bound) {
        case Bound::kAtMost:
            return figure <= limit;
        case Bound::kBelow:
            return figure < limit;
        case Bound::kAtLeast:
            return figure >= limit;
        case Bound::kNone:
            break;
        }
        return true;
    }
    static const char* BoundText(Bound bound) {
        switch (bound) {
        case Bound::kAtMost:
            return "at most";
        case Bound::kBelow:
            return "below";
        case Bound::kAtLeast:
            return "at least";
        case Bound::kNone:
            break;
        }
        return "";
    }
    // Two decimals, or three significant digits for small figures.
    static std::string Number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, std::fabs(v) < 0.1 && v != 0 ? "%.3g" : "%.2f", v);
        return text;
    }
    static std::string Duration(double seconds) {
        char text[32];
        if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else if (seconds >= 1e-6)
            std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        else
            std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
        return text;
    }

    Timing timing_;
    int rounds_;
    bool once_ = false;
    double batchSeconds_;
    std::vector<Piece> pieces_;
    std::vector<Figure> figures_;
};

// The whole main of a benchmark program with goals: runs the benchmarks the command line
// selects (the table of single timings), then `add` sets up the goals' pieces and figures,
// which run interleaved; the result is the program's exit status. A run given a filter
// (--benchmark_filter) measures only what it selects, without the goals; a run given
// --goals measures only the goals.
inline int RunWithGoals(int argc, char** argv, Goals& goals,
                        const std::function<void(Goals&)>& add) {
    bool filtered = false, goalsOnly = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        filtered = filtered || arg.rfind("--benchmark_filter", 0) == 0;
        if (i > 0 && arg == "--goals")
            goalsOnly = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (!goalsOnly)
        benchmark::RunSpecifiedBenchmarks();
    int result = 0;
    if (filtered && !goalsOnly) {
        std::printf("goals: not measured in a filtered run\n");
    } else {
        add(goals);
        result = goals.Run();
    }
    benchmark::Shutdown();
    return result;
}

} // namespace bench
