// The threads of run_many: the items handed out while the calling thread is
// still preparing the later ones, and helper threads kept from one call to
// the next.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>

namespace quvex::python {

// Items 0 .. count - 1, taken one at a time by any number of threads; a
// thread that takes item i waits until the item is ready, so that no thread
// stands idle while the inputs are still being written.
class WorkQueue {
public:
    explicit WorkQueue(std::size_t count) : count_(count) {}
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Items 0 .. i are ready; they are announced in order.
    void ready(std::size_t i) {
        ready_.store(i + 1, std::memory_order_release);
        ready_.notify_all();
    }

    // No item is handed out any more; waiting threads return.
    void stop() {
        ready_.store(kStopped, std::memory_order_release);
        ready_.notify_all();
    }

    // Runs `work(i)` on each item this thread takes, until none is left or
    // the queue is stopped.
    template <class Work>
    void drain(Work&& work) {
        for (std::size_t i = next_++; i < count_ && waitFor(i); i = next_++)
            work(i);
    }

private:
    static constexpr std::size_t kStopped = std::numeric_limits<std::size_t>::max();

    // Whether item i became ready (false: the queue was stopped).
    bool waitFor(std::size_t i) {
        std::size_t seen = ready_.load(std::memory_order_acquire);
        while (seen <= i) {
            ready_.wait(seen, std::memory_order_acquire);
            seen = ready_.load(std::memory_order_acquire);
        }
        return seen != kStopped;
    }

    const std::size_t count_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> ready_{0};
};

class KeptThreads;

// Runs a task on helper threads beside the calling thread, from start()
// until wait() or destruction. The helpers are threads kept for the whole
// process (as many as it has cores) when no other call is using them: they
// keep what their thread-local stores and their allocator's memory hold,
// where threads made for one call would build it anew and fault it in again
// page by page. Else, and beyond that number, they are threads of this
// call's own. The task must not raise.
class HelperThreads {
public:
    HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads();

    // Starts `task` on `count` helpers. Called with the interpreter lock
    // held, once.
    void start(std::size_t count, const std::function<void()>& task);
    // Returns when every helper started has finished the task.
    void wait();

private:
    struct Own;
    KeptThreads* kept_ = nullptr; // the kept threads, while they run the task
    std::unique_ptr<Own> own_;
};

} // namespace quvex::python
