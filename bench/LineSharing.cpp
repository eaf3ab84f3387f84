// How fast a count shared out within its line could be, against the same steps on one
// thread: each of THREADS threads steps its own lanes of one count of LIMBS limbs with the
// fastest arithmetic's segment steps, line by line as the walk up the mixes of 100,000
// holes at par 400,000 takes them (line k multiplies by (B + 2)(B + 1), B = 100,000 - 2k,
// in two steps where that reaches 2^32, and divides by k k), and writes their text; the
// threads meet where a line's joins need them: once the products are made, for the carries
// going up, and once the remainders are made, for the remainder entering each thread's
// lanes. What the threads would then pass each other is left out (the carries are not
// added, the remainders of the lanes above not joined), and the counts are not the
// course's: this is a bound. A walk that shares its counts this way would also wait for the
// count's length before every text. With --apart the threads never meet: what the steps
// alone take when shared. With --once they meet once a line, after the remainders: a walk
// could pass each thread's carry out and its lanes' remainder in one go, before the carry is
// added, since a carry entering a segment adds itself to the segment's remainder. Each
// thread's lanes are in memory of its own, the best case: when they shared rows, two threads
// took as long as one, whether they met or not.
//   line_sharing_bench THREADS LINES LIMBS [--apart | --once]
#include "Arithmetic.h"
#include "SegmentSteps.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The threads wait here for each other, spinning, the fastest way there is to meet.
class Barrier
{
public:
    explicit Barrier(int threads)
        : threads_(threads)
    {
    }

    void Wait()
    {
        const int phase = phase_.load(std::memory_order_relaxed);
        if (waiting_.fetch_add(1, std::memory_order_acq_rel) == threads_ - 1) {
            waiting_.store(0, std::memory_order_relaxed);
            phase_.store(phase + 1, std::memory_order_release);
            return;
        }
        while (phase_.load(std::memory_order_acquire) == phase)
            __builtin_ia32_pause();
    }

private:
    const int threads_;
    alignas(64) std::atomic<int> waiting_{0};
    alignas(64) std::atomic<int> phase_{0};
};

// The remainders' join over `lanes` lanes from the top down, as a division makes it, from
// the remainder `above` of the lanes above; with `entering`, each lane's own remainder is
// replaced by the one entering it.
std::uint64_t Join(std::uint64_t* remainders, std::size_t lanes, std::uint64_t weight, std::uint32_t divisor,
                   std::uint64_t above, bool entering)
{
    for (std::size_t lane = lanes; lane-- > 0;) {
        const std::uint64_t own = remainders[lane];
        if (entering)
            remainders[lane] = above;
        above = (above * weight + own) % divisor;
    }
    return above;
}

// A count's room, a cache line at a time.
struct alignas(64) CacheLine
{
    std::uint64_t limbs[8];
};
static_assert(RowStride % 8 == 0 && SegmentLanes % 8 == 0);

} // namespace

int main(int argc, char** argv)
{
    const std::string_view meetings = argc == 5 ? argv[4] : "";
    const bool apart = meetings == "--apart";
    const bool once = meetings == "--once";
    if (argc != 4 && !apart && !once) {
        std::fprintf(stderr, "usage: line_sharing_bench THREADS LINES LIMBS [--apart | --once]\n");
        return 2;
    }
    const int threads = std::atoi(argv[1]);
    const long lines = std::atol(argv[2]);
    const auto limbs = static_cast<std::size_t>(std::atol(argv[3]));
    const Arithmetic arithmetic = FastestArithmetic();
    const std::string_view name = ArithmeticName(arithmetic);
    const SegmentSteps& steps = SegmentStepsFor(arithmetic);
    if (!steps.text) {
        std::fprintf(stderr, "line_sharing_bench: the processor has neither AVX2 nor AVX-512\n");
        return 2;
    }
    if (lines < 1 || limbs < 1) {
        std::fprintf(stderr, "line_sharing_bench: LINES and LIMBS are whole numbers from 1\n");
        return 2;
    }
    if (threads < 1 || SegmentLanes % static_cast<std::size_t>(threads) != 0
        || SegmentLanes / static_cast<std::size_t>(threads) % steps.block != 0) {
        std::fprintf(stderr, "line_sharing_bench: %.*s steps %zu lanes at a time: %d threads cannot share %zu lanes\n",
                     static_cast<int>(name.size()), name.data(), steps.block, threads, SegmentLanes);
        return 2;
    }
    const std::size_t lanes = SegmentLanes / static_cast<std::size_t>(threads); // each thread's
    const std::size_t rows = limbs / SegmentLanes + 2;
    SlotShape shape{};
    for (std::uint8_t k = 0; k < 16; ++k)
        shape.control[k] = k < 9 ? k : 0x80;
    shape.width = 9;
    // Each thread's text where it would be in the line, with a cache line between them for
    // the last move of 16 bytes.
    const std::size_t textBytes = lanes * rows * shape.width + 64;
    std::vector<char> text(textBytes * static_cast<std::size_t>(threads));

    Barrier barrier(threads);
    const bool alone = threads == 1 || apart;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            std::vector<CacheLine> room(rows * RowStride / 8);
            auto* const mine = reinterpret_cast<std::uint64_t*>(room.data());
            for (std::size_t i = 0; i < rows * RowStride; ++i)
                mine[i] = i * 2'654'435'761 % SegmentBase;
            char* const out = text.data() + static_cast<std::size_t>(threads - 1 - t) * textBytes;
            std::vector<std::uint64_t> lane(SegmentLanes);
            std::vector<char> tops(16 * SegmentLanes);
            for (long line = 0; line < lines; ++line) {
                const std::uint64_t k = static_cast<std::uint64_t>(line) % 50'000 + 1;
                const std::uint64_t B = 100'000 - 2 * k;
                if ((B + 2) * (B + 1) < (std::uint64_t{1} << 32)) {
                    steps.multiply(mine, rows, lanes, static_cast<std::uint32_t>((B + 2) * (B + 1)), lane.data());
                } else {
                    steps.multiply(mine, rows, lanes, static_cast<std::uint32_t>(B + 2), lane.data());
                    steps.multiply(mine, rows, lanes, static_cast<std::uint32_t>(B + 1), lane.data());
                }
                if (!alone && !once)
                    barrier.Wait();
                const auto divisor = static_cast<std::uint32_t>(k * k);
                steps.remainders(mine, rows, lanes, divisor, lane.data());
                std::uint64_t above = 0;
                if (!alone) {
                    // This thread's lanes' remainder, for the threads below it.
                    above = Join(lane.data(), lanes, 12'345 % divisor, divisor, 0, false);
                    barrier.Wait();
                }
                Join(lane.data(), lanes, 12'345 % divisor, divisor, above, true);
                steps.divide(mine, rows, lanes, divisor, lane.data());
                steps.text(mine, rows, lanes, rows * lanes, shape, out, tops.data());
            }
        });
    }
    for (std::thread& each : running)
        each.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const char* const meeting = apart ? " apart" : once ? " meeting once a line" : "";
    std::printf("%.*s, %d thread(s)%s, %ld lines of %zu limbs: %.3f s, %.2f us a line\n", static_cast<int>(name.size()),
                name.data(), threads, meeting, lines, limbs, seconds, seconds / static_cast<double>(lines) * 1e6);
}
