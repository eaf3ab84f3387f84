#pragma once

#include "Arithmetic.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// What StreamCourses writes: the result lines, or a table for spreadsheets.
enum class CourseFormat { Lines, Csv };

// Runs work(0) on the calling thread and work(1) to work(count - 1) each on a thread of
// its own, all at once, and returns when all have returned; where a thread cannot be
// started, its work may run on the calling thread after work(0).
using RunAll = std::function<void(int count, const std::function<void(int index)>& work)>;

// Called from any thread, several at once, to put `text` at byte `at` of the output, of
// any size, the view valid only during the call; returns false to stop the search.
using PlacedTextSink = std::function<bool(std::uint64_t at, std::string_view text)>;

// An output that takes text at any place (a file, say), so that threads sharing out a
// course write their parts where they belong, at once, rather than one after another.
// `clean` is told, each time it grows, how many bytes from the start are all written, in
// whole lines: what a run cut short leaves, once the output is cut back to them.
struct PlacedSink
{
    PlacedTextSink write;
    std::function<void(std::uint64_t bytes)> clean;
};

// How a streamed search may use the machine: by default, no threads, and the fastest
// arithmetic the processor has.
struct StreamOptions
{
    int threads = 1;                             // how many may walk a large course, sharing it out
    RunAll runAll;                               // how threads are run: without it, none are
    bool writeAlongside = false;                 // for a slow sink (a pipe): written on a thread of its own
    Arithmetic arithmetic = FastestArithmetic(); // which the processor must run
    std::size_t memory = SIZE_MAX;               // the bytes threads may hold of a course's text, at most
    PlacedSink placed = {};                      // where set, threads sharing a course write there
};

// Called with the next piece of the output, of any size, the view valid only during the
// call; returns false to stop the search (when the output cannot be written, say).
using CourseTextSink = std::function<bool(std::string_view text)>;

// Every mix that FindCourses(H, P) would find, for any H and P, in the same order, with
// exact counts of any length. As Lines, each is FindCourses's line followed by "\n" (for
// H up to MaxExactHoles byte for byte the same); as Csv, the header
// "par3,par4,par5,arrangements" comes first, then a row "A,B,C,count" per mix with the
// count in plain digits. No mix when H is negative or P lies outside [3H, 5H]. Only the
// mixes that fit are visited, each count is stepped from the one before, and the text
// goes to `write` in pieces of about a megabyte, so memory stays near the size of one
// line. With options.threads above 1 (and a runAll), a large course is walked in chunks
// on up to that many threads, and memory stays within some tens of megabytes and within
// options.memory, with fewer threads, or one, where that leaves too little; otherwise,
// with options.writeAlongside, a large course is written on a thread of its own while the
// next piece is made. `write` is called on one thread at a time, and the text is the
// same. With options.placed, threads that share a course out write their parts there,
// each at its place, and `write` gets nothing. Returns false when `write` (or
// options.placed) stopped it, at once: nothing more is computed.
bool StreamCourses(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view thousandsSep,
                   const CourseTextSink& write, const StreamOptions& options = {});
