#include "SharedWalk.h"

#include "Course.h"
#include "LargePages.h"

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

// How a walk is shared out: among how many walkers, in chunks of how many bytes, of which
// so many are held at once, and runs of how many chunks, each walked by one walker on
// from one start.
struct Plan
{
    std::size_t walkers = 1;
    std::size_t chunkBytes = 0;  // a chunk's text at most
    std::size_t held = 2;        // the chunks walked or waiting to be written, at most
    std::int64_t runChunks = 1;  // the chunks of a run
    std::int64_t chunkLines = 1; // lines of the longest length a chunk holds
};

// The chunks that the bound on the texts held is cut into, at least and for each walker:
// small enough that the walkers' chunks under way take little of the bound and their runs
// share it finely, large enough that the writes are few.
constexpr std::size_t ChunksHeld = 32;
constexpr std::size_t WalkerChunks = 8;

Plan PlanFor(const Mixes& mixes, std::int64_t H, const DigitGroups& groups, std::size_t walkers,
             const ChunkSizes& sizes)
{
    // Each walker holds, of its own, the line it makes, its count in decimal, its start in
    // binary and in decimal, and what GMP takes to make the one into the other: about five
    // lines (at 100,000 holes, 51 walkers took about 10 MB), six with room to spare. The
    // rest of the bound is for the chunks' texts.
    constexpr std::size_t WalkerLines = 6;
    Plan plan;
    plan.walkers = walkers;
    const std::size_t line = LongestLine(mixes, H, groups);
    const std::size_t texts = sizes.held - std::min(sizes.held, WalkerLines * walkers * line);
    const std::size_t chunks = std::max(ChunksHeld, WalkerChunks * walkers);
    plan.chunkBytes = std::clamp(texts / chunks, line, std::max(line, sizes.largest));
    plan.held = texts / plan.chunkBytes;
    plan.chunkLines = static_cast<std::int64_t>(plan.chunkBytes / line);
    // The runs start one after another and walk at about the same pace, so that when the
    // oldest ends, the others are a (w - 1)th, two, ... of the way through theirs: the
    // texts waiting for it are (w - 1) / 2 runs, besides each walker's chunk under way.
    // Runs of three quarters of that leave room for the walkers' paces to differ (at
    // 100,000 holes on four threads, the medians of five: 13 chunks of 2 MB, 0.32 s,
    // against 0.34 s for 18, which waited for room, and for 9, which made more starts).
    const std::size_t waiting = plan.held > walkers ? plan.held - walkers : 0;
    if (walkers > 1)
        plan.runChunks = static_cast<std::int64_t>(std::max<std::size_t>(3 * waiting / (2 * (walkers - 1)), 1));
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

// What a run's start costs, in lines' time. GMP's binomials and conversion to decimal
// grow with the count's digits about as d^1.22, a line as d: on AVX-512, at 100,000 holes
// (45,000 digits) 2.1 ms against 11 µs a line, at 500,000 15 ms against 54 µs. AVX2 makes
// a line 1.8 times as long and plain C++ 2.3 times, so that a start costs them fewer lines.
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
// ever to wait: each run costs its start as well as its lines, counted at the longest
// line's length (the chunks away from it hold more, and pay less).
double Gain(const Plan& plan, double startLines)
{
    const auto run = static_cast<double>(plan.runChunks * plan.chunkLines);
    return static_cast<double>(plan.walkers) * run / (run + startLines);
}

// The least Gain for which a course is shared out: where the walkers are expected to be
// faster at all. The estimate leaves out the walkers' waits and how their work overlaps;
// measured side by side when chunks went in pairs, it was up to a third off either way
// (four threads at 400,000 holes: 1.08 against 1.40 and 1.43; at 500,000, 0.85 against
// 0.88 and 1.06; two at 300,000, 0.92 against 0.81). With runs, two threads of AVX2 at
// 500,000 holes: 1.38 against 1.35. At 100,000 holes the other costs weigh more (four
// threads of AVX2: 3.3 against 2.9).
constexpr double LeastGain = 1;

// Of the walkers up to `threads` that leave, within the bound, each walker a chunk under
// way and the oldest one more, and runs of sizes.lines lines at least, those that Gain
// expects to be fastest: more walkers have shorter runs, and where a run's start costs
// much against its lines, fewer are faster (Gain's estimates at 500,000 holes on AVX-512:
// fifteen walkers 0.92, four 1.12).
Plan Planned(const Mixes& mixes, std::int64_t H, const DigitGroups& groups, int threads, Arithmetic arithmetic,
             const ChunkSizes& sizes)
{
    const double startLines = StartLines(mixes, H, arithmetic);
    Plan best = PlanFor(mixes, H, groups, 1, sizes);
    double bestGain = 0;
    for (auto walkers = static_cast<std::size_t>(std::max(threads, 1)); walkers > 1; --walkers) {
        const Plan plan = PlanFor(mixes, H, groups, walkers, sizes);
        if (plan.held <= walkers || plan.runChunks * plan.chunkLines < static_cast<std::int64_t>(sizes.lines))
            continue;
        if (const double gain = Gain(plan, startLines); gain > bestGain) {
            best = plan;
            bestGain = gain;
        }
    }
    return best;
}

struct Chunk
{
    std::int64_t first = 0;
    std::int64_t lines = 0;
    std::unique_ptr<Output> text; // once its walker has come to it
    char* room = nullptr;         // where the text is made
    bool done = false;
};

// The chunks from the oldest not yet written to the last taken. A walker takes a run of
// chunks, makes the count of its first mix (StartOf) and walks on through them all, so
// that a start pays for a run rather than a chunk; the runs' chunks have room while the
// bound allows, the oldest always, all of it in large pages where the system has them.
// The walker that ends the oldest chunk writes it, and those after it that are done: a
// thread of its own for writing would wait for a core while the walkers have them all,
// and hold every walker back once the bound is reached.
class Walk
{
public:
    Walk(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const CourseTextSink& write,
         Arithmetic arithmetic, int threads, const ChunkSizes& sizes)
        : H_(H)
        , mixes_(MixesOf(H, P))
        , csv_(csv)
        , groups_(groups)
        , write_(write)
        , arithmetic_(arithmetic)
    {
        const Plan plan = Planned(mixes_, H, groups, threads, arithmetic, sizes);
        chunkBytes_ = plan.chunkBytes;
        firsts_ = ChunkFirsts(mixes_, H, groups, std::min(chunkBytes_, sizes.largest));
        // No more walkers than chunks: on many cores a course of a few megabytes has fewer
        // chunks than threads, and a thread that finds nothing to take costs its start (at
        // 3,000 holes on 256 threads, 9 chunks: 51 ms with a walker for every thread, 12 ms
        // with one for every chunk).
        walkers_ = std::min(plan.walkers, firsts_.size() - 1);
        runChunks_ = plan.runChunks;
        // The rooms are used again by later chunks: new room would cost a page fault every
        // 4 KiB of the whole output, or every 2 MiB in large pages; and where a room is
        // cut across large pages, those it only has a part of are not had in them (at
        // 100,000 holes on four threads, chunks of 1.97 MB with rooms of their own took
        // 12,000 to 15,000 page faults and 1.29 to 1.39 s of the threads' time; rooms in
        // large pages, 1,200 to 1,300 and 1.20 to 1.26 s).
        const std::size_t held = std::max(plan.held, walkers_ + 1);
        rooms_ = std::make_unique<LargeRoom>(held * chunkBytes_);
        for (std::size_t room = held; room-- > 0;)
            freeRooms_.push_back(rooms_->data() + room * chunkBytes_);
        Multinomial(at_.get(), H, mixes_.A0, mixes_.B0);
    }

    // A walking thread: walks runs until none is left or the walk stops.
    void Walker()
    {
        try {
            std::vector<char> stage; // the line under way, for every chunk the thread walks
            while (WalkRun(stage)) {
            }
        } catch (const std::bad_alloc&) {
            Fail();
        }
    }

    // The writing thread, where there is one: writes the oldest chunks as they are done,
    // until all are written or the walk stops. While it runs the walkers leave the writing
    // to it: into a pipe a walker that writes waits for the reader, and two walkers into
    // wc -c took 1.3 to 2.1 times as long as the pipe's floor. Where it cannot start until
    // the walkers have ended, they write as they would without it.
    void Writer()
    {
        try {
            std::unique_lock lock(mutex_);
            writer_ = true;
            for (;;) {
                done_.wait(lock, [&] {
                    return stop_ || written_ == Chunks() || (!writing_ && !chunks_.empty() && chunks_.front().done);
                });
                if (stop_ || written_ == Chunks())
                    break;
                WriteDone(lock);
            }
            writer_ = false;
        } catch (const std::bad_alloc&) {
            Fail();
        }
    }

    int Walkers() const { return static_cast<int>(walkers_); }

    // Whether the whole text was written, once every walker has ended.
    bool Written() const { return !stop_ && written_ == Chunks() && !writing_; }

    // What stopped a thread, if anything did.
    std::exception_ptr Failure() const { return failure_; }

private:
    std::int64_t Chunks() const { return static_cast<std::int64_t>(firsts_.size()) - 1; }

    // The chunks of the next run, under the lock. The first runs are shorter, by a walker's
    // share each, so that the walkers' runs end one after another from the start; the last
    // ones too, so that the walkers end together.
    std::int64_t NextRun()
    {
        const auto walkers = static_cast<std::int64_t>(walkers_);
        std::int64_t chunks = runChunks_;
        if (runs_ < walkers)
            chunks = runChunks_ * (runs_ + 1) / walkers;
        const std::int64_t left = Chunks() - taken_;
        chunks = std::clamp(std::min(chunks, (left + walkers - 1) / walkers), std::int64_t{1}, left);
        ++runs_;
        return chunks;
    }

    // Sets `count` to that of `mix`, a run's first, stepped in binary from the last run's
    // before it: far less than the binomials from scratch (at 300,000 holes, fifteen
    // threads on 13 cores took 31.6 s of processor time against 44.0 s) or a step from the
    // walker's own last run, further back (at 100,000 holes on thirteen threads, 2.2 s
    // against 1.6 s). On a lock of its own: under the walk's, the steps held it for 42 % of
    // the time there. The runs come here in the order they were taken but for a walker that
    // the system held back in between, whose run is made from scratch: waiting for it would
    // hold back every walker after it (at 100,000 holes, 64 threads on 13 cores took 0.88 s
    // to 1.08 s so, 0.57 s to 0.61 s without).
    void StartOf(std::int64_t mix, mpz_ptr count)
    {
        std::unique_lock lock(stepping_);
        if (mix < atMix_) {
            lock.unlock();
            Multinomial(count, H_, mixes_.A0 + mix, mixes_.B0 - 2 * mix);
            return;
        }
        StepMixes(at_.get(), H_, mixes_.A0 + atMix_, mixes_.B0 - 2 * atMix_, mix - atMix_);
        atMix_ = mix;
        mpz_set(count, at_.get());
    }

    // Takes the next run and walks it, each line made in `stage`; false when none was left
    // or the walk stopped.
    bool WalkRun(std::vector<char>& stage)
    {
        std::unique_lock lock(mutex_);
        if (stop_ || taken_ == Chunks())
            return false;
        const std::int64_t first = taken_;
        const std::int64_t end = first + NextRun();
        for (; taken_ < end; ++taken_) {
            Chunk& chunk = chunks_.emplace_back();
            chunk.first = firsts_[static_cast<std::size_t>(taken_)];
            chunk.lines = firsts_[static_cast<std::size_t>(taken_) + 1] - chunk.first;
        }
        lock.unlock();

        BigInteger start;
        StartOf(firsts_[static_cast<std::size_t>(first)], start.get());
        DecimalCount count(Decimal(start.get()), arithmetic_);
        for (std::int64_t index = first; index < end; ++index) {
            lock.lock();
            // The oldest may take the last room, the others leave it.
            room_.wait(lock, [&] { return stop_ || freeRooms_.size() > (index == written_ ? 0 : 1); });
            if (stop_)
                return false;
            // A deque keeps every other chunk where it is, and this one stays until done.
            Chunk& chunk = chunks_[static_cast<std::size_t>(index - written_)];
            chunk.room = freeRooms_.back();
            freeRooms_.pop_back();
            if (!spare_.empty()) {
                chunk.text = std::move(spare_.back());
                spare_.pop_back();
            }
            lock.unlock();
            if (!chunk.text)
                chunk.text = std::make_unique<Output>(Output::Staged{});
            chunk.text->Reuse(chunk.room, chunkBytes_, stage);
            const std::int64_t from = chunk.first;
            if (!WalkMixes(H_, mixes_.A0 + from, mixes_.B0 - 2 * from, chunk.lines, count, index > first, csv_, groups_,
                           *chunk.text, &stop_))
                return false;
            lock.lock();
            chunk.done = true;
            if (writer_)
                done_.notify_one();
            else if (index == written_ && !writing_ && !WriteDone(lock))
                return false;
            lock.unlock();
        }
        return true;
    }

    // Under the lock, let go while each text is written: the oldest chunks, while they are
    // done. False when the write stopped.
    bool WriteDone(std::unique_lock<std::mutex>& lock)
    {
        writing_ = true;
        while (!stop_ && !chunks_.empty() && chunks_.front().done) {
            std::unique_ptr<Output> text = std::move(chunks_.front().text);
            char* const room = chunks_.front().room;
            chunks_.pop_front();
            ++written_; // the next is now the oldest; this text keeps its room until written
            lock.unlock();
            const bool written = write_(text->Text());
            lock.lock();
            freeRooms_.push_back(room);
            spare_.push_back(std::move(text));
            room_.notify_all();
            if (!written)
                Stop();
        }
        writing_ = false;
        done_.notify_all(); // a writing thread that started meanwhile may find more done
        return !stop_;
    }

    // Under the lock.
    void Stop()
    {
        stop_ = true;
        room_.notify_all();
        done_.notify_all();
    }

    // Within a catch: keeps the first failure and stops every thread.
    void Fail()
    {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
        Stop();
    }

    const std::int32_t H_;
    const Mixes mixes_;
    const bool csv_;
    const DigitGroups& groups_;
    const CourseTextSink& write_;
    const Arithmetic arithmetic_;
    std::size_t chunkBytes_ = 0;       // a chunk's text at most
    std::vector<std::int64_t> firsts_; // each chunk's first mix, and the mixes' end
    std::size_t walkers_ = 1;
    std::int64_t runChunks_ = 1;
    std::unique_ptr<LargeRoom> rooms_; // of the chunks' texts, cut into rooms of chunkBytes_

    std::mutex mutex_;
    std::condition_variable room_;               // for the walkers: a chunk may have room
    std::condition_variable done_;               // for the writing thread: a chunk is done
    bool writer_ = false;                        // the writing thread runs
    std::deque<Chunk> chunks_;                   // from chunk written_ on
    std::vector<char*> freeRooms_;               // the rooms of no chunk
    std::vector<std::unique_ptr<Output>> spare_; // the texts of chunks written
    std::int64_t written_ = 0;                   // the chunks written
    std::int64_t taken_ = 0;                     // the chunks taken
    std::int64_t runs_ = 0;                      // the runs taken
    bool writing_ = false;                       // a walker is writing the oldest chunks
    std::mutex stepping_;                        // for the runs' first counts
    std::int64_t atMix_ = 0;                     // the first mix of the last run stepped to
    BigInteger at_;                              // its count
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
    const Plan plan = Planned(mixes, H, groups, threads, arithmetic, sizes);
    return plan.walkers >= 2 && Gain(plan, StartLines(mixes, H, arithmetic)) >= LeastGain;
}

bool WorthAWriter(std::int32_t H, std::int32_t P, const DigitGroups& groups)
{
    constexpr double LeastBytes = 4 << 20;
    const Mixes mixes = MixesOf(H, P);
    return mixes.count >= 2 && TextBytes(mixes, H, groups) >= LeastBytes;
}

bool StreamTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const CourseTextSink& write,
                    int threads, const RunAll& runAll, Arithmetic arithmetic, const ChunkSizes& sizes, bool alongside)
{
    if (csv && !write(CsvHeader))
        return false;
    Walk walk(H, P, csv, groups, write, arithmetic, threads, sizes);
    // The calling thread walks too: where no other thread could start, it walks alone.
    const int walkers = walk.Walkers();
    runAll(walkers + (alongside ? 1 : 0), [&](int index) { index < walkers ? walk.Walker() : walk.Writer(); });
    if (walk.Failure())
        std::rethrow_exception(walk.Failure());
    return walk.Written();
}
