#include "StreamedCourses.h"

#include "BigInteger.h"
#include "Course.h"
#include "DecimalCount.h"
#include "ResultLine.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The text on its way to the sink: handed on, in whole lines, whenever the next piece would
// not fit, so that what the sink has got always ends at a line's end (a run cut short, by
// memory running out, say, leaves no half line behind).
class Output
{
public:
    explicit Output(const CourseTextSink& write)
        : write_(write)
    {
    }

    // Room for `bytes` more; null once the sink has stopped. The buffer grows to a piece's
    // size as the text needs it, and beyond only for a line longer than that.
    char* Room(std::size_t bytes)
    {
        roomEnd_ = used_ + bytes;
        if (used_ + bytes > buffer_.size()) {
            if (used_ + bytes > Piece && !FlushLines())
                return nullptr;
            if (used_ + bytes > buffer_.size())
                buffer_.resize(std::max({used_ + bytes, std::min(2 * buffer_.size(), Piece), std::size_t{4096}}));
        }
        return buffer_.data() + used_;
    }

    // The text now ends at `end`, which lies within the room last given. A line that ran
    // past it wrote into the buffer's spare bytes, where no sanitizer sees it: checked here
    // in the builds that check.
    void Done(const char* end)
    {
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

    // Everything, at the end.
    bool Flush()
    {
        if (used_ > 0 && !write_(std::string_view(buffer_.data(), used_)))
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
        if (!write_(std::string_view(buffer_.data(), lineEnd + 1)))
            return false;
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(lineEnd + 1),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(used_), buffer_.begin());
        used_ -= lineEnd + 1;
        return true;
    }

private:
    static constexpr std::size_t Piece = std::size_t{1} << 20;
    const CourseTextSink& write_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t roomEnd_ = 0;
};

// A hole count of a CSV row, in plain digits, and its comma.
char* PutCell(char* out, std::int64_t value)
{
    out = std::to_chars(out, out + 20, value).ptr;
    *out++ = ',';
    return out;
}

// The first mix's count, the binomial of H over k, in decimal: the one count that is
// made from scratch, by GMP, whose binomial and conversion are far ahead of stepping.
std::string Binomial(std::int64_t H, std::int64_t k)
{
    BigInteger count;
    mpz_bin_uiui(count.get(), static_cast<unsigned long>(H), static_cast<unsigned long>(k));
    return Decimal(count.get());
}

} // namespace

bool StreamCourses(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view thousandsSep,
                   const CourseTextSink& write)
{
    const bool csv = format == CourseFormat::Csv;
    Output output(write);
    if (csv && !output.Put("par3,par4,par5,arrangements\n"))
        return false;
    const Mixes mixes = MixesOf(H, P);
    if (mixes.count == 0)
        return output.Flush();

    // The mixes from the first on (Course.h), whose count is C(H, A) when C is 0 there, else
    // C(H, B).
    std::int64_t A = mixes.A0;
    std::int64_t B = mixes.B0;
    std::int64_t C = mixes.C0;
    DecimalCount count(Binomial(H, A > 0 ? A : B));
    const DigitGroups groups(csv ? std::string_view() : thousandsSep);

    for (bool first = true;; first = false) {
        char* out = output.Room(MaxMixBytes);
        if (!out)
            return false;
        if (csv)
            out = PutCell(PutCell(PutCell(out, A), B), C);
        else
            out = PutMix(out, static_cast<std::int32_t>(A), static_cast<std::int32_t>(B), static_cast<std::int32_t>(C));
        output.Done(out);

        // From the mix before, (A - 1, B + 2, C - 1), to this one the count changes by
        // (B + 2)(B + 1) / (A C): H! / (A! B! C!) against H! / ((A - 1)! (B + 2)! (C - 1)!).
        // Multiplied first, so that both divisions are exact. A factor below MaxFactor adds
        // at most two limbs, 18 digits; then the noun and the line's end.
        out = output.Room(groups.Bytes(count.Digits() + 18) + MaxNounBytes + 1);
        if (!out)
            return false;
        if (first) {
            out = count.Write(out, groups);
        } else {
            const auto up = static_cast<std::uint64_t>(B + 2);
            if (up * (up - 1) < DecimalCount::MaxFactor) {
                count.Multiply(up * (up - 1));
            } else {
                count.Multiply(up);
                count.Multiply(up - 1);
            }
            const auto a = static_cast<std::uint64_t>(A);
            const auto c = static_cast<std::uint64_t>(C);
            if (a * c < DecimalCount::MaxFactor) {
                out = count.DivideExactly(a * c, out, &groups);
            } else {
                count.DivideExactly(a);
                out = count.DivideExactly(c, out, &groups);
            }
        }
        if (!csv)
            out = PutNoun(out, count.IsOne());
        *out++ = '\n';
        output.Done(out);

        if (B < 2)
            return output.Flush();
        ++A;
        B -= 2;
        ++C;
    }
}
