#include "PlacedWalk.h"

#include "Course.h"
#include "LineLengths.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct Piece
{
    std::int64_t first = 0; // its first mix
    std::int64_t lines = 0;
    std::uint64_t at = 0; // where its text begins
    std::uint64_t bytes = 0;
};

// Each piece takes, of the bytes left, a share that shrinks as they do (half a thread's),
// down to a sixteenth of a thread's share of the whole: a piece's start costs a count from
// scratch, some hundred lines' time, and the threads that end early take the small last
// pieces while the others end theirs. At 100,000 holes on four threads of AVX2, the
// medians of eight alternating rounds: 0.26 s, against 0.28 s with a whole thread's share
// of what is left and 0.27 s with a quarter; and down to a sixteenth, 0.25 s, against
// 0.26 s down to an eighth or to a thirty-second.
std::vector<Piece> PiecesOf(std::int32_t H, const Mixes& mixes, std::uint64_t header, bool csv,
                            const DigitGroups& groups, int threads)
{
    std::vector<std::uint64_t> lines(static_cast<std::size_t>(mixes.count));
    LineLengths lengths(H, mixes, 0, csv, groups);
    std::uint64_t total = 0;
    for (std::uint64_t& line : lines) {
        line = lengths.Next();
        total += line;
    }
    const auto share = static_cast<std::uint64_t>(2 * threads);
    const std::uint64_t least = total / (16 * static_cast<std::uint64_t>(threads));
    std::vector<Piece> pieces;
    std::uint64_t at = header;
    for (std::int64_t mix = 0; mix < mixes.count;) {
        const std::uint64_t wanted = std::max((header + total - at) / share, least);
        Piece& piece = pieces.emplace_back();
        piece.first = mix;
        piece.at = at;
        while (mix < mixes.count && (piece.bytes == 0 || piece.bytes < wanted)) {
            piece.bytes += lines[static_cast<std::size_t>(mix++)];
            ++piece.lines;
        }
        at += piece.bytes;
    }
    return pieces;
}

// The pieces, taken one after another by whichever thread is free, and how far the text
// is whole from its start.
class Walk
{
public:
    Walk(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const PlacedSink& placed,
         Arithmetic arithmetic, int threads, std::uint64_t header)
        : H_(H)
        , mixes_(MixesOf(H, P))
        , csv_(csv)
        , groups_(groups)
        , placed_(placed)
        , arithmetic_(arithmetic)
        , pieces_(PiecesOf(H, mixes_, header, csv, groups, threads))
        , placedBytes_(pieces_.size())
    {
    }

    int Walkers(int threads) const
    {
        return static_cast<int>(std::min(pieces_.size(), static_cast<std::size_t>(threads)));
    }

    // A walking thread: walks pieces until none is left or the walk stops.
    void Walker()
    {
        try {
            while (!stop_) {
                const std::size_t piece = next_++;
                if (piece >= pieces_.size())
                    return;
                if (!WalkPiece(piece))
                    stop_ = true;
            }
        } catch (const std::bad_alloc&) {
            const std::lock_guard lock(progress_);
            if (!failure_)
                failure_ = std::current_exception();
            stop_ = true;
        }
    }

    // Whether the whole text was written, once every walker has ended.
    bool Written() const { return !stop_; }

    // What stopped a thread, if anything did.
    std::exception_ptr Failure() const { return failure_; }

    // Whether a piece's text came out other than its bytes foretold: a fault of the
    // program's, never of the output.
    bool Misplaced() const { return misplaced_; }

private:
    bool WalkPiece(std::size_t index)
    {
        const Piece& piece = pieces_[index];
        BigInteger start;
        Multinomial(start.get(), H_, mixes_.A0 + piece.first, mixes_.B0 - 2 * piece.first);
        DecimalCount count(Decimal(start.get()), arithmetic_);
        std::uint64_t done = 0;
        const CourseTextSink write = [&](std::string_view text) {
            if (done + text.size() > piece.bytes) {
                misplaced_ = true;
                return false;
            }
            if (!placed_.write(piece.at + done, text))
                return false;
            done += text.size();
            Placed(index, done);
            return true;
        };
        Output output(&write);
        if (!WalkMixes(H_, mixes_.A0 + piece.first, mixes_.B0 - 2 * piece.first, piece.lines, count, false, csv_,
                       groups_, output, &stop_)
            || !output.Flush())
            return false;
        if (done != piece.bytes)
            misplaced_ = true;
        return !misplaced_;
    }

    // Piece `index` now has its first `bytes` written.
    void Placed(std::size_t index, std::uint64_t bytes)
    {
        const std::lock_guard lock(progress_);
        placedBytes_[index] = bytes;
        if (index != oldest_)
            return;
        while (oldest_ < pieces_.size() && placedBytes_[oldest_] == pieces_[oldest_].bytes)
            ++oldest_;
        if (placed_.clean) {
            const Piece& last = pieces_.back();
            placed_.clean(oldest_ < pieces_.size() ? pieces_[oldest_].at + placedBytes_[oldest_]
                                                   : last.at + last.bytes);
        }
    }

    const std::int32_t H_;
    const Mixes mixes_;
    const bool csv_;
    const DigitGroups& groups_;
    const PlacedSink& placed_;
    const Arithmetic arithmetic_;
    const std::vector<Piece> pieces_;
    std::atomic<std::size_t> next_{0}; // the next piece to take
    std::atomic<bool> stop_{false};
    std::atomic<bool> misplaced_{false};

    std::mutex progress_;
    std::vector<std::uint64_t> placedBytes_; // of each piece
    std::size_t oldest_ = 0;                 // the first piece not yet whole
    std::exception_ptr failure_;
};

} // namespace

bool PlaceTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const PlacedSink& placed,
                   int threads, const RunAll& runAll, Arithmetic arithmetic)
{
    const std::uint64_t header = csv ? CsvHeader.size() : 0;
    if (placed.clean)
        placed.clean(0);
    if (csv && !placed.write(0, CsvHeader))
        return false;
    if (placed.clean)
        placed.clean(header);
    if (MixesOf(H, P).count == 0)
        return true;
    Walk walk(H, P, csv, groups, placed, arithmetic, std::max(threads, 1), header);
    runAll(walk.Walkers(std::max(threads, 1)), [&](int) { walk.Walker(); });
    if (walk.Failure())
        std::rethrow_exception(walk.Failure());
    if (walk.Misplaced())
        throw std::logic_error("a part of the text came out longer or shorter than foretold");
    return walk.Written();
}
