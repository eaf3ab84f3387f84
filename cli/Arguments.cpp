/*
 * Turns the program's arguments into an Invocation by one of two grammars, the window's or the
 * command line's. A first pass in ParseArguments only picks the grammar; the chosen parser then
 * reads the arguments again from the start. The command line's parser first gathers the values as
 * raw text and converts them after its loop, so an unknown or repeated option is reported ahead of
 * a bad number. The first problem found ends the parse and comes back as a Refuse result, not as
 * an exception.
 */
#include "Arguments.h"

#include "Grouped.h"
#include "HelpTemplate.h"
#include "QtOptions.h"
#include "Quoted.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace {

// User text must go through Quoted before it reaches `problem`, as it does in the callers here,
// since the line is to stay printable ASCII.
Invocation Refused(std::string problem)
{
    Invocation invocation;
    invocation.action = Invocation::Action::Refuse;
    invocation.problem = std::move(problem);
    return invocation;
}

// The option's name without its one or two leading dashes, and its "=value" if joined.
struct Spelling
{
    std::string_view name;
    // Empty text and no value differ: "--holes=" holds an empty view here, "--holes" holds
    // nullopt.
    std::optional<std::string_view> joined;
};

// `dashes` is 1 or 2, the length of the "--" it is compared with. With 2, "--holes=19" gives
// "holes" and "19", while a bare "--" gives nothing because no name follows. The views point into
// the argument's own text.
std::optional<Spelling> Spelled(std::string_view argument, std::size_t dashes)
{
    if (argument.size() <= dashes || argument.substr(0, dashes) != std::string_view("--", dashes))
        return std::nullopt;
    Spelling spelling{argument.substr(dashes), std::nullopt};
    if (const std::size_t equals = spelling.name.find('='); equals != std::string_view::npos) {
        // Taken before the name is cut short, which drops the "=" and what follows it.
        spelling.joined = spelling.name.substr(equals + 1);
        spelling.name = spelling.name.substr(0, equals);
    }
    return spelling;
}

bool HasJoinedValue(std::string_view argument)
{
    return argument.find('=') != std::string_view::npos;
}

// Compares the name alone, so "--par=x" counts too. An option missing from this list would be
// swallowed as the value of the option before it, and by itself would not select the command line.
bool IsOwnOption(std::string_view argument)
{
    if (argument == "-h" || argument == "-v")
        return true;
    const std::optional<Spelling> spelling = Spelled(argument, 2);
    if (!spelling)
        return false;
    for (const std::string_view name :
         {"holes", "par", "format", "threads", "arithmetic", "summary", "help", "version"})
        if (spelling->name == name)
            return true;
    return false;
}

std::string Unknown(std::string_view argument)
{
    if (argument.starts_with('-'))
        return "unknown option " + Quoted(argument);
    return "unexpected argument " + Quoted(argument);
}

Invocation ParseWindowOptions(std::span<const std::string_view> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const QtOption* option = FindQtOption(arguments[i]);
        if (!option)
            return Refused(Unknown(arguments[i]));
        // The increment steps over a separate value, whatever it looks like. If it runs off the
        // end, the option that lacks its value is at i - 1.
        if (option->takesValue && !HasJoinedValue(arguments[i]) && ++i == arguments.size())
            return Refused(Quoted(arguments[i - 1]) + " needs a value");
    }
    return {};
}

