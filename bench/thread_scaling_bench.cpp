// How the engine alone scales on two threads: 1,000 length variants of the
// steel-pipe example, analysed on one thread and then on two, in memory and
// from files (each thread writing its own report and plot files, all in one
// folder), the rounds alternating so that a load that comes and goes weighs on
// both alike. The second thread is kept from round to round.
//
//     quvex_thread_bench [examples/steel-pipe-sand-clay.qx6d] [rounds]
//
// Prints the medians of wall-clock and CPU time, and the two-thread to
// one-thread ratios: a wall ratio of 0.5 is perfect scaling; a CPU ratio above
// 1 is work that two analyses at once make each other do.
#include <quvex/engine.hpp>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kVariants = 1000;

double processCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// "v12.qx6d" and the like (kept apart from `"v" + std::to_string(i)`, on
// which GCC 12 gives a false -Wrestrict warning).
std::string numbered(const char* stem, std::size_t n, const char* extension = "") {
    std::string name = stem;
    name += std::to_string(n);
    name += extension;
    return name;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The example with its pile 40 to 90 ft long: the sixth value of the fifth
// line is the total length.
std::vector<std::string> variants(const std::string& example) {
    std::vector<std::string> lines;
    std::istringstream in(example);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() < 5) {
        std::fprintf(stderr, "not a data file: fewer than five lines\n");
        std::exit(1);
    }
    std::istringstream pile(lines[4]);
    std::vector<std::string> values;
    for (std::string v; pile >> v;)
        values.push_back(v);
    if (values.size() < 6) {
        std::fprintf(stderr, "not a data file: the pile line has fewer than six values\n");
        std::exit(1);
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kVariants; ++i) {
        values[5] = std::to_string(40 + static_cast<int>(i % 51));
        std::string text;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (l == 4) {
                for (const std::string& v : values) {
                    text += v;
                    text += ' ';
                }
            } else {
                text += lines[l];
            }
            text += '\n';
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

struct Setup {
    std::vector<std::string> texts;
    fs::path folder; // the data files, and the outputs of each thread
};

// The second thread, kept for every round as run_many keeps its helpers (a
// thread made for each round would start each with a cold allocator).
class Helper {
public:
    Helper() : thread_([this] { serve(); }) {}
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() {
        task_ = nullptr;
        quit_ = true;
        sync_.arrive_and_wait();
    }

    // Runs `task` (when there is one) beside `own`; returns when both are done.
    void together(const std::function<void()>& task, const std::function<void()>& own) {
        task_ = task;
        sync_.arrive_and_wait();
        own();
        sync_.arrive_and_wait();
    }

private:
    void serve() {
        for (;;) {
            sync_.arrive_and_wait();
            if (quit_) return;
            if (task_) task_();
            sync_.arrive_and_wait();
        }
    }

    std::barrier<> sync_{2};
    std::function<void()> task_;
    bool quit_ = false;
    std::jthread thread_; // last: it starts once the rest is built
};

// Every analysis of the variants on one thread or two; wall and CPU seconds.
std::pair<double, double> analyseAll(const Setup& s, Helper& helper, bool twoThreads, bool files) {
    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    auto work = [&](unsigned t) {
        std::ostringstream console;
        quvex::RunRequest request;
        quvex::OutputTexts out;
        const std::string stem = (s.folder / numbered("out", t)).string();
        for (std::size_t i = next++; i < s.texts.size(); i = next++) {
            console.str("");
            quvex::RunResult r;
            if (files) {
                request.files = {(s.folder / numbered("v", i, ".qx6d")).string(),
                                 stem + ".qx6o", stem + ".qx6p", ""};
                r = quvex::runAnalysis(request, console);
            } else {
                request.files = {"pile.qx6d", "pile.qx6o", "pile.qx6p", ""};
                r = quvex::runAnalysisInMemory(request, {s.texts[i], std::nullopt}, out, console);
            }
            if (r.status != 0) ++failed;
        }
    };
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = processCpu();
    helper.together(twoThreads ? std::function<void()>([&] { work(1); }) : nullptr,
                    [&] { work(0); });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - wall;
    if (failed > 0) {
        std::fprintf(stderr, "%d analyses failed\n", failed.load());
        std::exit(1);
    }
    return {took.count(), processCpu() - cpu};
}

void report(const char* what, const std::vector<double> (&wall)[2],
            const std::vector<double> (&cpu)[2]) {
    const double w1 = median(wall[0]), w2 = median(wall[1]);
    const double c1 = median(cpu[0]), c2 = median(cpu[1]);
    std::vector<double> wallRatios, cpuRatios; // within each round
    for (std::size_t r = 0; r < wall[0].size(); ++r) {
        wallRatios.push_back(wall[1][r] / wall[0][r]);
        cpuRatios.push_back(cpu[1][r] / cpu[0][r]);
    }
    std::printf("  %s\n    1 thread  %8.1f ms wall %8.1f ms CPU %6.1f us CPU per analysis\n"
                "    2 threads %8.1f ms wall %8.1f ms CPU %6.1f us CPU per analysis\n"
                "    wall ratio %.3f (per round %.3f)   CPU ratio %.3f (per round %.3f)\n",
                what, w1 * 1e3, c1 * 1e3, c1 / kVariants * 1e6, w2 * 1e3, c2 * 1e3,
                c2 / kVariants * 1e6, w2 / w1, median(wallRatios), c2 / c1, median(cpuRatios));
}

} // namespace

int main(int argc, char** argv) {
    const std::string examplePath = argc > 1 ? argv[1] : "examples/steel-pipe-sand-clay.qx6d";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    std::ifstream in(examplePath);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", examplePath.c_str());
        return 1;
    }
    std::ostringstream example;
    example << in.rdbuf();
    Setup s{variants(example.str()),
            fs::temp_directory_path() / ("quvex-thread-bench-" + std::to_string(::getpid()))};
    fs::create_directories(s.folder);
    for (std::size_t i = 0; i < s.texts.size(); ++i)
        std::ofstream(s.folder / numbered("v", i, ".qx6d")) << s.texts[i];

    std::vector<double> wall[2][2], cpu[2][2]; // [files][threads - 1]
    {
        Helper helper;
        analyseAll(s, helper, true, false);
        for (int r = 0; r < rounds; ++r)
            for (int files = 0; files < 2; ++files)
                for (int two = 0; two < 2; ++two) {
                    const auto [w, c] = analyseAll(s, helper, two == 1, files == 1);
                    wall[files][two].push_back(w);
                    cpu[files][two].push_back(c);
                }
    }
    fs::remove_all(s.folder);
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("%zu analyses, medians of %d rounds (load average %.1f on %u cores):\n", kVariants,
                rounds, load[0], std::thread::hardware_concurrency());
    report("in memory", wall[0], cpu[0]);
    report("from files", wall[1], cpu[1]);
    return 0;
}
