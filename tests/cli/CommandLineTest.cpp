/*
 * Checks what ParseArguments makes of a command line: open the window, print lines, print the help
 * or the version, or refuse with a message. Each table row gives the arguments and the expected
 * Invocation; Parse turns the strings into views, and one parameterized test compares the result
 * field by field. The tables are grouped by subject and all feed that same test, so a new rule
 * usually needs only a new row. The action and the message are compared for every row, the
 * settings for printing only where lines are printed. A separate test covers the cutting of a long
 * argument in a message.
 */
#include "CommandLine.h"

#include "ParamNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = Invocation::Action;

// Rows fill the fields by position and leave off the tail, so a new field belongs at the end, with
// a default; put earlier, it would shift the values of the rows already written. A refusing row
// writes 0, 0 for holes and par merely to reach the message.
struct Case
{
    // Without the program's name: an empty list is a bare start, which opens the window.
    std::vector<std::string> arguments;
    Action action;
    // The number after parsing, from 1 to 1,000,000: a plus sign is accepted, so "+5" gives 5,
    // while "-0" is refused like "0".
    std::int32_t holes = 0;
    // From 1 to 5,000,000, with leading zeros dropped: "007" gives 7. The par is not held against
    // the holes here: 19 holes with par 144 are accepted, although 19 holes make at most 5 * 19 =
    // 95.
    std::int32_t par = 0;
    // The whole message, compared exactly. Bytes that are not plain printable ASCII are expected
    // escaped, so a 5 followed by a newline appears as 5, a backslash and an n. Empty for a row
    // that is not refused.
    std::string problem = {};
    // Lines is expected both when --format is left out and when it is given as "lines".
    CourseFormat format = CourseFormat::Lines;
    // Set by the bare option alone: --summary=yes is refused, and so is --summary given twice.
    bool summary = false;
    // 0 stands for --threads left out. It cannot be mistaken for a count that was given, as those
    // run from 1 to 256 and a given 0 is refused.
    std::int32_t threads = 0;
    // Empty when --arithmetic is left out, which is kept apart from asking for "portable". The
    // names are matched with their case: "avx512" is accepted and "AVX512" refused.
    std::optional<Arithmetic> arithmetic = std::nullopt;
};

// The result is used after `views` is gone, so nothing in it may refer to that vector. The views
// point at the caller's strings, which outlive the call.
Invocation Parse(const std::vector<std::string>& arguments)
{
    // One view for each string, empty ones included, because an empty argument still counts: it is
    // refused as unexpected, while an empty list opens the window.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return ParseArguments(views);
}

// The brackets show where each argument starts and ends, so a failure tells "-style" "Fusion" from
// "-style=Fusion" and shows a lone empty argument as [].
void PrintTo(const Case& c, std::ostream* os)
{
    for (const std::string& argument : c.arguments)
        *os << '[' << argument << ']';
}

using ParseArgumentsTest = testing::TestWithParam<Case>;

// A row's name: its place in the table and its arguments ("3_holes_18_par_72").
std::string ArgumentsName(const testing::TestParamInfo<Case>& info)
{
    // The space after each argument becomes an underscore in TextName, which keeps neighbours from
    // running together; the last one is trimmed there.
    std::string arguments;
    for (const std::string& argument : info.param.arguments)
        arguments += argument + ' ';
    // The index keeps names unique where different arguments reduce to the same text: "-style"
    // "Fusion", "--style" "Fusion" and "-style=Fusion" are rows 1, 2 and 3 of the Window table and
    // become 1_style_Fusion, 2_style_Fusion and 3_style_Fusion. It starts again from 0 in each
    // table, where the table's own prefix tells the tests apart.
    return std::to_string(info.index) + '_' + TextName(arguments);
}

