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
#include <string>
#include <vector>

namespace {

// The decimal digits of the k-th mix's count, log10 of H! / (A! B! C!), nearly.
double Digits(const Mixes& mixes, std::int64_t H, std::int64_t k)
{
    const auto lf = [](std::int64_t n) { return std::lgamma(static_cast<double>(n) + 1); };
    return (lf(H) - lf(mixes.A0 + k) - lf(mixes.B0 - 2 * k) - lf(mixes.C0 + k)) / std::log(10.0);
}

// The mix whose count has the most digits, nearly. The counts rise and then fall along
// the mixes (their logarithm is concave), so a search for the top finds it.
std::int64_t PeakMix(const Mixes& mixes, std::int64_t H)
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
    std::int64_t peak = low;
    for (std::int64_t k = low + 1; k <= high; ++k) {
        if (Digits(mixes, H, k) > Digits(mixes, H, peak))
            peak = k;
    }
    return peak;
}

// The bytes of a line whose count has `digits` digits, a little above.
std::size_t LineBytes(double digits, const DigitGroups& groups)
{
    return MaxMixBytes + groups.Bytes(static_cast<std::size_t>(std::max(digits, 0.0)) + 20) + MaxNounBytes + 1;
}

// The digits of the course's largest count, nearly.
double MostDigits(const Mixes& mixes, std::int64_t H)
{
    return Digits(mixes, H, PeakMix(mixes, H));
}

// The bytes of the course's longest line, a little above.
std::size_t LongestLine(const Mixes& mixes, std::int64_t H, const DigitGroups& groups)
{
    return LineBytes(MostDigits(mixes, H), groups);
}

// The course's text, roughly: half its mixes at the longest line's length.
double TextBytes(const Mixes& mixes, std::int64_t H, const DigitGroups& groups)
{
    return static_cast<double>(LongestLine(mixes, H, groups)) * static_cast<double>(mixes.count) / 2;
}

// The pairs of chunks whose start is made before a walker reaches them, so that where
// several walkers take chunks at once, their starts are ready. With two, walkers waited
// on each other's conversions: at 300,000 holes eight threads took 3.3 s against 2.2 s
// with eight (four and sixteen did about as well), four threads 3.3 s against 2.9 s; at
// 100,000 holes thirteen threads 0.19 s against 0.17 s.
constexpr std::size_t StartsAhead = 8;

// How a walk is shared out: among how many walkers, in chunks of how many lines.
struct Plan
{
    std::size_t walkers = 1;
    std::int64_t chunkLines = 1; // lines of the longest length a chunk holds
    std::size_t chunkBytes = 0;  // a chunk's text at most
};

Plan Planned(const Mixes& mixes, std::int64_t H, const DigitGroups& groups, int threads, const ChunkSizes& sizes)
{
    // Each walker holds its chunk's text and, of its own, the line it makes, its count in
    // binary and in decimal, and what GMP takes to convert the one into the other: about
    // five lines (at 100,000 holes, 51 walkers took about 10 MB), six with room to spare;
    // besides, a chunk waits and one is being written. With w walkers, then, chunks of n
    // lines of l bytes take (w + 2) n l + 6 w l, and the starts made ahead two lines each,
    // in binary and in decimal: no more walkers than leave chunks of sizes.lines within the
    // bound.
    constexpr std::size_t WalkerLines = 6;
    constexpr std::size_t StartLines = 2 * (StartsAhead + 1);
    Plan plan;
    const std::size_t line = LongestLine(mixes, H, groups);
    const std::size_t lines = std::max<std::size_t>(sizes.lines, 1);
    const std::size_t spare = 2 * lines + StartLines;
    const std::size_t most = sizes.held / line > spare ? (sizes.held / line - spare) / (lines + WalkerLines) : 1;
    plan.walkers = std::clamp<std::size_t>(most, 1, static_cast<std::size_t>(std::max(threads, 1)));
    const std::size_t texts = sizes.held - std::min(sizes.held, (WalkerLines * plan.walkers + StartLines) * line);
    const std::size_t chunkBytes = std::clamp(texts / (plan.walkers + 2), line, std::max(line, sizes.largest));
    plan.chunkLines = static_cast<std::int64_t>(chunkBytes / line);
    plan.chunkBytes = static_cast<std::size_t>(plan.chunkLines) * line;
    return plan;
}

