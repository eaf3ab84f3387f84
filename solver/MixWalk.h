#pragma once

#include "Arithmetic.h"
#include "BigInteger.h"
#include "DecimalCount.h"
#include "Handoff.h"
#include "MoveOut.h"
#include "ResultLine.h"
#include "StreamedCourses.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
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

    // The text.
    std::string_view Text() const { return {staged_ ? text_ : buffer_.data(), used_}; }

    // Empties a staged text and has it made in the `bytes` from `room`, and in room of its
    // own from the line that would not fit there; each line is made in `stage`, which may
    // serve one text after another.
    void Reuse(char* room, std::size_t bytes, std::vector<char>& stage)
    {
        used_ = 0;
        line_ = 0;
        text_ = room;
        textRoom_ = bytes;
        stage_ = &stage;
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
            line_ = static_cast<std::size_t>(end - stage_->data());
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
        if (used_ + roomEnd_ > textRoom_) {
            std::vector<char> more(std::max(used_ + roomEnd_, 2 * textRoom_));
            std::copy(text_, text_ + used_, more.begin());
            buffer_.swap(more);
            text_ = buffer_.data();
            textRoom_ = buffer_.size();
        }
        if (stage_->size() < roomEnd_)
            stage_->resize(roomEnd_);
        return stage_->data() + line_;
    }

    void MoveLine()
    {
        MoveOut(text_ + used_, stage_->data(), line_);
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
    char* text_ = nullptr; // a staged text
    std::size_t textRoom_ = 0;
    std::vector<char>* stage_ = nullptr; // where the line under way is made
    std::size_t line_ = 0;               // the staged line's bytes so far
};

// Sets `count` to that of the mix (A, B, H - A - B), H! / (A! B! C!) = C(H, A) C(H - A, B):
// the count a walk starts from, made from scratch by GMP, whose binomials and conversion
// to decimal are far ahead of stepping.
void Multinomial(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B);

// Takes `count`, that of the mix (A, B, H - A - B), on by `steps` mixes, in one
// multiplication and one division by the steps' factors (see WalkMixes).
void StepMixes(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B, std::int64_t steps);

// The bytes of the line that WalkMixes writes for the mix (A, B, C), whose count has
// `digits` decimal digits.
std::uint64_t MixLineBytes(std::int64_t A, std::int64_t B, std::int64_t C, std::uint64_t digits, bool csv,
                           const DigitGroups& groups);

// Writes the lines of `lines` mixes as CSV rows or as result lines with `groups`, going up
// from the mix (A, B, H - A - B), each having one more par-3 and par-5 hole and two fewer
// par-4 ones than the one before. `count` is that mix's count or, with `stepFirst`, the
// count of the mix before it, and is left at the last mix's. Returns false when `output`
// stopped, or as soon as `stop` (if given) is set.
bool WalkMixes(std::int32_t H, std::int64_t A, std::int64_t B, std::int64_t lines, DecimalCount& count, bool stepFirst,
               bool csv, const DigitGroups& groups, Output& output, const std::atomic<bool>* stop);
