#include "engine/window/BandWorkers.h"

#include <chrono>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Waits awake, giving the core up to other threads between looks, until `ready` or `until`.
template <typename Ready>
bool AwakeUntil(Clock::time_point until, Ready ready) {
    for (;;) {
        for (int i = 0; i < 16; ++i) {
            if (ready()) return true;
            std::this_thread::yield();
        }
        if (Clock::now() >= until) return ready();
    }
}

}  // namespace

BandWorkers::BandWorkers(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool BandWorkers::Claim(std::uint32_t job, std::uint32_t count, std::uint32_t& index) {
    std::uint64_t now = next_.load(std::memory_order_relaxed);
    for (;;) {
        if (static_cast<std::uint32_t>(now >> 32) != job || static_cast<std::uint32_t>(now) >= count) return false;
        if (next_.compare_exchange_weak(now, now + 1, std::memory_order_acquire, std::memory_order_relaxed)) {
            index = static_cast<std::uint32_t>(now);
            return true;
        }
    }
}

void BandWorkers::Finish() {
    if (left_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // The last piece: the asking thread may be asleep waiting for it.
    std::lock_guard lock(mutex_);
    done_.notify_all();
}

void BandWorkers::Work() {
    std::uint32_t seen = 0, seenWakes = 0;
    for (;;) {
        // Another job often follows soon: wait for it awake for a while first.
        AwakeUntil(Clock::now() + kAwake, [&] { return offered_.load(std::memory_order_acquire) != seen; });
        std::uint32_t job = 0, count = 0;
        const std::function<void(int)>* piece = nullptr;
        {
            std::unique_lock lock(mutex_);
            if (!stopping_ && job_ == seen && wakes_ == seenWakes) {
                sleeping_.store(true, std::memory_order_relaxed);
                wake_.wait(lock, [&] { return stopping_ || job_ != seen || wakes_ != seenWakes; });
            }
            if (stopping_) return;
            seenWakes = wakes_;
            if (job_ == seen) continue;  // woken ahead of a job
            seen = job = job_;
            count = count_;
            piece = piece_;
        }
        // A piece taken belongs to the job read with it: that job cannot end before it is
        // finished, so `piece` is still there.
        for (std::uint32_t i = 0; Claim(job, count, i);) {
            (*piece)(static_cast<int>(i));
            Finish();
        }
    }
}

void BandWorkers::Wake() {
    if (workers_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
        if (!sleeping_.exchange(false, std::memory_order_relaxed)) return;
    }
    wake_.notify_all();
}

void BandWorkers::Run(int count, const std::function<void(int)>& piece) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) piece(i);
        return;
    }
    std::uint32_t job = 0;
    bool sleepers = false;
    {
        std::lock_guard lock(mutex_);
        job = ++job_;
        count_ = static_cast<std::uint32_t>(count);
        piece_ = &piece;
        left_.store(count_, std::memory_order_relaxed);
        next_.store(std::uint64_t{job} << 32, std::memory_order_release);
        offered_.store(job, std::memory_order_release);
        sleepers = sleeping_.exchange(false, std::memory_order_relaxed);
    }
    if (sleepers) wake_.notify_all();
    for (std::uint32_t i = 0; Claim(job, count_, i);) {
        piece(static_cast<int>(i));
        Finish();
    }
    // The pieces the workers still draw take a short while: wait for them awake first.
    if (AwakeUntil(Clock::now() + kAwake, [&] { return left_.load(std::memory_order_acquire) == 0; })) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return left_.load(std::memory_order_acquire) == 0; });
}

}  // namespace engine