// Where each chunk begins, and after the last the mixes' end: each chunk as many lines as
// `bytes` holds at the length of its longest. Away from the largest counts the lines are
// shorter and a chunk holds more of them: at 100,000 holes a line is on average 0.77 of
// the longest, and the walk pays for as many fewer starts.
std::vector<std::int64_t> ChunkFirsts(const Mixes& mixes, std::int64_t H, const DigitGroups& groups, std::size_t bytes)
{
    const std::int64_t peak = PeakMix(mixes, H);
    // The bytes of the longest line from `first` on, of `lines` lines: the counts rise up
    // to the peak and fall after it.
    const auto longest = [&](std::int64_t first, std::int64_t lines) {
        const std::int64_t last = first + lines - 1;
        const double digits = first <= peak && peak <= last ? Digits(mixes, H, peak)
                                                            : std::max(Digits(mixes, H, first), Digits(mixes, H, last));
        return LineBytes(digits, groups);
    };
    // A chunk's bytes grow with its lines, so the most that fit are found by halving.
    const auto fits = [&](std::int64_t first, std::int64_t lines) {
        return static_cast<std::size_t>(lines) <= bytes / longest(first, lines);
    };
    std::vector<std::int64_t> firsts{0};
    for (std::int64_t first = 0; first < mixes.count;) {
        // One line always; never more than are left, or than fit at the first line's length.
        std::int64_t low = 1;
        std::int64_t high = std::min(mixes.count - first, static_cast<std::int64_t>(bytes / longest(first, 1))) + 1;
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (fits(first, middle) ? low : high) = middle;
        }
        first += low;
        firsts.push_back(first);
    }
    return firsts;
}

