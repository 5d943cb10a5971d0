/*
 * Turns the program's arguments into a CommandLine, or into one error text. Parse first lets
 * ReadCommand take a leading command with its fixed arguments, then hands the remaining words to
 * ReadOption, which finds the row in the option table and calls its function to check and store
 * the value. The command has to be read first because it decides which options are allowed. The
 * usage text is built from the same two tables, apart from the synopsis, which is written by hand.
 * Each step returns false with the error set, and Parse stops at the first failure.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

namespace gp {

namespace {

// The whole string must be the number: "12x" stops early and fails the end test, while an empty
// string, a leading "+" or a value too large for T fails too.
template <class T>
bool ParseInteger(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, double& out) {
    // from_chars for doubles is in GCC 12, but be strict about what we accept.
    std::size_t used = 0;
    // stod throws both when there is no number and when it is out of range; either way the value
    // is refused.
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // "10s" is refused because only 2 of its 3 characters are used. "inf" and "nan" parse without
    // throwing, so they need the finite test.
    return used == s.size() && std::isfinite(out);
}

// One option: how it is written, what it reads, and what it does to the command line. `apply`
// answers false with `error` set when the value is not one the option takes.
struct Option {
    const char* name;
    const char* value;  // its placeholder in the usage ("N"); null: the option takes no value
    const char* help;   // null: shown in the usage's first lines only
    bool playOnly;      // refused after a command such as "save dump"
    // A plain function pointer, so the lambdas in the table can't capture; all they need comes in
    // as parameters.
    bool (*apply)(CommandLine& cl, const std::string& value, std::string& error);
    // The value when none is given ("--autopilot"); null: the value must be given. An optional
    // value is given only as "--name=value", so that the next word stays free.
    const char* impliedValue = nullptr;
};

// The result is false every time, so a reader can set the error and fail in one return statement.
bool Refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

// A count of frames or battles: a whole number above 0.
template <class T>
bool ReadCount(const char* option, const std::string& v, std::optional<T>& out, std::string& error) {
    // T comes from the optional being filled, which sets the largest count accepted. The optional
    // is written only after the check, so a refused value leaves it empty.
    T n = 0;
    if (!ParseInteger(v, n) || n <= 0)
        return Refuse(error, std::string(option) + " needs a whole number above 0, not \"" + v + "\"");
    out = n;
    return true;
}

bool AskForHelp(CommandLine& cl, const std::string&, std::string&) {
    cl.command = CommandLine::Command::Help;
    return true;
}

// A new option is one row here (and a word in the usage's first lines).
constexpr Option kOptions[] = {
    {"--headless", nullptr, "run without a window (the default when there is no display)", true,
     [](CommandLine& cl, const std::string&, std::string&) {
         cl.headless = true;
         return true;
     }},
    {"--autopilot", "LEVEL", "let the autopilot play: novice, average (the default) or expert", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         // Assigned before the check: an unknown level leaves it empty, which is what the next
         // line tests. A bare "--autopilot" arrives here as "average".
         cl.autopilot = AutopilotSkill::ParseLevel(v);
         if (!cl.autopilot)
             return Refuse(error, "--autopilot takes novice, average or expert, not \"" + v + "\"");
         return true;
     },
     "average"},
    {"--autopilot-skip", "LINE", "the autopilot never buys the shop line LINE (\"Fire rate\"); repeatable",
     true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (!AutopilotSkill::IsShopLine(v))
             return Refuse(error,
                           "--autopilot-skip takes a shop line as the shop shows it (\"Fire rate\", "
                           "\"Magazine\" ...), not \"" +
                               v + "\"");
         cl.autopilotSkip.push_back(v);
         return true;
     }},
    {"--battles", "N", "stop after N battles", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return ReadCount("--battles", v, cl.battles, error);
     }},
    {"--scene", "NAME", "start in data/scenes/NAME.json instead of the start-up scene", true,
     [](CommandLine& cl, const std::string& v, std::string&) {
         cl.scene = v;
         return true;
     }},
    {"--save", "FILE", "use FILE as the save file instead of ~/.local/share/gunpost/save.db", false,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         // "--save=" reaches this point with an empty value, since ReadOption only checks that a
         // value was given.
         if (v.empty()) return Refuse(error, "--save needs a file name");
         cl.savePath = v;
         return true;
     }},
    {"--seed", "N", "seed of the game's random numbers (default 1)", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (!ParseInteger(v, cl.seed))
             return Refuse(error, "--seed needs a whole number from 0 up, not \"" + v + "\"");
         return true;
     }},
    {"--frames", "N", "stop after N frames", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return ReadCount("--frames", v, cl.frames, error);
     }},
    {"--seconds", "S", "stop after S seconds of game time (headless runs default to 10)", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         double s = 0;
         // ParseSeconds accepts zero and negative numbers, so the lower limit is enforced here.
         if (!ParseSeconds(v, s) || s <= 0)
             return Refuse(error, "--seconds needs a number of seconds above 0, not \"" + v + "\"");
         cl.seconds = s;
         return true;
     }},
    {"--screenshot", "FILE", "write the last frame as PNG (needs a display, real or virtual)", true,
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (v.empty()) return Refuse(error, "--screenshot needs a file name");
         cl.screenshot = v;
         return true;
     }},
    {"--verbose", nullptr, "also log every message a unit's path script sends", true,
     [](CommandLine& cl, const std::string&, std::string&) {
         cl.verbose = true;
         return true;
     }},
    {"--frame-stats", nullptr, "print the frames drawn each second and the frame rate at the end (windowed)",
     true,
     [](CommandLine& cl, const std::string&, std::string&) {
         cl.frameStats = true;
         return true;
     }},
    {"--help", nullptr, nullptr, false, AskForHelp},
    {"-h", nullptr, nullptr, false, AskForHelp},
    {"--version", nullptr, nullptr, false,
     [](CommandLine& cl, const std::string&, std::string&) {
         cl.command = CommandLine::Command::Version;
         return true;
     }},
};

// A command: the words that start the command line, then its own arguments, before any option.
struct CommandWords {
    // Two words with a single space between them: ReadCommand joins the first two arguments that
    // way before comparing.
    const char* words;
    CommandLine::Command command;
    // ReadCommand counts these words to know how many arguments to take, so the text is more than
    // help. Empty means none.
    const char* arguments;  // their placeholders in the usage, one word each ("KEY VALUE")
    const char* help;
};

constexpr CommandWords kCommands[] = {
    {"save dump", CommandLine::Command::SaveDump, "",
     "print each saved key, its type and value, one line each"},
    {"save set", CommandLine::Command::SaveSet, "KEY VALUE",
     "set a saved key to VALUE, keeping the key's type"},
};

// Not generated from the tables: a row added to them shows up in the list below the synopsis but
// not here.
constexpr const char* kSynopsis =
    "usage: gunpost [--headless] [--autopilot[=LEVEL]] [--autopilot-skip LINE]... [--battles N]\n"
    "               [--scene NAME] [--save FILE] [--seed N] [--frames N | --seconds S]\n"
    "               [--screenshot FILE] [--verbose] [--frame-stats]\n"
    "       gunpost save dump [--save FILE]\n"
    "       gunpost save set KEY VALUE [--save FILE]\n"
    "       gunpost --help | --version\n";

// Counts the places where a word starts, at the beginning or after a space: "KEY VALUE" gives 2,
// an empty text 0.
std::size_t WordCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++n;
    return n;
}

std::string HelpLine(const std::string& what, const char* help) {
    // Wide enough for the longest entry, "--autopilot-skip LINE", at exactly 21 characters. A
    // longer one gets no padding; the size test keeps the unsigned subtraction from wrapping
    // round.
    constexpr std::size_t kColumn = 21;
    return "  " + what + std::string(what.size() < kColumn ? kColumn - what.size() : 0, ' ') + "  " + help +
           "\n";
}

// "--seed N", "--autopilot[=LEVEL]", "--verbose".
std::string ValuePlaceholder(const Option& o) {
    if (!o.value) return o.name;
    return std::string(o.name) +
           (o.impliedValue ? "[=" + std::string(o.value) + "]" : " " + std::string(o.value));
}

// Matches the full name only, with no abbreviations; the caller must have cut off any "=value"
// first.
const Option* FindOption(std::string_view name) {
    for (const Option& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// The command that the first two words name; `next` moves past them.
bool ReadCommand(const std::vector<std::string>& args, CommandLine& cl, std::size_t& next,
                 std::string& error) {
    if (args.empty()) return true;
    bool known = false;  // the first word starts a command
    for (const CommandWords& c : kCommands) {
        const std::string_view words = c.words;
        const std::string_view first = words.substr(0, words.find(' '));
        if (args[0] != first) continue;
        // Remembered so that "save" with a wrong second word, or none, is reported as an unknown
        // save command rather than an unknown option.
        known = true;
        if (args.size() > 1 && args[0] + " " + args[1] == words) {
            cl.command = c.command;
            // For "save set KEY VALUE" this is 2 + 2 = 4, the index where options begin. The
            // arguments are taken as they stand, even if one starts with dashes.
            next = 2 + WordCount(c.arguments);
            if (args.size() < next) return Refuse(error, std::string(words) + " needs " + c.arguments);
            cl.arguments.assign(args.begin() + 2, args.begin() + static_cast<std::ptrdiff_t>(next));
            return true;
        }
    }
    // Not a command: `next` is still 0, so the option reader starts at this word and accepts or
    // refuses it.
    if (!known) return true;
    return Refuse(error, "unknown " + args[0] + " command" +
                             (args.size() > 1 ? " \"" + args[1] + "\"" : std::string()));
}

// "--name=value" or "--name value"; a flag takes no value.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, CommandLine& cl, std::string& error) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only the first "=" splits, so "--save=a=b" keeps "a=b" as its value. Names with a single
    // dash aren't split: "-h=1" is looked up whole and refused.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    const Option* option = FindOption(name);
    if (!option || (option->playOnly && cl.command != CommandLine::Command::Play))
        return Refuse(error, "unknown option \"" + args[i] + "\"");
    if (!option->value && value) return Refuse(error, name + " takes no value");
    // Comes before the next word is considered, so in "--autopilot --verbose" the second word
    // stays an option.
    if (option->value && !value && option->impliedValue) value = option->impliedValue;
    if (option->value && !value) {
        if (i + 1 >= args.size()) return Refuse(error, name + " needs a value");
        // Moves the caller's index onto the value, and Parse's loop then steps past it. The word
        // is taken even if it looks like an option.
        value = args[++i];
    }
    return option->apply(cl, value.value_or(std::string()), error);
}

bool CheckTogether(const CommandLine& cl, std::string& error) {
    // Checked once all options are read, so their order doesn't matter.
    if (cl.frames && cl.seconds) return Refuse(error, "--frames and --seconds cannot be used together");
    return true;
}

bool StopsReading(const CommandLine& cl) {
    return cl.command == CommandLine::Command::Help || cl.command == CommandLine::Command::Version;
}

}  // namespace

const char* CommandLine::Usage() {
    // Built on the first call and kept for the rest of the program, which keeps the returned
    // pointer valid.
    static const std::string text = [] {
        std::string t = std::string(kSynopsis) + "\n";
        for (const Option& o : kOptions)
            if (o.help) t += HelpLine(ValuePlaceholder(o), o.help);
        for (const CommandWords& c : kCommands)
            t += HelpLine(*c.arguments ? std::string(c.words) + " " + c.arguments : c.words, c.help);
        return t;
    }();
    return text.c_str();
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::size_t i = 0;
    if (!ReadCommand(args, cl, i, error)) return std::nullopt;
    for (; i < args.size(); ++i) {
        if (!ReadOption(args, i, cl, error)) return std::nullopt;
        // Help and version win at once: later words aren't read and the combination check is
        // skipped. A mistake before them is still an error.
        if (StopsReading(cl)) return cl;
    }
    if (!CheckTogether(cl, error)) return std::nullopt;
    return cl;
}

}  // namespace gp
