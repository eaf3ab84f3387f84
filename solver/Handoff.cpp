/*
 * Passes filled buffers through a short queue to the sink and recycles written ones as spares. One
 * mutex guards the queue and the flags, and one condition variable wakes the threads waiting on
 * them. While no writer thread has started, the making thread drains the queue itself.
 */
#include "Handoff.h"

#include <algorithm>

bool Handoff::Hand(std::vector<char>& piece, std::size_t length, std::size_t used)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (failed_)
            return false;
        if (waiting_.size() < MostWaiting)
            break;
        if (writerStarted_) {
            changed_.wait(lock);
            continue;
        }
        // WriteOldest locks mutex_ itself, so it must be free here; the loop then checks failure
        // and room afresh.
        lock.unlock();
        WriteOldest();
        lock.lock();
    }
    std::vector<char> next;
    if (!spare_.empty()) {
        next = std::move(spare_.back());
        spare_.pop_back();
    }
    next.resize(std::max(next.size(), piece.size()));
    // The unfinished line must be copied before `piece` is moved into the queue.
    std::copy(piece.begin() + static_cast<std::ptrdiff_t>(length), piece.begin() + static_cast<std::ptrdiff_t>(used),
              next.begin());
    waiting_.push_back({std::move(piece), length});
    piece = std::move(next);
    changed_.notify_all();
    return true;
}

bool Handoff::Finish()
{
    std::unique_lock lock(mutex_);
    finished_ = true;
    changed_.notify_all();
    while (!failed_ && !waiting_.empty()) {
        if (writerStarted_) {
            changed_.wait(lock);
        } else {
            lock.unlock();
            WriteOldest();
            lock.lock();
        }
    }
    return !failed_;
}

void Handoff::Writer()
{
    std::unique_lock lock(mutex_);
    writerStarted_ = true;
    for (;;) {
        changed_.wait(lock, [&] { return failed_ || !waiting_.empty() || finished_; });
        // Being finished ends the loop only when the queue is empty, so waiting pieces still go
        // out.
        if (failed_ || waiting_.empty())
            return;
        lock.unlock();
        WriteOldest();
        lock.lock();
    }
}

bool Handoff::WriteOldest()
{
    // Taken before the piece leaves the queue; otherwise two threads could take pieces in order
    // and write them out of order.
    const std::lock_guard writing(writing_);
    Piece piece;
    {
        const std::lock_guard lock(mutex_);
        if (waiting_.empty() || failed_)
            return !failed_;
        piece = std::move(waiting_.front());
        waiting_.pop_front();
    }
    const bool written = write_(std::string_view(piece.text.data(), piece.length));
    const std::lock_guard lock(mutex_);
    failed_ = failed_ || !written;
    spare_.push_back(std::move(piece.text));
    changed_.notify_all();
    return written;
}
