#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// How both searches write what they find, so that the wording lives here alone: the result
// line, "  A par three,   B par four,   C par five, (with N arrangements)" with each hole
// count right-aligned in three columns and the count N in groups of three digits, in its
// pieces. Each Put writes at `out`, which has room enough, and returns
// the end of what it wrote. All inline: the searches write a line in a few dozen
// nanoseconds, and a call per piece would be a good part of that.

// Every number below 1000 as three digits with its leading zeros, for the groups of a
// count, each in a slot of four bytes so that a group goes out in one four-byte move (its
// fourth byte overwritten by whatever comes next, or left as spare room).
inline constexpr std::size_t GroupSlot = 4;
inline constexpr auto GroupDigits = [] {
    std::array<char, 1000 * GroupSlot> digits{};
    for (std::size_t v = 0; v < 1000; ++v) {
        digits[GroupSlot * v] = static_cast<char>('0' + v / 100);
        digits[GroupSlot * v + 1] = static_cast<char>('0' + v / 10 % 10);
        digits[GroupSlot * v + 2] = static_cast<char>('0' + v % 10);
    }
    return digits;
}();

// How a count is written: in decimal, in groups of three digits from the right with a
// separator between them (none for plain digits).
class DigitGroups
{
public:
    // The separator is kept by reference: it must outlive the object.
    explicit DigitGroups(std::string_view separator)
        : separator_(separator)
    {
        // Through std::copy, which, unlike memcpy, takes the empty view of plain digits.
        std::copy_n(separator.begin(), std::min(separator.size(), sizeof shortWord_),
                    reinterpret_cast<char*>(&shortWord_));
    }

    std::string_view Separator() const { return separator_; }

    // The room a count of `digits` digits needs, grouped: its bytes, and spare room for the
    // eight-byte moves that write it.
    std::size_t Bytes(std::size_t digits) const { return BytesFor(digits, separator_.size()); }
    static constexpr std::size_t BytesFor(std::size_t digits, std::size_t separatorBytes)
    {
        return digits + digits / 3 * separatorBytes + 8;
    }

    // A 64-bit count, grouped ("17,153,136"): it needs Bytes(20) of room.
    char* Put(char* out, std::uint64_t count) const;

    // A count's first group, below 1000, without leading zeros ("7", "17", "153").
    static char* PutLeading(char* out, std::uint32_t group);

    // A later group: the separator, then the group's three digits. With the separator's
    // length known at compile time (Length) and at most ShortSeparator bytes, the two go
    // out together in one eight-byte move, built in a register.
    static constexpr std::size_t AnyLength = SIZE_MAX;
    static constexpr std::size_t ShortSeparator = 4;
    template <std::size_t Length = AnyLength>
    char* PutGroup(char* out, std::uint32_t group) const
    {
        const char* digits = GroupDigits.data() + GroupSlot * group;
        if constexpr (Length <= ShortSeparator && std::endian::native == std::endian::little) {
            std::uint32_t three;
            std::memcpy(&three, digits, sizeof three);
            const std::uint64_t both = shortWord_ | std::uint64_t{three} << (8 * Length);
            std::memcpy(out, &both, sizeof both);
            return out + Length + 3;
        } else {
            std::copy(separator_.begin(), separator_.end(), out);
            std::memcpy(out + separator_.size(), digits, GroupSlot);
            return out + separator_.size() + 3;
        }
    }

private:
    std::string_view separator_;
    std::uint64_t shortWord_ = 0; // the separator's first ShortSeparator bytes, as they lie in memory
};

// Every number below 1000 right-aligned in three columns: the hole counts of nearly every
// line, copied whole.
inline constexpr auto ThreeColumns = [] {
    std::array<char, 3000> columns{};
    for (std::size_t v = 0; v < 1000; ++v) {
        for (std::size_t i = 0; i < 3; ++i) {
            const bool leading = (i == 0 && v < 100) || (i == 1 && v < 10);
            columns[3 * v + i] = leading ? ' ' : GroupDigits[GroupSlot * v + i];
        }
    }
    return columns;
}();

// A literal, copied as one fixed-size block.
template <std::size_t Size>
char* PutText(char* out, const char (&text)[Size])
{
    std::memcpy(out, text, Size - 1);
    return out + Size - 1;
}

// The most a hole count takes in decimal: a 32-bit one with its sign, "-2147483648".
inline constexpr std::size_t MaxHoleCountBytes = 11;

// A hole count right-aligned in at least three columns, never cut.
inline char* PutPadded(char* out, std::int32_t value)
{
    if (value >= 0 && value < 1000) {
        std::memcpy(out, ThreeColumns.data() + 3 * value, 3);
        return out + 3;
    }
    return std::to_chars(out, out + MaxHoleCountBytes, value).ptr;
}

// "  A par three,   B par four,   C par five, (with ": each hole count right-aligned in at
// least three columns and never cut. At most MaxMixBytes bytes, for any 32-bit counts.
inline constexpr std::size_t MixWordBytes = sizeof " par three, " - 1 + sizeof " par four, " - 1
                                            + sizeof " par five, (with " - 1;
inline constexpr std::size_t MaxMixBytes = 3 * MaxHoleCountBytes + MixWordBytes;
inline char* PutMix(char* out, std::int32_t A, std::int32_t B, std::int32_t C)
{
    out = PutPadded(out, A);
    out = PutText(out, " par three, ");
    out = PutPadded(out, B);
    out = PutText(out, " par four, ");
    out = PutPadded(out, C);
    return PutText(out, " par five, (with ");
}

// " arrangement)" for a count of one, " arrangements)" for any other: at most MaxNounBytes.
inline constexpr std::size_t MaxNounBytes = 14;
inline char* PutNoun(char* out, bool one)
{
    return one ? PutText(out, " arrangement)") : PutText(out, " arrangements)");
}

inline char* DigitGroups::PutLeading(char* out, std::uint32_t group)
{
    const std::size_t skip = group >= 100 ? 0 : group >= 10 ? 1 : 2;
    std::memcpy(out, GroupDigits.data() + GroupSlot * group + skip, 3 - skip);
    return out + 3 - skip;
}

inline char* DigitGroups::Put(char* out, std::uint64_t count) const
{
    std::array<std::uint32_t, 7> groups;
    std::size_t n = 0;
    do {
        groups[n++] = static_cast<std::uint32_t>(count % 1000);
        count /= 1000;
    } while (count != 0);
    out = PutLeading(out, groups[--n]);
    // Most separators are one byte, copied without a call.
    if (separator_.size() == 1) {
        while (n > 0)
            out = PutGroup<1>(out, groups[--n]);
    } else {
        while (n > 0)
            out = PutGroup(out, groups[--n]);
    }
    return out;
}
