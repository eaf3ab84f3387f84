#include "SharedWalk.h"

#include "Course.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The decimal digits of the k-th mix's count, log10 of H! / (A! B! C!), nearly.
double Digits(const Mixes& mixes, std::int64_t H, std::int64_t k)
{
    const auto lf = [](std::int64_t n) { return std::lgamma(static_cast<double>(n) + 1); };
    return (lf(H) - lf(mixes.A0 + k) - lf(mixes.B0 - 2 * k) - lf(mixes.C0 + k)) / std::log(10.0);
}

// The bytes of the course's longest line, a little above. The counts rise and then fall
// along the mixes (their logarithm is concave), so a search for the top finds it.
std::size_t LongestLine(const Mixes& mixes, std::int64_t H, const DigitGroups& groups)
{
    std::int64_t low = 0;
    std::int64_t high = mixes.count - 1;
    while (high - low > 2) {
        const std::int64_t third = (high - low) / 3;
        if (Digits(mixes, H, low + third) < Digits(mixes, H, high - third))
            low += third + 1;
        else
            high -= third;
    }
    double digits = 0;
    for (std::int64_t k = low; k <= high; ++k)
        digits = std::max(digits, Digits(mixes, H, k));
    return MaxMixBytes + groups.Bytes(static_cast<std::size_t>(digits) + 20) + MaxNounBytes + 1;
}

// The course's text, roughly: half its mixes at the longest line's length.
double TextBytes(const Mixes& mixes, std::int64_t H, const DigitGroups& groups)
{
    return static_cast<double>(LongestLine(mixes, H, groups)) * static_cast<double>(mixes.count) / 2;
}

// How a walk is shared out: among how many walkers, in chunks of how many lines.
struct Plan
{
    std::size_t walkers = 1;
    std::int64_t chunkLines = 1;
    std::size_t chunkBytes = 0; // a chunk's text at most
};

Plan Planned(const Mixes& mixes, std::int64_t H, const DigitGroups& groups, int threads, const ChunkSizes& sizes)
{
    // Each walker holds its chunk's text and, of its own, the line it makes, its count in
    // binary and in decimal, and what GMP takes to convert the one into the other: about
    // five lines (at 100,000 holes, 51 walkers took about 10 MB), six with room to spare;
    // besides, a chunk waits and one is being written. With w walkers, then, chunks of n
    // lines of l bytes take (w + 2) n l + 6 w l: no more walkers than leave chunks of
    // sizes.lines within the bound.
    constexpr std::size_t WalkerLines = 6;
    Plan plan;
    const std::size_t line = LongestLine(mixes, H, groups);
    const std::size_t lines = std::max<std::size_t>(sizes.lines, 1);
    const std::size_t most = sizes.held / line > 2 * lines ? (sizes.held / line - 2 * lines) / (lines + WalkerLines)
                                                           : 1;
    plan.walkers = std::clamp<std::size_t>(most, 1, static_cast<std::size_t>(std::max(threads, 1)));
    const std::size_t texts = sizes.held - std::min(sizes.held, WalkerLines * line * plan.walkers);
    const std::size_t chunkBytes = std::clamp(texts / (plan.walkers + 2), line, std::max(line, sizes.largest));
    plan.chunkLines = static_cast<std::int64_t>(chunkBytes / line);
    plan.chunkBytes = static_cast<std::size_t>(plan.chunkLines) * line;
    return plan;
}

struct Chunk
{
    std::int64_t first = 0;
    std::int64_t lines = 0;
    BigInteger count; // the first mix's
    std::unique_ptr<Output> text;
    bool done = false;
};

// The chunks under way, oldest first; the oldest is written as soon as it is done.
class Walk
{
public:
    Walk(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, Arithmetic arithmetic, int threads,
         const ChunkSizes& sizes)
        : H_(H)
        , mixes_(MixesOf(H, P))
        , csv_(csv)
        , groups_(groups)
        , arithmetic_(arithmetic)
    {
        const Plan plan = Planned(mixes_, H, groups, threads, sizes);
        walkers_ = plan.walkers;
        chunkLines_ = plan.chunkLines;
        chunkBytes_ = plan.chunkBytes;
        held_ = plan.walkers + 1;
        Multinomial(nextCount_.get(), H, mixes_.A0, mixes_.B0);
    }

    // A walking thread: walks chunks until none is left or the walk stops.
    void Walker()
    {
        try {
            for (;;) {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [&] { return stop_ || next_ == mixes_.count || chunks_.size() < held_; });
                if (stop_ || next_ == mixes_.count)
                    return;
                Chunk& chunk = Take();
                lock.unlock();
                WalkChunk(chunk);
            }
        } catch (const std::bad_alloc&) {
            Fail();
        }
    }

    // The calling thread: writes each chunk when it is done, and walks one itself when
    // none is under way (as where no other thread could start). False when `write` stopped.
    bool Writer(const CourseTextSink& write)
    {
        try {
            return Write(write);
        } catch (const std::bad_alloc&) {
            Fail();
            return false;
        }
    }

    int Walkers() const { return static_cast<int>(walkers_); }

    // What stopped a thread, if anything did.
    std::exception_ptr Failure() const { return failure_; }

