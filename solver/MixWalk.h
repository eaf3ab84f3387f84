#pragma once

#include "Arithmetic.h"
#include "BigInteger.h"
#include "DecimalCount.h"
#include "Handoff.h"
#include "LargePages.h"
#include "MoveOut.h"
#include "ResultLine.h"
#include "StreamedCourses.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The header of the CSV table.
inline constexpr std::string_view CsvHeader = "par3,par4,par5,arrangements\n";

// The text on its way to the sink: handed on, in whole lines, whenever the next piece would
// not fit, so that what the sink has got always ends at a line's end (a run cut short, by
// memory running out, say, leaves no half line behind).
class Output
{
public:
    // Hands the text on to `write` in pieces of about `piece` bytes, or, with a handoff,
    // to the handoff's writing thread; with neither, keeps it all, for Text().
    explicit Output(const CourseTextSink* write, Handoff* handoff = nullptr, std::size_t piece = std::size_t{1} << 20)
        : write_(write)
        , handoff_(handoff)
        , piece_(write || handoff ? piece : SIZE_MAX)
    {
    }

    // Kept whole, for Text(), with each line made in a room of its own that stays in the
    // processor's cache and then moved to the text in one go: a text larger than the caches
    // takes one sequential move instead of the scattered stores that made the line, and
    // the move goes around the caches (MoveOut).
    struct Staged
    {
    };
    explicit Output(Staged)
        : Output(nullptr)
    {
        staged_ = true;
    }

    // The text; filled from its end, the lines in the order they were made, last first.
    std::string_view Text() const { return {buffer_.data() + (fromTheEnd_ ? buffer_.size() - used_ : 0), used_}; }

    // Empties a staged text, keeping the room, and makes room for `bytes` at least; with
    // `fromTheEnd`, each line made goes before the ones made before it.
    void Reuse(std::size_t bytes, bool fromTheEnd = false)
    {
        used_ = 0;
        line_ = 0;
        fromTheEnd_ = fromTheEnd;
        if (buffer_.size() < bytes) {
            buffer_.reserve(bytes);
            AskForLargePages(buffer_.data(), bytes); // before the first touch makes the pages
            buffer_.resize(bytes);
        }
    }

    // Room for `bytes` more; null once the sink has stopped. The buffer grows to a piece's
    // size as the text needs it, and beyond only for a line longer than that.
    char* Room(std::size_t bytes)
    {
        if (staged_)
            return StagedRoom(bytes);
        roomEnd_ = used_ + bytes;
        if (used_ + bytes > buffer_.size()) {
            if (used_ + bytes > piece_ && !FlushLines())
                return nullptr;
            if (used_ + bytes > buffer_.size())
                buffer_.resize(std::max({used_ + bytes, std::min(2 * buffer_.size(), piece_), std::size_t{4096}}));
        }
        return buffer_.data() + used_;
    }

    // The text now ends at `end`, which lies within the room last given. A line that ran
    // past it wrote into the buffer's spare bytes, where no sanitizer sees it: checked here
    // in the builds that check. A staged line goes to the text once its '\n' is in.
    void Done(const char* end)
    {
        if (staged_) {
            line_ = static_cast<std::size_t>(end - stage_.data());
            assert(line_ <= roomEnd_ && "a line ran past the room it was given");
            if (line_ > 0 && end[-1] == '\n')
                MoveLine();
            return;
        }
        used_ = static_cast<std::size_t>(end - buffer_.data());
        assert(used_ <= roomEnd_ && "a line ran past the room it was given");
    }

    bool Put(std::string_view text)
    {
        char* out = Room(text.size());
        if (!out)
            return false;
        Done(std::copy(text.begin(), text.end(), out));
        return true;
    }

    // Everything, at the end: with a handoff, once it is all written.
    bool Flush()
    {
        if (handoff_) {
            const bool handed = used_ == 0 || handoff_->Hand(buffer_, used_, used_);
            used_ = 0;
            return handoff_->Finish() && handed;
        }
        if (used_ > 0 && !(*write_)(std::string_view(buffer_.data(), used_)))
            return false;
        used_ = 0;
        return true;
    }

    // The whole lines, keeping the line under way; nothing when none is whole yet.
    bool FlushLines()
    {
        const std::size_t lineEnd = std::string_view(buffer_.data(), used_).rfind('\n');
        if (lineEnd == std::string_view::npos)
            return true;
        if (handoff_) {
            if (!handoff_->Hand(buffer_, lineEnd + 1, used_))
                return false;
            used_ -= lineEnd + 1;
            return true;
        }
        if (!(*write_)(std::string_view(buffer_.data(), lineEnd + 1)))
            return false;
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(lineEnd + 1),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(used_), buffer_.begin());
        used_ -= lineEnd + 1;
        return true;
    }

private:
    // The line under way goes on in the stage, with room in the text for all of it.
    char* StagedRoom(std::size_t bytes)
    {
        roomEnd_ = line_ + bytes;
        if (used_ + roomEnd_ > buffer_.size()) {
            const std::size_t old = buffer_.size();
            buffer_.resize(std::max(used_ + roomEnd_, 2 * old));
            if (fromTheEnd_)
                std::memmove(buffer_.data() + buffer_.size() - used_, buffer_.data() + old - used_, used_);
        }
        if (stage_.size() < roomEnd_)
            stage_.resize(roomEnd_);
        return stage_.data() + line_;
    }

    void MoveLine()
    {
        char* const to = fromTheEnd_ ? buffer_.data() + buffer_.size() - used_ - line_ : buffer_.data() + used_;
        MoveOut(to, stage_.data(), line_);
        used_ += line_;
        line_ = 0;
    }

    const CourseTextSink* write_;
    Handoff* handoff_;
    std::size_t piece_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t roomEnd_ = 0;
    bool staged_ = false;
    bool fromTheEnd_ = false;
    std::vector<char> stage_;
    std::size_t line_ = 0; // the staged line's bytes so far
};

// Sets `count` to that of the mix (A, B, H - A - B), H! / (A! B! C!) = C(H, A) C(H - A, B):
// the count a walk starts from, made from scratch by GMP, whose binomials and conversion
// to decimal are far ahead of stepping.
void Multinomial(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B);

// Takes `count`, that of the mix (A, B, H - A - B), on by `steps` mixes, in one
// multiplication and one division by the steps' factors (see WalkMixes).
void StepMixes(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B, std::int64_t steps);

// Which way a walk goes along the mixes: up, each mix having one more par-3 and par-5 hole
// and two fewer par-4 ones than the one before, or down.
enum class Walking {
    Up,
    Down,
};

// Writes the lines of `lines` mixes as CSV rows or as result lines with `groups`: going up,
// from (A, B, H - A - B) on, whose count is `count`, in decimal digits; going down, from the
// mix below that one down, each count stepped from the one before. Returns false when
// `output` stopped, or as soon as `stop` (if given) is set. The counts are stepped with
// `arithmetic`.
bool WalkMixes(std::int32_t H, std::int64_t A, std::int64_t B, std::int64_t lines, std::string_view count, bool csv,
               const DigitGroups& groups, Arithmetic arithmetic, Output& output, const std::atomic<bool>* stop,
               Walking walking = Walking::Up);
