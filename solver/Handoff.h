#pragma once

#include "StreamedCourses.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

// Pieces of text handed from the thread that makes them to one that writes them, so that
// making and writing overlap: into a pipe, the writes cost as much as the making. The
// pieces change hands whole, without a copy, and go to `write` in the order handed, a few
// at most waiting. Where the writing thread has not started, the making one writes.
class Handoff
{
public:
    explicit Handoff(const CourseTextSink& write)
        : write_(write)
    {
    }

    // On the making thread: queues the first `length` bytes of `piece` and gives back in
    // its place a piece written before (or a new one), holding at its start what lay from
    // `length` up to `used` (a line under way). False, with nothing queued, once a write
    // has failed.
    bool Hand(std::vector<char>& piece, std::size_t length, std::size_t used);

    // On the making thread, at the end (or when it stops): waits until every piece handed
    // is written. False if a write failed.
    bool Finish();

    // The writing thread: writes the pieces as they come, until Finish.
    void Writer();

private:
    struct Piece
    {
        std::vector<char> text;
        std::size_t length = 0;
    };

    // Writes the oldest piece, if any, under the write's own lock, so that two threads that
    // write write in order. False if it failed.
    bool WriteOldest();

    static constexpr std::size_t MostWaiting = 3;
    const CourseTextSink& write_;
    std::mutex writing_; // held while a piece goes to write_
    std::mutex mutex_;   // over what follows
    std::condition_variable changed_;
    std::deque<Piece> waiting_;
    std::vector<std::vector<char>> spare_;
    bool writerStarted_ = false;
    bool finished_ = false;
    bool failed_ = false;
};