// Runs once for each row of the tables below. It uses expectations rather than assertions, so one
// wrong field does not hide the others. Some rows hold two faults at once and so fix which one is
// reported: "junk" "--help" names junk, and "--help" "--version" names --help.
TEST_P(ParseArgumentsTest, GivesTheAction)
{
    const Case& c = GetParam();
    const Invocation got = Parse(c.arguments);
    EXPECT_EQ(got.action, c.action);
    // For the other actions the test says nothing of these fields, so a caller cannot count on
    // what they hold after a refusal.
    if (c.action == Action::PrintLines) {
        EXPECT_EQ(got.format, c.format);
        EXPECT_EQ(got.summary, c.summary);
        EXPECT_EQ(got.threads, c.threads);
        EXPECT_EQ(got.arithmetic, c.arithmetic);
    }
    // Outside both conditions on purpose: a message left on an accepted command line fails the row
    // too.
    EXPECT_EQ(got.problem, c.problem);
    if (c.action == Action::PrintLines) {
        // Matched by option and not by position: "--par=72" "--holes=18" must still give 18 holes
        // and par 72.
        EXPECT_EQ(got.holes, c.holes);
        EXPECT_EQ(got.par, c.par);
    }
}

// Well over the 40 characters that a message shows of an argument, so that the last test meets the
// cut.
const std::string Long(200, 'x');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Window, ParseArgumentsTest, testing::Values(
    Case{{}, Action::OpenWindow},
    Case{{"-style", "Fusion"}, Action::OpenWindow},
    Case{{"--style", "Fusion"}, Action::OpenWindow},
    Case{{"-style=Fusion"}, Action::OpenWindow},
    Case{{"--stylesheet=x.qss"}, Action::OpenWindow},
    Case{{"-platform", "xcb", "-display", ":1", "-session", "id_key", "-reverse"}, Action::OpenWindow},
    Case{{"-qwindowgeometry", "100x100+0+0", "-qwindowtitle", "t", "-nograb", "-widgetcount"}, Action::OpenWindow},
    // A window option's value is not an option of ours, whatever it looks like.
    Case{{"-qwindowtitle", "--holes"}, Action::OpenWindow},
    Case{{"-bogus"}, Action::Refuse, 0, 0, "unknown option '-bogus'"},
    Case{{"-s"}, Action::Refuse, 0, 0, "unknown option '-s'"},
    Case{{"---style", "x"}, Action::Refuse, 0, 0, "unknown option '---style'"},
    Case{{"-reverse=1"}, Action::Refuse, 0, 0, "unknown option '-reverse=1'"},
    Case{{"-session=abc"}, Action::Refuse, 0, 0, "unknown option '-session=abc'"},
    Case{{"-"}, Action::Refuse, 0, 0, "unknown option '-'"},
    Case{{"--"}, Action::Refuse, 0, 0, "unknown option '--'"},
    Case{{"Fusion"}, Action::Refuse, 0, 0, "unexpected argument 'Fusion'"},
    Case{{""}, Action::Refuse, 0, 0, "unexpected argument ''"},
    Case{{"-style"}, Action::Refuse, 0, 0, "'-style' needs a value"},
    Case{{"-reverse", "-display"}, Action::Refuse, 0, 0, "'-display' needs a value"},
    Case{{"-style", "Fusion", "extra"}, Action::Refuse, 0, 0, "unexpected argument 'extra'"}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ParseArgumentsTest, testing::Values(
    Case{{"--holes", "18", "--par", "72"}, Action::PrintLines, 18, 72},
    Case{{"--par=72", "--holes=18"}, Action::PrintLines, 18, 72},
    Case{{"--holes", "+5", "--par", "007"}, Action::PrintLines, 5, 7},
    Case{{"--holes", "1", "--par", "1"}, Action::PrintLines, 1, 1},
    Case{{"--holes", "19", "--par", "144"}, Action::PrintLines, 19, 144},
    Case{{"--holes", "1000000", "--par", "5000000"}, Action::PrintLines, 1000000, 5000000},
    Case{{"--holes", "100000", "--par", "400000", "--format", "lines"}, Action::PrintLines, 100000, 400000},
    Case{{"--holes", "18"}, Action::Refuse, 0, 0, "--holes and --par go together"},
    Case{{"--holes", "18", "--par"}, Action::Refuse, 0, 0, "--par needs a value"},
    Case{{"--holes", "18", "--holes", "17", "--par", "72"}, Action::Refuse, 0, 0, "--holes is given more than once"},
    Case{{"--holes", "1000001", "--par", "72"}, Action::Refuse, 0, 0,
         "--holes wants a whole number from 1 to 1,000,000, not '1000001'"},
    Case{{"--holes", "0", "--par", "72"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '0'"},
    Case{{"--holes", "-0", "--par", "72"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '-0'"},
    Case{{"--holes", "18", "--par", "5000001"}, Action::Refuse, 0, 0,
         "--par wants a whole number from 1 to 5,000,000, not '5000001'"},
    Case{{"--holes", "18", "--par", "0"}, Action::Refuse, 0, 0, "--par wants a whole number from 1 to 5,000,000, not '0'"},
    Case{{"--holes", "18", "--par", "72", "--format", "xml"}, Action::Refuse, 0, 0,
         "--format wants 'lines' or 'csv', not 'xml'"},
    Case{{"--holes", "18", "--par", "72", "--format"}, Action::Refuse, 0, 0, "--format needs a value"},
    Case{{"--format", "csv", "--holes", "18", "--par", "72", "--format=csv"}, Action::Refuse, 0, 0,
         "--format is given more than once"},
    Case{{"--holes", "99999999999999999999", "--par", "72"}, Action::Refuse, 0, 0,
         "--holes wants a whole number from 1 to 1,000,000, not '99999999999999999999'"},
    // Plain ASCII digits with an optional sign, and nothing else.
    Case{{"--holes", "5\n", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '5\\n'"},
    Case{{"--holes", " 5", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not ' 5'"},
    Case{{"--holes", "+-5", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '+-5'"},
    Case{{"--holes", "1.5", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '1.5'"},
    Case{{"--holes", "0x12", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not '0x12'"},
    Case{{"--holes", "\xd9\xa5", "--par", "20"}, Action::Refuse, 0, 0,
         "--holes wants a whole number from 1 to 1,000,000, not '\\xD9\\xA5'"},
    Case{{"--holes", "", "--par", "20"}, Action::Refuse, 0, 0, "--holes wants a whole number from 1 to 1,000,000, not ''"},
    Case{{"--holes", "18", "--par", "72", "extra"}, Action::Refuse, 0, 0, "unexpected argument 'extra'"},
    Case{{"stray", "--holes", "18", "--par", "72"}, Action::Refuse, 0, 0, "unexpected argument 'stray'"},
    Case{{"--holes", "18", "--par", "72", "-x"}, Action::Refuse, 0, 0, "unknown option '-x'"},
    Case{{"-style", "Fusion", "--holes", "18", "--par", "72"}, Action::Refuse, 0, 0,
         "'-style' is an option of the window, not of the command line"},
    Case{{"-holes", "18"}, Action::Refuse, 0, 0, "unknown option '-holes'"}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Summary, ParseArgumentsTest, testing::Values(
    Case{{"--holes", "18", "--par", "72", "--summary"}, Action::PrintLines, 18, 72, "", CourseFormat::Lines, true},
    Case{{"--summary", "--format=csv", "--par=288", "--holes=72"}, Action::PrintLines, 72, 288, "", CourseFormat::Csv,
         true},
    Case{{"--summary"}, Action::Refuse, 0, 0, "--holes and --par go together"},
    Case{{"--holes", "18", "--par", "72", "--summary", "--summary"}, Action::Refuse, 0, 0,
         "--summary is given more than once"},
    Case{{"--holes", "18", "--par", "72", "--summary=yes"}, Action::Refuse, 0, 0, "--summary takes no value"},
    // An option of ours where a value should be: the value is missing.
    Case{{"--holes", "--par", "72"}, Action::Refuse, 0, 0, "--holes needs a value"},
    Case{{"--holes", "18", "--par", "--summary"}, Action::Refuse, 0, 0, "--par needs a value"},
    Case{{"--format", "--holes", "18", "--par", "72"}, Action::Refuse, 0, 0, "--format needs a value"}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Threads, ParseArgumentsTest, testing::Values(
    Case{{"--holes", "18", "--par", "72", "--summary", "--threads", "4"}, Action::PrintLines, 18, 72, "",
         CourseFormat::Lines, true, 4},
    Case{{"--threads=256", "--holes=18", "--par=72"}, Action::PrintLines, 18, 72, "", CourseFormat::Lines, false, 256},
    Case{{"--threads", "+1", "--holes", "18", "--par", "72"}, Action::PrintLines, 18, 72, "", CourseFormat::Lines,
         false, 1},
    Case{{"--holes", "18", "--par", "72", "--threads", "0"}, Action::Refuse, 0, 0,
         "--threads wants a whole number from 1 to 256, not '0'"},
    Case{{"--holes", "18", "--par", "72", "--threads", "257"}, Action::Refuse, 0, 0,
         "--threads wants a whole number from 1 to 256, not '257'"},
    Case{{"--holes", "18", "--par", "72", "--threads", "-4"}, Action::Refuse, 0, 0,
         "--threads wants a whole number from 1 to 256, not '-4'"},
    Case{{"--holes", "18", "--par", "72", "--threads", "four"}, Action::Refuse, 0, 0,
         "--threads wants a whole number from 1 to 256, not 'four'"},
    Case{{"--holes", "18", "--par", "72", "--threads", "99999999999999999999"}, Action::Refuse, 0, 0,
         "--threads wants a whole number from 1 to 256, not '99999999999999999999'"},
    Case{{"--holes", "18", "--par", "72", "--threads"}, Action::Refuse, 0, 0, "--threads needs a value"},
    Case{{"--threads", "--holes", "18", "--par", "72"}, Action::Refuse, 0, 0, "--threads needs a value"},
    Case{{"--threads", "2", "--holes", "18", "--par", "72", "--threads=2"}, Action::Refuse, 0, 0,
         "--threads is given more than once"},
    Case{{"--threads", "2"}, Action::Refuse, 0, 0, "--holes and --par go together"}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arithmetics, ParseArgumentsTest, testing::Values(
    Case{{"--holes", "18", "--par", "72", "--arithmetic", "portable"}, Action::PrintLines, 18, 72, "",
         CourseFormat::Lines, false, 0, Arithmetic::Portable},
    Case{{"--arithmetic=avx2", "--holes=18", "--par=72"}, Action::PrintLines, 18, 72, "", CourseFormat::Lines, false,
         0, Arithmetic::Avx2},
    Case{{"--holes", "18", "--par", "72", "--arithmetic", "avx512", "--format", "csv"}, Action::PrintLines, 18, 72, "",
         CourseFormat::Csv, false, 0, Arithmetic::Avx512},
    Case{{"--holes", "18", "--par", "72", "--arithmetic", "AVX512"}, Action::Refuse, 0, 0,
         "--arithmetic wants 'portable', 'avx2' or 'avx512', not 'AVX512'"},
    Case{{"--holes", "18", "--par", "72", "--arithmetic", ""}, Action::Refuse, 0, 0,
         "--arithmetic wants 'portable', 'avx2' or 'avx512', not ''"},
    Case{{"--holes", "18", "--par", "72", "--arithmetic"}, Action::Refuse, 0, 0, "--arithmetic needs a value"},
    Case{{"--arithmetic", "avx2", "--holes", "18", "--par", "72", "--arithmetic=avx2"}, Action::Refuse, 0, 0,
         "--arithmetic is given more than once"}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Csv, ParseArgumentsTest, testing::Values(
    Case{{"--holes", "18", "--par", "72", "--format", "csv"}, Action::PrintLines, 18, 72, "", CourseFormat::Csv},
    Case{{"--format=csv", "--par=288", "--holes=72"}, Action::PrintLines, 72, 288, "", CourseFormat::Csv}),
    ArgumentsName);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(HelpAndVersion, ParseArgumentsTest, testing::Values(
    Case{{"--help"}, Action::PrintHelp},
    Case{{"-h"}, Action::PrintHelp},
    Case{{"--version"}, Action::PrintVersion},
    Case{{"-v"}, Action::PrintVersion},
    Case{{"--version", "junk"}, Action::Refuse, 0, 0, "'--version' takes no other arguments"},
    Case{{"junk", "--help"}, Action::Refuse, 0, 0, "unexpected argument 'junk'"},
    Case{{"--help", "--version"}, Action::Refuse, 0, 0, "'--help' takes no other arguments"},
    Case{{"--help=x"}, Action::Refuse, 0, 0, "unknown option '--help=x'"}),
    ArgumentsName);
// clang-format on

// A long argument is shown cut, as Quoted cuts it.
TEST(ParseArgumentsMessage, CutsALongArgument)
{
    // The par is valid, so the refusal can only be about the holes. Of the 200 characters the
    // first 40 are kept, and the dots stand inside the closing quote. The 20 digits of
    // 99999999999999999999 in the Lines table are below that length and are shown whole.
    EXPECT_EQ(Parse({"--holes", Long, "--par", "1"}).problem,
              "--holes wants a whole number from 1 to 1,000,000, not '" + std::string(40, 'x') + "...'");
}

} // namespace
