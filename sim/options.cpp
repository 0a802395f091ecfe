/*
 * Turns the command-line words into Options. A Parser walks them by index, and each flag's handler
 * reads its value from the next word and checks its text or range. ParseOptions then checks the
 * rules that tie flags together. Any failure ends the parse at once with a message for the user
 * and no options, and --help skips the cross-flag rules. Usage holds the text printed after a
 * parse error or on --help.
 */
#include "sim/options.h"

#include <algorithm>
#include <charconv>

namespace matgo::sim {

namespace {

// All three Number parameters must have one type, since the template deduces it from each of them.
template <typename Number>
bool parseNumber(const std::string& text, Number& value, Number low, Number high) {
    Number parsed{};
    // from_chars takes no leading spaces or '+', and an unsigned Number refuses a '-'; the end
    // check rejects trailing text such as the x of "12x". The bounds are inclusive, and value is
    // left unchanged on any failure.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool isStake(const std::string& text) {
    // Compared as text, so "0100" or "100.0" are refused; the stake is kept as the text given.
    return text == "100" || text == "200" || text == "300" || text == "400" || text == "500";
}

struct Parser {
    // at is the index of the word being handled. A flag that takes a value leaves it on the value,
    // and the loop in ParseOptions steps past it.
    const std::vector<std::string>& arguments;
    std::size_t at = 0;
    Options options;
    std::string error;

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    bool value(const std::string& flag, std::string& out) {
        // Fails when the flag is the last word; otherwise moves at onto the value.
        if (at + 1 >= arguments.size()) {
            return fail(flag + " needs a value");
        }
        out = arguments[++at];
        return true;
    }

    // The bounds' types pick the Number that parseNumber parses into, so each call passes them in
    // its field's own type, as std::uint64_t{1} for --hands.
    bool number(const std::string& flag, auto& out, auto low, auto high) {
        std::string text;
        if (!value(flag, text)) {
            return false;
        }
        if (!parseNumber(text, out, low, high)) {
            // The message shows the limits: --threads 0 gives: --threads takes a whole number from
            // 1 to 256, not "0".
            return fail(flag + " takes a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + text + "\"");
        }
        return true;
    }

