// Arbitrary 32-bit arguments for the counting functions and the search. Every line the
// search prints must parse back to a mix of the right size and total, with the count an
// independent multinomial H! / (A! B! C!) written with the separator it was given. Past
// the window's 20 holes, up to a few hundred, every streamed row is checked the same way
// against GMP's binomials (in each arithmetic the processor runs), and the totals against
// the rows.
#include "Counting.h"
#include "Courses.h"
#include "PlacedWalk.h"
#include "SharedWalk.h"
#include "StreamedCourses.h"
#include "Summary.h"

#include "Referee.h"

#include <gmp.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// 128 bits hold every product and reading here without overflow.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

std::int32_t Take32(const std::uint8_t*& data, std::size_t& size)
{
    std::uint32_t value = 0;
    const std::size_t n = size < 4 ? size : 4;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return static_cast<std::int32_t>(value);
}

// The falling product in 128 bits, saturated: no overflow for any 32-bit arguments.
UInt128 Falling(std::int64_t r, std::int64_t n)
{
    const UInt128 cap = static_cast<UInt128>(INT64_MAX) + 1;
    UInt128 product = 1;
    for (std::int64_t k = 0; k < r && product <= cap; ++k)
        product *= static_cast<UInt128>(n - k);
    return product;
}

void CheckCounting(std::int32_t r, std::int32_t n)
{
    const std::int64_t p = Permutations(r, n);
    const std::int64_t c = Combinations(r, n);
    if (r == 0) {
        Check(p == 1 && c == 1, "R = 0 gives 1");
        return;
    }
    if (r < 0 || r > n) {
        Check(p == 0 && c == 0, "no selection gives 0");
        return;
    }
    const UInt128 exact = Falling(r, n);
    if (exact > static_cast<UInt128>(INT64_MAX)) {
        Check(p == -1 && c == -1, "overflow gives -1");
        return;
    }
    Check(static_cast<UInt128>(p) == exact, "permutations exact");
    UInt128 factorial = 1;
    for (std::int32_t k = 2; k <= r; ++k)
        factorial *= static_cast<UInt128>(k);
    Check(static_cast<UInt128>(c) * factorial == exact, "combinations exact");
}

std::string Padded(int value)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

void CheckSearch(std::int32_t h, std::int32_t p, const std::string& sep)
{
    std::uint64_t factorial[21] = {1};
    for (int k = 1; k <= 20; ++k)
        factorial[k] = factorial[k - 1] * static_cast<std::uint64_t>(k);

    int lines = 0;
    int lastA = -1, lastB = -1;
    const auto check = [&](std::string_view line) {
        ++lines;
        Check(h >= 0 && h <= 20, "lines only for 0..20 holes");
        // Parse the mix back from the fixed columns, then rebuild the whole line.
        Check(line.size() > 44, "line long enough");
        const int a = std::atoi(std::string(line.substr(0, 3)).c_str());
        const int b = std::atoi(std::string(line.substr(15, 3)).c_str());
        const int c = std::atoi(std::string(line.substr(29, 3)).c_str());
        Check(a >= 0 && b >= 0 && c >= 0 && a + b + c == h, "mix has H holes");
        Check(3 * a + 4 * b + 5 * c == p, "mix has total P");
        Check(a > lastA || (a == lastA && b > lastB), "mixes in order");
        lastA = a;
        lastB = b;
        const std::uint64_t count = factorial[h] / (factorial[a] * factorial[b] * factorial[c]);
        const std::string expected = Padded(a) + " par three, " + Padded(b) + " par four, " + Padded(c)
                                     + " par five, (with " + RefereeGrouped(std::to_string(count), sep)
                                     + (count == 1 ? " arrangement)" : " arrangements)");
        Check(line == expected, "line text");
    };
    const bool ran = FindCourses(h, p, check, sep);
    Check(ran == (h <= 20), "runs exactly up to 20 holes");

    // The streamed search makes the same lines, each with its newline, and as CSV one
    // row per line after its header.
    std::string window, streamed;
    const auto collect = [&](std::string_view line) { (window += line) += '\n'; };
    FindCourses(h, p, collect, sep);
    std::size_t rows = 0;
    const CourseTextSink keep = [&](std::string_view text) {
        streamed += text;
        return true;
    };
    if (h <= 20) {
        Check(StreamCourses(h, p, CourseFormat::Lines, sep, keep), "streams to the end");
        Check(streamed == window, "streamed lines as the window's");
        streamed.clear();
        Check(StreamCourses(h, p, CourseFormat::Csv, sep, keep), "streams CSV to the end");
        for (const char c : streamed)
            rows += c == '\n';
        Check(rows == static_cast<std::size_t>(lines) + 1, "a CSV row per line, and the header");
    }
    if (h >= 0 && h <= 20 && p >= 3 * h && p <= 5 * h)
        Check(lines > 0, "a total within [3H, 5H] has a mix");
    else
        Check(lines == 0, "no mix outside [3H, 5H]");
}

