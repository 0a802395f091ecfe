// The command line of matgo-server: command words in order, options with a value ("--db DB"),
// and switches ("--premium"). Options may stand anywhere between the words.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace matgo {

struct CommandLine {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
    std::set<std::string> switches;

    std::optional<std::string> option(const std::string& name) const;
    bool has(const std::string& name) const { return switches.count(name) > 0; }
};

// Nothing, with the reason in error, for an unknown option or an option without its value.
std::optional<CommandLine> CommandLine_Parse(const std::vector<std::string>& arguments,
                                             std::string& error);

inline constexpr const char* kUsage =
    "usage:\n"
    "  matgo-server serve --listen HOST:PORT --db DB [--shift-key K] [--public-url URL]\n"
    "               [--client-build N] [--threads N] [--operator-contact TEXT]\n"
    "               [--min-seconds-per-hand N] [--trusted-proxy ADDRESS[,ADDRESS...]]\n"
    "               [--metrics-listen LOOPBACK-HOST:PORT]\n"
    "  matgo-server migrate --from sqlite:PATH --to POSTGRESQL [--replace]\n"
    "  matgo-server backup --db sqlite:PATH --to FILE\n"
    "  matgo-server --db DB user add NAME --password-stdin [--sex M|F] [--character N]\n"
    "               [--balance N] [--premium] [--contest]\n"
    "  matgo-server --db DB user list\n"
    "  matgo-server --db DB user show NAME\n"
    "  matgo-server --db DB user set-balance NAME AMOUNT\n"
    "  matgo-server --db DB user reset-password NAME --password-stdin\n"
    "  matgo-server --db DB user block NAME\n"
    "  matgo-server --db DB user unblock NAME\n"
    "  matgo-server --db DB items grant NAME INDEX COUNT\n"
    "  matgo-server --db DB capture list\n"
    "  matgo-server --db DB capture delete ID\n"
    "  matgo-server --db DB news set --stdin\n"
    "DB is sqlite:PATH or a PostgreSQL connection string.\n";

}  // namespace matgo