    // A repeated flag sets its field again, so the last one wins.
    bool one() {
        const std::string& flag = arguments[at];
        std::string text;
        if (flag == "--hands")
            return number(flag, options.hands, std::uint64_t{1}, std::uint64_t{1'000'000'000});
        if (flag == "--seed")
            return number(flag, options.seed, std::uint64_t{0}, UINT64_MAX);
        if (flag == "--threads")
            return number(flag, options.threads, 1, 256);
        if (flag == "--service-pi")
            return number(flag, options.servicePi, 1, 5);
        if (flag == "--mission")
            return number(flag, options.mission, 0, 14);
        // Assigning true also returns true, the handler's success.
        if (flag == "--json")
            return options.json = true;
        if (flag == "--trace")
            return options.trace = true;
        if (flag == "--stake") {
            if (!value(flag, text))
                return false;
            if (!isStake(text))
                return fail("--stake takes 100, 200, 300, 400 or 500, not \"" + text + "\"");
            options.stake = text;
            return true;
        }
        if (flag == "--user") {
            if (!value(flag, text))
                return false;
            if (text != "timeout" && text != "robot" && text != "expert")
                return fail("--user takes timeout, robot or expert, not \"" + text + "\"");
            options.user = text == "robot"    ? UserMode::Robot
                           : text == "expert" ? UserMode::Expert
                                              : UserMode::Timeout;
            return true;
        }
        if (flag == "--first") {
            if (!value(flag, text))
                return false;
            if (text != "user" && text != "computer")
                return fail("--first takes user or computer, not \"" + text + "\"");
            options.computerFirst = text == "computer";
            return true;
        }
        if (flag == "--password-stdin")
            return options.passwordStdin = true;
        if (flag == "--online") {
            if (!value(flag, text))
                return false;
            if (!text.starts_with("http://") && !text.starts_with("https://")) {
                return fail("--online takes the service's http:// or https:// address, not \"" +
                            text + "\"");
            }
            options.online = text.ends_with('/') ? text : text + "/";
            return true;
        }
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            return true;
        }
        if (flag == "--name")
            return value(flag, options.name);
        if (flag == "--computer") {
            if (!value(flag, text))
                return false;
            if (text != "normal" && text != "expert")
                return fail("--computer takes normal or expert, not \"" + text + "\"");
            options.computer = text == "expert" ? ComputerLevel::Expert : ComputerLevel::Normal;
            return true;
        }
        if (flag == "--rollouts")
            return number(flag, options.rollouts, 1, 1'000'000);
        if (flag == "--budget-ms")
            return number(flag, options.budgetMs, 1, 600'000);
        if (flag == "--record") {
            if (!value(flag, text))
                return false;
            options.record = text;
            return true;
        }
        if (flag == "--replay") {
            if (!value(flag, text))
                return false;
            options.replay = text;
            return true;
        }
        if (flag == "--deal") {
            if (!value(flag, text))
                return false;
            options.deal = text;
            return true;
        }
        return fail("unknown argument \"" + flag + "\"");
    }
};

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    Parser parser{arguments, 0, {}, {}};
    // Stops at the first word that fails to parse.
    for (; parser.at < arguments.size(); ++parser.at) {
        if (!parser.one()) {
            return {std::nullopt, parser.error};
        }
    }
    // --help returns before the cross-flag rules, so it wins over any other flags that parse.
    if (parser.options.help) {
        return {parser.options, {}};
    }
    // Looks for the flags among the words themselves rather than in the parsed fields.
    const bool searchSet =
        std::find(arguments.begin(), arguments.end(), "--rollouts") != arguments.end() ||
        std::find(arguments.begin(), arguments.end(), "--budget-ms") != arguments.end();
    const bool userExpert = parser.options.user == UserMode::Expert;
    if (searchSet && parser.options.computer != ComputerLevel::Expert && !userExpert) {
        return {std::nullopt,
                "--rollouts and --budget-ms belong with --computer expert or --user expert"};
    }
    // The expert user plays only against the normal computer.
    if (userExpert && parser.options.computer == ComputerLevel::Expert) {
        return {std::nullopt,
                "--user expert plays against the described computer: no --computer "
                "expert"};
    }
    if (parser.options.replay &&
        (parser.options.deal || parser.options.online || parser.options.record)) {
        return {std::nullopt, "--replay plays records only: no --deal, --online or --record"};
    }
    // --deal and --trace require each other, so a deal order is only ever played as one traced
    // hand.
    if (parser.options.deal && !parser.options.trace) {
        return {std::nullopt, "--deal plays one traced hand: add --trace"};
    }
    if (parser.options.trace && !parser.options.deal) {
        return {std::nullopt, "--trace needs --deal ORDER"};
    }
    // --online needs a name and the password from standard input; the next rule refuses --name and
    // --password-stdin without it.
    if (parser.options.online &&
        (parser.options.name.empty() || !parser.options.passwordStdin || parser.options.deal)) {
        return {std::nullopt, "--online needs --name NAME and --password-stdin, and no --deal"};
    }
    if (!parser.options.online && (!parser.options.name.empty() || parser.options.passwordStdin)) {
        return {std::nullopt, "--name and --password-stdin belong with --online URL"};
    }
    return {parser.options, {}};
}

// The exit statuses described at the end match main: 2 for parse errors, a bad deal order and an
// unreadable record file, and 1 for violations and a failed sign-in.
std::string Usage() {
    return "usage: matgo-sim --hands N --seed S [--threads T] [--service-pi K] [--stake X]\n"
           "                 [--user timeout|robot|expert] [--json] [--record FILE]\n"
           "                 [--computer normal|expert [--rollouts N | --budget-ms N]]\n"
           "       matgo-sim --deal ORDER [--first user|computer] [--mission K] [--service-pi K]\n"
           "                 [--stake X] [--user timeout|robot] [--computer ...] [--record FILE]\n"
           "                 --trace\n"
           "       matgo-sim --online URL --name NAME --password-stdin --hands N [--seed S]\n"
           "                 [--stake X] [--user timeout|robot] [--json]\n"
           "       matgo-sim --replay FILE|- [--json]\n"
           "       matgo-sim --help\n"
           "\n"
           "defaults: --hands 1000 --seed 1 --threads 1 --service-pi 1 --stake 100\n"
           "          --user timeout (every turn and panel answered by its time-out; robot plays\n"
           "          the user's side by the computer's rules; expert by the expert's search,\n"
           "          against the described computer) --first computer\n"
           "          --computer normal (expert: the level \"고수\", which searches each of its\n"
           "          decisions by sampled rollouts: --rollouts N sampled deals per decision, or\n"
           "          --budget-ms 300 of search per decision)\n"
           "\n"
           "--record FILE writes the record of every hand played (--deal: the traced hand) to\n"
           "FILE; --replay FILE plays such records again (a file of record lines, one a hand,\n"
           "works too; - reads standard input) and checks every decision and outcome\n"
           "\n"
           "exit status: 0 all hands played (online: also when the account's balance no longer\n"
           "covers a hand, which ends the run with a message), 1 an invariant was violated, the\n"
           "sign-in failed or a replayed record differs (the first difference is printed), 2 bad\n"
           "arguments or an unreadable record file\n";
}

}  // namespace matgo::sim