// An optional sign, then ASCII digits and nothing else (no space, no newline), within
// [low, high].
std::optional<std::int32_t> Limited(std::string_view text, std::int32_t low, std::int32_t high)
{
    // from_chars reads a minus but no plus, so the plus is taken off here.
    const bool plus = text.starts_with('+');
    const std::string_view number = plus ? text.substr(1) : text;
    // Otherwise "+-5" would be read as -5, with two signs.
    if (plus && number.starts_with('-'))
        return std::nullopt;
    // Wider than the result, so that 3,000,000,000 is read whole and then fails the range check; a
    // number too long even for this sets `error`, as empty text does.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || value < low || value > high)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

Invocation ParseOwnOptions(std::span<const std::string_view> arguments)
{
    std::optional<std::string_view> holes;
    std::optional<std::string_view> par;
    std::optional<std::string_view> format;
    std::optional<std::string_view> threads;
    std::optional<std::string_view> arithmetic;
    bool summary = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool help = argument == "-h" || argument == "--help";
        if (help || argument == "-v" || argument == "--version") {
            // Holds in either order: "--help --summary" and "--summary --help" are both refused.
            if (arguments.size() > 1)
                return Refused(Quoted(argument) + " takes no other arguments");
            Invocation invocation;
            invocation.action = help ? Invocation::Action::PrintHelp : Invocation::Action::PrintVersion;
            return invocation;
        }
        const std::optional<Spelling> spelling = Spelled(argument, 2);
        if (spelling && spelling->name == "summary") {
            if (spelling->joined)
                return Refused("--summary takes no value");
            if (summary)
                return Refused("--summary is given more than once");
            summary = true;
            continue;
        }
        // Points at the variable that the option fills; the chain below sets it or returns.
        std::optional<std::string_view>* value = nullptr;
        if (spelling && spelling->name == "holes")
            value = &holes;
        else if (spelling && spelling->name == "par")
            value = &par;
        else if (spelling && spelling->name == "format")
            value = &format;
        else if (spelling && spelling->name == "threads")
            value = &threads;
        else if (spelling && spelling->name == "arithmetic")
            value = &arithmetic;
        else if (FindQtOption(argument))
            return Refused(Quoted(argument) + " is an option of the window, not of the command line");
        else
            return Refused(Unknown(argument));

        // Only a recognised name gets here, so `spelling` and `value` are both set. The repeat
        // test looks at whether a value is held, not at its text: "--par= --par=72" is refused as
        // a repeat.
        const std::string name = "--" + std::string(spelling->name);
        if (*value)
            return Refused(name + " is given more than once");
        // An option of ours where the value should be means the value was left out.
        if (spelling->joined)
            *value = spelling->joined;
        else if (i + 1 < arguments.size() && !IsOwnOption(arguments[i + 1]))
            *value = arguments[++i];
        else
            return Refused(name + " needs a value");
    }
    // Also the answer to "--summary" or "--threads 4" alone.
    if (!holes || !par)
        return Refused("--holes and --par go together");

    Invocation invocation;
    invocation.action = Invocation::Action::PrintLines;
    invocation.summary = summary;
    const std::optional<std::int32_t> h = Limited(*holes, 1, MaxHoles);
    if (!h)
        return Refused("--holes wants a whole number from 1 to " + Grouped(MaxHoles, ",") + ", not " + Quoted(*holes));
    const std::optional<std::int32_t> p = Limited(*par, 1, MaxPar);
    if (!p)
        return Refused("--par wants a whole number from 1 to " + Grouped(MaxPar, ",") + ", not " + Quoted(*par));
    invocation.holes = *h;
    invocation.par = *p;
    // Left out, the count stays 0; an explicit "--threads 0" is below the range and refused.
    if (threads) {
        const std::optional<std::int32_t> n = Limited(*threads, 1, MaxThreads);
        if (!n)
            return Refused("--threads wants a whole number from 1 to " + Grouped(MaxThreads, ",") + ", not "
                           + Quoted(*threads));
        invocation.threads = *n;
    }
    if (arithmetic) {
        invocation.arithmetic = ArithmeticNamed(*arithmetic);
        if (!invocation.arithmetic)
            return Refused("--arithmetic wants 'portable', 'avx2' or 'avx512', not " + Quoted(*arithmetic));
    }
    // Lines is already the default, so "lines" needs no assignment.
    if (format && *format == "csv")
        invocation.format = CourseFormat::Csv;
    else if (format && *format != "lines")
        return Refused("--format wants 'lines' or 'csv', not " + Quoted(*format));
    return invocation;
}

} // namespace

Invocation ParseArguments(std::span<const std::string_view> arguments)
{
    // The command line as soon as one of the program's own options appears outside the
    // value of a window option; otherwise every argument must be one for the window.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (IsOwnOption(arguments[i]))
            return ParseOwnOptions(arguments);
        // A window option's separate value is skipped, so that "-style --help" does not select the
        // command line. Skipping past the end just ends the loop, and ParseWindowOptions then
        // reports the missing value.
        const QtOption* option = FindQtOption(arguments[i]);
        if (option && option->takesValue && !HasJoinedValue(arguments[i]))
            ++i;
    }
    return ParseWindowOptions(arguments);
}

// Each mark must stand in the template: replace throws std::out_of_range when find fails. Only a
// mark's first occurrence is filled in.
std::string HelpText()
{
    std::string help(HelpTemplate);
    for (const auto& [mark, limit] :
         {std::pair{"@holes@", MaxHoles}, std::pair{"@par@", MaxPar}, std::pair{"@threads@", MaxThreads}})
        help.replace(help.find(mark), std::string_view(mark).size(), Grouped(limit, ","));
    return help;
}
