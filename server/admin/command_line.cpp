/*
 * Splits matgo-server's arguments into command words, value options and switches, checking each
 * "--" argument against fixed lists of known names.
 */
#include "admin/command_line.h"

namespace matgo {

namespace {

const std::set<std::string> kValueOptions = {
    "--db",
    "--listen",
    "--shift-key",
    "--public-url",
    "--client-build",
    "--threads",
    "--sex",
    "--character",
    "--operator-contact",
    "--balance",
    "--min-seconds-per-hand",
    "--trusted-proxy",
    "--metrics-listen",
    "--from",
    "--to",
};
const std::set<std::string> kSwitches = {"--password-stdin", "--premium", "--contest",
                                         "--stdin",          "--help",    "--replace"};

}  // namespace

std::optional<std::string> CommandLine::option(const std::string& name) const {
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<CommandLine> CommandLine_Parse(const std::vector<std::string>& arguments,
                                             std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything that does not start with "--", including "-x" or a lone "-", counts as a
        // command word.
        if (!argument.starts_with("--")) {
            line.words.push_back(argument);
        } else if (kSwitches.count(argument) > 0) {
            line.switches.insert(argument);
        } else if (kValueOptions.count(argument) > 0) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken as the value even if it starts with "--", and a repeated
            // option keeps its last value.
            line.options[argument] = arguments[++i];
        } else {
            // A bare "--" is also unknown and stops the parse.
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace matgo
