#include "run_threads.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace quvex::python {

// Threads that wait for the next call's task, one task at a time. Never
// destroyed: at the process's exit they are still waiting, and are let be.
class KeptThreads {
public:
    // Starts `task` on `count` threads; false while another call uses them.
    bool start(std::size_t count, const std::function<void()>& task) {
        std::lock_guard guard(lock_);
        if (busy_) return false;
        while (threads_.size() < count)
            threads_.emplace_back(&KeptThreads::serve, this, threads_.size());
        busy_ = true;
        task_ = task;
        wanted_ = running_ = count;
        ++round_;
        wake_.notify_all();
        return true;
    }

    void wait() {
        std::unique_lock guard(lock_);
        finished_.wait(guard, [this] { return running_ == 0; });
        task_ = nullptr;
        busy_ = false;
    }

private:
    // Thread `index` runs the task of each round that wants it. A round ends
    // only when all it wants have finished, so none of them misses it.
    void serve(std::size_t index) {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [&] { return round_ != seen; });
                seen = round_;
                if (index >= wanted_) continue;
            }
            task_(); // left alone until running_ comes down to 0
            std::lock_guard guard(lock_);
            if (--running_ == 0) finished_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    std::function<void()> task_;
    std::size_t wanted_ = 0, running_ = 0;
    std::uint64_t round_ = 0;
    bool busy_ = false;
};

namespace {

// The interpreter lock keeps callers apart. A child forked from this process
// has none of its parent's threads: it makes threads of its own.
KeptThreads& keptThreads() {
    static KeptThreads* kept = nullptr;
    static pid_t owner = 0;
    if (kept == nullptr || owner != ::getpid()) {
        kept = new KeptThreads;
        owner = ::getpid();
    }
    return *kept;
}

} // namespace

struct HelperThreads::Own {
    std::vector<std::jthread> threads;
};

HelperThreads::HelperThreads() = default;

HelperThreads::~HelperThreads() {
    wait();
}

// No more threads are kept than the machine has cores; a call that asks for
// more makes the others for itself.
void HelperThreads::start(std::size_t count, const std::function<void()>& task) {
    const std::size_t most = std::max(1u, std::thread::hardware_concurrency());
    KeptThreads& kept = keptThreads();
    if (count > 0 && kept.start(std::min(count, most), task)) {
        kept_ = &kept;
        count -= std::min(count, most);
    }
    if (count == 0) return;
    own_ = std::make_unique<Own>();
    for (std::size_t t = 0; t < count; ++t)
        own_->threads.emplace_back(task);
}

void HelperThreads::wait() {
    if (kept_ != nullptr) kept_->wait();
    kept_ = nullptr;
    own_.reset();
}

} // namespace quvex::python