private:
    bool Write(const CourseTextSink& write)
    {
        if (csv_ && !Written(write, CsvHeader))
            return false;
        for (;;) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stop_ || chunks_.empty() || chunks_.front().done; });
            if (stop_)
                return false;
            if (chunks_.empty()) {
                if (next_ == mixes_.count)
                    return true;
                Chunk& chunk = Take();
                lock.unlock();
                WalkChunk(chunk);
                continue;
            }
            std::unique_ptr<Output> text = std::move(chunks_.front().text);
            chunks_.pop_front();
            room_.notify_one();
            lock.unlock();
            if (!Written(write, text->Text()))
                return false;
            lock.lock();
            spare_.push_back(std::move(text));
        }
    }

    // The next chunk, under the lock; a deque keeps every other chunk where it is. Its
    // first count is stepped from the one before, in binary, which takes far less than the
    // binomials from scratch and leaves the conversion to decimal to the walker.
    Chunk& Take()
    {
        Chunk& chunk = chunks_.emplace_back();
        if (!spare_.empty()) {
            chunk.text = std::move(spare_.back());
            spare_.pop_back();
        }
        chunk.first = next_;
        chunk.lines = std::min(chunkLines_, mixes_.count - next_);
        mpz_set(chunk.count.get(), nextCount_.get());
        if (next_ + chunk.lines < mixes_.count)
            StepMixes(nextCount_.get(), H_, mixes_.A0 + next_, mixes_.B0 - 2 * next_, chunk.lines);
        next_ += chunk.lines;
        if (next_ == mixes_.count)
            room_.notify_all(); // nothing is left to take
        return chunk;
    }

    void WalkChunk(Chunk& chunk)
    {
        try {
            // A text's room is used again by later chunks: new room would cost a page
            // fault every 4 KiB of the whole output.
            if (!chunk.text)
                chunk.text = std::make_unique<Output>(Output::Staged{});
            chunk.text->Reuse(chunkBytes_);
            const bool walked = WalkMixes(H_, mixes_.A0 + chunk.first, mixes_.B0 - 2 * chunk.first, chunk.lines,
                                          Decimal(chunk.count.get()), csv_, groups_, arithmetic_, *chunk.text, &stop_);
            const std::lock_guard lock(mutex_);
            chunk.done = walked;
            if (&chunk == &chunks_.front())
                ready_.notify_one(); // the writer waits for the oldest alone
        } catch (const std::bad_alloc&) {
            Fail();
        }
    }

    // Under the lock.
    void Stop()
    {
        stop_ = true;
        room_.notify_all();
        ready_.notify_all();
    }

    // Within a catch: keeps the first failure and stops every thread.
    void Fail()
    {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
        Stop();
    }

    bool Written(const CourseTextSink& write, std::string_view text)
    {
        if (write(text))
            return true;
        const std::lock_guard lock(mutex_);
        Stop();
        return false;
    }

    const std::int32_t H_;
    const Mixes mixes_;
    const bool csv_;
    const DigitGroups& groups_;
    const Arithmetic arithmetic_;
    std::int64_t chunkLines_ = 1;
    std::size_t chunkBytes_ = 0; // a chunk's text at most
    std::size_t walkers_ = 1;
    std::size_t held_ = 2; // chunks under way or waiting to be written, at most

    std::mutex mutex_;
    std::condition_variable room_;  // for the walkers: a chunk may be taken
    std::condition_variable ready_; // for the writer: the oldest chunk is done
    std::deque<Chunk> chunks_;
    std::vector<std::unique_ptr<Output>> spare_; // the texts of chunks written
    std::int64_t next_ = 0;                      // the first mix not yet in a chunk
    BigInteger nextCount_;                       // its count
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
};

} // namespace

bool WorthSharing(std::int32_t H, std::int32_t P, const DigitGroups& groups, int threads, const ChunkSizes& sizes)
{
    const Mixes mixes = MixesOf(H, P);
    if (threads < 2 || mixes.count < 2)
        return false;
    return TextBytes(mixes, H, groups) >= static_cast<double>(sizes.least) * 4 / (threads - 1)
           && Planned(mixes, H, groups, threads, sizes).walkers >= 2;
}

bool WorthAWriter(std::int32_t H, std::int32_t P, const DigitGroups& groups)
{
    constexpr double LeastBytes = 4 << 20;
    const Mixes mixes = MixesOf(H, P);
    return mixes.count >= 2 && TextBytes(mixes, H, groups) >= LeastBytes;
}

bool StreamTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const CourseTextSink& write,
                    int threads, const RunAll& runAll, Arithmetic arithmetic, const ChunkSizes& sizes)
{
    Walk walk(H, P, csv, groups, arithmetic, threads, sizes);
    bool written = false;
    // A thread of its own for writing, which mostly waits, and the walkers: no more than
    // the bound on memory leaves work for.
    runAll(walk.Walkers() + 1, [&](int index) {
        if (index == 0)
            written = walk.Writer(write);
        else
            walk.Walker();
    });
    if (walk.Failure())
        std::rethrow_exception(walk.Failure());
    return written;
}