// C(H, A) C(H - A, B) in decimal, from GMP's binomials.
std::string Multinomial(unsigned long h, unsigned long a, unsigned long b)
{
    mpz_t first, second;
    mpz_inits(first, second, nullptr);
    mpz_bin_uiui(first, h, a);
    mpz_bin_uiui(second, h - a, b);
    mpz_mul(first, first, second);
    std::string digits = RefereeDecimal(first);
    mpz_clears(first, second, nullptr);
    return digits;
}

std::string Sum(const std::string& x, const std::string& y)
{
    mpz_t a, b;
    mpz_init_set_str(a, x.c_str(), 10);
    mpz_init_set_str(b, y.c_str(), 10);
    mpz_add(a, a, b);
    std::string digits = RefereeDecimal(a);
    mpz_clears(a, b, nullptr);
    return digits;
}

void CheckLargeCourse(std::int32_t h, std::int32_t p)
{
    std::string csv;
    const CourseTextSink keep = [&](std::string_view text) {
        csv += text;
        return true;
    };
    // In each of the arithmetics this processor runs, one for each course.
    StreamOptions options;
    options.arithmetic = static_cast<Arithmetic>(static_cast<std::uint32_t>(p) % 3);
    if (!CanRun(options.arithmetic))
        options.arithmetic = Arithmetic::Portable;
    Check(StreamCourses(h, p, CourseFormat::Csv, "", keep, options), "streams CSV to the end");
    const std::string header = "par3,par4,par5,arrangements\n";
    Check(csv.starts_with(header), "CSV header");
    std::int64_t rows = 0;
    std::string total = "0";
    long lastA = -1;
    for (std::size_t at = header.size(); at < csv.size();) {
        const std::size_t end = csv.find('\n', at);
        Check(end != std::string::npos, "rows end in a newline");
        const std::string row = csv.substr(at, end - at);
        at = end + 1;
        char* cursor = nullptr;
        const long a = std::strtol(row.c_str(), &cursor, 10);
        const long b = std::strtol(cursor + 1, &cursor, 10);
        const long c = std::strtol(cursor + 1, &cursor, 10);
        Check(*cursor == ',', "four cells");
        Check(a >= 0 && b >= 0 && c >= 0 && a + b + c == h && 3 * a + 4 * b + 5 * c == p, "a mix of the course");
        Check(a > lastA, "mixes in order");
        lastA = a;
        const std::string count(cursor + 1);
        Check(count
                  == Multinomial(static_cast<unsigned long>(h), static_cast<unsigned long>(a),
                                 static_cast<unsigned long>(b)),
              "count is the multinomial");
        total = Sum(total, count);
        ++rows;
    }
    const CourseTotals totals = TotalCourses(h, p);
    Check(totals.mixes == rows, "mixes are the rows");
    Check(totals.arrangements == total, "arrangements are the rows' sum");

    // Walked by up to four threads in chunks of a few lines: the same text, in order.
    std::string shared;
    const CourseTextSink keepShared = [&](std::string_view text) {
        shared += text;
        return true;
    };
    const RunAll onThreads = [](int count, const std::function<void(int)>& work) {
        std::vector<std::thread> threads;
        for (int index = 1; index < count; ++index)
            threads.emplace_back(work, index);
        work(0);
        for (std::thread& thread : threads)
            thread.join();
    };
    const int threads = 1 + h % 4;
    const std::size_t held = 4096 + static_cast<std::size_t>(p % 8) * 4096;
    Check(StreamTogether(h, p, true, DigitGroups(""), keepShared, threads, onThreads, options.arithmetic,
                         {held, held / 8, 0, 1}),
          "shared walk to the end");
    Check(shared == csv, "shared walk writes what one thread writes");

    // Each thread writing its pieces at their places: the same text once put together.
    std::string placed;
    std::mutex placing;
    const PlacedSink place{[&](std::uint64_t at, std::string_view text) {
                               const std::lock_guard lock(placing);
                               if (placed.size() < at + text.size())
                                   placed.resize(at + text.size());
                               placed.replace(at, text.size(), text);
                               return true;
                           },
                           {}};
    Check(PlaceTogether(h, p, true, DigitGroups(""), place, threads, onThreads, options.arithmetic),
          "placed walk to the end");
    Check(placed == csv, "placed walk writes what one thread writes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int32_t r = Take32(data, size);
    const std::int32_t n = Take32(data, size);
    CheckCounting(r, n);
    CheckCounting(r % 32, n % 32);

    const std::int32_t h = Take32(data, size);
    const std::int32_t p = Take32(data, size);
    // Any bytes but digits may separate groups; digits would make the count ambiguous.
    std::string sep;
    for (std::size_t i = 0; i < size && i < 4; ++i)
        if (data[i] < '0' || data[i] > '9')
            sep += static_cast<char>(data[i]);
    CheckSearch(h, p, sep);
    // Small values too, where the lines are.
    CheckSearch(h % 24, p % 110, sep);
    // Past the window's holes, within a few hundred, and a total within reach of them.
    const std::int32_t large = 21 + static_cast<std::int32_t>(static_cast<std::uint32_t>(h) % 380);
    CheckLargeCourse(large, 3 * large + static_cast<std::int32_t>(static_cast<std::uint32_t>(p) % (2 * large + 1)));
    return 0;
}