// What a pair's start costs, in lines' time. GMP's binomials, step and
// conversion to decimal grow with the count's digits about as d^1.22, a line as d: on
// AVX-512, at 100,000 holes (45,000 digits) 2.1 ms against 11 µs a line, at 500,000
// 15 ms against 54 µs. AVX2 makes a line 1.8 times as long and plain C++ 2.3 times, so
// that a start costs them fewer lines.
double StartLines(const Mixes& mixes, std::int64_t H, Arithmetic arithmetic)
{
    const double lines = 200 * std::pow(std::max(MostDigits(mixes, H), 1.0) / 45'000, 0.22);
    switch (arithmetic) {
    case Arithmetic::Avx512:
        return lines;
    case Arithmetic::Avx2:
        return lines / 1.8;
    case Arithmetic::Portable:
        break;
    }
    return lines / 2.3;
}

// How much sooner the plan's walkers write the course than one thread, were no walker
// ever to wait: each pair of chunks costs its start as well as its lines, counted at the
// longest line's length (the chunks away from it hold more, and pay less).
double Gain(const Plan& plan, double startLines)
{
    const auto pair = 2 * static_cast<double>(plan.chunkLines);
    return static_cast<double>(plan.walkers) * pair / (pair + startLines);
}

// The least Gain for which a course is shared out: where the walkers are expected to be
// faster at all. The estimate leaves out the walkers' waits and how their work overlaps;
// measured side by side, runs differed from it by up to a third either way (four threads
// at 400,000 holes: 1.08 against 1.40 and 1.43; at 500,000, 0.85 against 0.88 and 1.06;
// two at 300,000, 0.92 against 0.81). At 100,000 holes the other costs weigh more (2.76
// against 2.2 on four).
constexpr double LeastGain = 1;

// The count that a pair of chunks starts from, where they meet: the one before walks down
// from it, the one after up (the last chunk, without a pair, up from its first mix). Its
// decimal digits are made once, by the first walker that comes to it.
struct Start
{
    std::int64_t mix = 0;
    BigInteger count;     // in binary
    bool claimed = false; // a walker is making the digits
    std::shared_ptr<const std::string> digits;
};

struct Chunk
{
    std::int64_t first = 0;
    std::int64_t lines = 0;
    std::shared_ptr<Start> start;
    std::unique_ptr<Output> text;
    bool done = false;

    Walking Direction() const { return start->mix == first ? Walking::Up : Walking::Down; }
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
        chunkBytes_ = plan.chunkBytes;
        firsts_ = ChunkFirsts(mixes_, H, groups, std::min(chunkBytes_, sizes.largest));
        // No more walkers than chunks: on many cores a course of a few megabytes has fewer
        // chunks than threads, and a thread that finds nothing to take costs its start (at
        // 3,000 holes on 256 threads, 9 chunks: 51 ms with a walker for every thread, 12 ms
        // with one for every chunk).
        walkers_ = std::min(plan.walkers, firsts_.size() - 1);
        held_ = walkers_ + 1;
        Multinomial(at_.get(), H, mixes_.A0, mixes_.B0);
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

    // The next chunk, under the lock; a deque keeps every other chunk where it is. Chunks
    // go in pairs that meet at one start, so that GMP converts half as many counts to
    // decimal, each costing as much as stepping a hundred lines or more.
    Chunk& Take()
    {
        Chunk& chunk = chunks_.emplace_back();
        if (!spare_.empty()) {
            chunk.text = std::move(spare_.back());
            spare_.pop_back();
        }
        const std::int64_t index = taken_++;
        chunk.first = next_;
        next_ = firsts_[static_cast<std::size_t>(index) + 1];
        chunk.lines = next_ - chunk.first;
        // The pair's start and one more, up to StartsAhead: at first, a walker making them
        // all at once would hold back the others for as long.
        const std::int64_t pair = index / 2;
        const std::int64_t made = firstPair_ + static_cast<std::int64_t>(starts_.size());
        MakeStarts(std::max(pair, std::min(pair + static_cast<std::int64_t>(StartsAhead), made)));
        chunk.start = starts_[static_cast<std::size_t>(pair - firstPair_)];
        if (index % 2 == 1) { // the pair's chunks are both taken
            starts_.pop_front();
            ++firstPair_;
        }
        if (next_ == mixes_.count)
            room_.notify_all(); // nothing is left to take
        return chunk;
    }

    // The starts up to that of `pair`, under the lock: each stepped from the one before, in
    // binary, which takes far less than the binomials from scratch.
    void MakeStarts(std::int64_t pair)
    {
        for (std::int64_t made = firstPair_ + static_cast<std::int64_t>(starts_.size()); made <= pair; ++made) {
            // The first mix of the pair's second chunk, or of the last chunk, without a pair.
            const auto up = static_cast<std::size_t>(2 * made + 1);
            if (up >= firsts_.size())
                return;
            const std::int64_t mix = firsts_[up + 1 < firsts_.size() ? up : up - 1];
            StepMixes(at_.get(), H_, mixes_.A0 + atMix_, mixes_.B0 - 2 * atMix_, mix - atMix_);
            atMix_ = mix;
            auto& start = starts_.emplace_back(std::make_shared<Start>());
            start->mix = mix;
            mpz_set(start->count.get(), at_.get());
        }
    }

    // Makes the digits of `start` unless a walker has begun to or the walk has stopped,
    // with the lock let go meanwhile.
    void Convert(std::unique_lock<std::mutex>& lock, Start& start)
    {
        if (start.claimed || stop_)
            return;
        start.claimed = true;
        lock.unlock();
        auto digits = std::make_shared<const std::string>(Decimal(start.count.get()));
        lock.lock();
        start.digits = std::move(digits);
        converted_.notify_all();
    }

    // The chunk's start in decimal, once made; null when the walk stops first.
    std::shared_ptr<const std::string> Digits(const Chunk& chunk)
    {
        std::unique_lock lock(mutex_);
        Convert(lock, *chunk.start);
        converted_.wait(lock, [&] { return stop_ || chunk.start->digits; });
        return stop_ ? nullptr : chunk.start->digits;
    }

    // After a chunk: the digits of the next start that no walker has begun, if any, so
    // that where several walkers take chunks at once, their starts are ready. Made before
    // the chunk, they would hold back the oldest chunk, and so every walker.
    void ConvertAhead()
    {
        std::unique_lock lock(mutex_);
        for (const std::shared_ptr<Start>& start : starts_) {
            if (!start->claimed) {
                const std::shared_ptr<Start> kept = start; // while the lock is let go
                Convert(lock, *kept);
                return;
            }
        }
    }

    void WalkChunk(Chunk& chunk)
    {
        try {
            // A text's room is used again by later chunks: new room would cost a page
            // fault every 4 KiB of the whole output.
            if (!chunk.text)
                chunk.text = std::make_unique<Output>(Output::Staged{});
            const Walking walking = chunk.Direction();
            chunk.text->Reuse(chunkBytes_, walking == Walking::Down);
            const std::shared_ptr<const std::string> digits = Digits(chunk);
            const std::int64_t from = chunk.start->mix;
            const bool walked = digits
                                && WalkMixes(H_, mixes_.A0 + from, mixes_.B0 - 2 * from, chunk.lines, *digits, csv_,
                                             groups_, arithmetic_, *chunk.text, &stop_, walking);
            std::unique_lock lock(mutex_);
            chunk.start.reset();
            chunk.done = walked;
            if (&chunk == &chunks_.front())
                ready_.notify_one(); // the writer waits for the oldest alone
            lock.unlock();
            ConvertAhead();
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
        converted_.notify_all();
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
    std::size_t chunkBytes_ = 0;       // a chunk's text at most
    std::vector<std::int64_t> firsts_; // each chunk's first mix, and the mixes' end
    std::size_t walkers_ = 1;
    std::size_t held_ = 2; // chunks under way or waiting to be written, at most

    std::mutex mutex_;
    std::condition_variable room_;      // for the walkers: a chunk may be taken
    std::condition_variable ready_;     // for the writer: the oldest chunk is done
    std::condition_variable converted_; // for a walker: its start's digits are made
    std::deque<Chunk> chunks_;
    std::vector<std::unique_ptr<Output>> spare_; // the texts of chunks written
    std::int64_t next_ = 0;                      // the first mix not yet in a chunk
    std::int64_t taken_ = 0;                     // the chunks taken
    std::deque<std::shared_ptr<Start>> starts_;  // those made, of pairs from firstPair_ on
    std::int64_t firstPair_ = 0;
    std::int64_t atMix_ = 0; // the mix of the last start made
    BigInteger at_;          // its count
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
};

} // namespace

bool WorthSharing(std::int32_t H, std::int32_t P, const DigitGroups& groups, int threads, Arithmetic arithmetic,
                  const ChunkSizes& sizes)
{
    const Mixes mixes = MixesOf(H, P);
    if (threads < 2 || mixes.count < 2)
        return false;
    if (TextBytes(mixes, H, groups) < static_cast<double>(sizes.least) * 4 / (threads - 1))
        return false;
    const Plan plan = Planned(mixes, H, groups, threads, sizes);
    return plan.walkers >= 2 && Gain(plan, StartLines(mixes, H, arithmetic)) >= LeastGain;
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
