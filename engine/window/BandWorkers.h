#pragma once
// A few threads that share out one job's pieces with the thread that asks for it: started
// once, woken for each job, joined when the pool goes. The renderer draws the world's rows in
// bands with them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    // `threads` in all, the asking thread's own included: that many less one are started.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls `piece(i)` once for each i in [0, count), on the workers and on the calling
    // thread, in no set order; returns when every call has returned. Pieces must not ask the
    // pool for another job. A worker late to wake leaves its pieces to the others.
    void Run(int count, const std::function<void(int)>& piece);
    // A job comes soon: the workers wake now and wait for it awake (for kAwake), so that it
    // does not wait for them to wake.
    void Wake();

    // How long a worker stays awake for the next job after one (or after Wake), and how
    // long the asking thread waits awake for the workers' last pieces, before they sleep.
    static constexpr std::chrono::microseconds kAwake{300};

private:
    void Work();
    // Takes the next piece of job `job`: false when that job has none left (or is over).
    bool Claim(std::uint32_t job, std::uint32_t count, std::uint32_t& index);
    void Finish();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stopping_ = false;
    std::uint32_t wakes_ = 0;  // calls to Wake
    // The job now offered: its number (also in offered_ and in the top 32 bits of next_),
    // size and pieces.
    std::uint32_t job_ = 0;
    std::uint32_t count_ = 0;
    const std::function<void(int)>* piece_ = nullptr;
    std::atomic<std::uint32_t> offered_{0};
    std::atomic<bool> sleeping_{false};  // a worker may wait on wake_
    // The job's number and its next piece not yet taken, in one word, so that a worker late
    // for one job cannot take a piece of the next.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint32_t> left_{0};  // pieces of the job not yet finished
};

}  // namespace engine
