// matgo-ranking-bench [--db DB] [--players N[,N...]] [--requests R]
//
// For each number of players: a fresh store (a temporary SQLite file each, or the given store,
// which must be empty, for a single number) with that many players ranked this month, and the
// service on a loopback port. Prints the median time of R requests of the full ranking page with
// a player's own line, of the game's ranking panel and of the month's-best panel: "cold" when
// the ranking's few-second memory has lapsed before each request, "warm" when it holds. For
// comparison it also times, in process, the former way of answering: reading the whole month
// and sorting it.
#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "base/calendar.h"
#include "base/money_text.h"
#include "game_service.h"
#include "ranking_fixture.h"
#include "reports/ranking.h"
#include "scratch_folder.h"

namespace {

using namespace matgo;
using Clock = std::chrono::steady_clock;

// An empty db means a temporary SQLite file for each player count; requests must be at least 1 for
// the median.
struct BenchOptions {
    std::string db;
    std::vector<std::int64_t> players = {1000, 100000};
    int requests = 21;
};

// The former answer to every ranking request: the month's every row, sorted here.
std::vector<RankEntry> fullSort(SqlTransaction& tx, const std::string& month) {
    // Rank is left at 0. Rows are ordered by money won, highest first, then by wins, highest
    // first, then by name, ascending.
    std::vector<RankEntry> entries;
    for (const SqlRow& row :
         tx.run("SELECT a.name, m.wins, m.losses, m.draws, m.money_won FROM monthly_stats m "
                "JOIN accounts a ON a.id = m.account_id WHERE m.month = $1",
                {month})) {
        entries.push_back({0, Sql_Text(row, 0), Sql_Int(row, 1), Sql_Int(row, 2), Sql_Int(row, 3),
                           Sql_Text(row, 4)});
    }
    std::sort(entries.begin(), entries.end(), [](const RankEntry& a, const RankEntry& b) {
        // money > 0 means a's amount is above b's, so larger amounts sort first.
        if (const int money = Money_Compare(a.moneyWon, b.moneyWon); money != 0) {
            return money > 0;
        }
        return a.wins != b.wins ? a.wins > b.wins : a.name < b.name;
    });
    return entries;
}

template <typename Work>
double medianMs(int times, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto t0 = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // nth_element puts the middle value in place without a full sort; with 21 runs, index 10 is
    // the median, and with an even count the upper of the two middle values is taken.
    std::nth_element(ms.begin(), ms.begin() + times / 2, ms.end());
    return ms[times / 2];
}

void printFigure(std::int64_t players, const std::string& what, double ms) {
    std::cout << std::setw(9) << players << " players  " << std::left << std::setw(44) << what
              << std::right << std::fixed << std::setprecision(2) << std::setw(9) << ms << " ms\n";
}

void benchOne(const std::string& db, std::int64_t players, int requests) {
    // The clock is an atomic behind a shared pointer so the settings' clock and the cold requests
    // read and advance one shared time.
    auto now = std::make_shared<std::atomic<std::int64_t>>(Calendar_SystemNow());
    ServiceSettings settings;
    settings.clock = [now] { return now->load(); };
    GameService service(Database_Open(db, settings.threads), settings);
    // The fixture's month comes from the same clock as the service's, so the rows land in the
    // month of its starting time.
    const std::string month = Calendar_Month(now->load());
    bench::RankingFixture_Add(service.database(), month, players);
    // Binding port 0 lets the system pick a free port; the port that is returned is the one the
    // clients use.
    const int port = service.bind("127.0.0.1", 0);
    std::thread server([&] { service.run(); });
    // Waits until the service runs so the first timed request does not race its start.
    while (!service.isRunning()) {
        std::this_thread::yield();
    }
    // The player with the highest index; with 1000 players that is "rank0000999".
    const std::string last = bench::RankingFixture_Player(players - 1).name;
    // Each request uses a new client and so a new connection; a missing answer or any status but
    // 200 throws, which ends the bench through main's catch.
    const auto get = [port](const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        const auto result = client.Get(path);
        if (!result || result->status != 200) {
            throw std::runtime_error("no answer to " + path);
        }
    };
    const auto timed = [&](const std::string& what, const std::string& path, bool cold) {
        printFigure(players, what, medianMs(requests, [&] {
                        if (cold) {
                            // Moving the clock ahead by kRankingKeepSeconds before each request
                            // makes the ranking's remembered answer lapse, so every cold request
                            // computes it afresh.
                            now->fetch_add(kRankingKeepSeconds);
                        }
                        get(path);
                    }));
    };
    // The former way runs in process inside a read transaction, with no HTTP, and its sorted
    // result is thrown away.
    printFigure(players, "former: whole month read and sorted", medianMs(requests, [&] {
                    service.database().transact(TxMode::Read,
                                                [&](SqlTransaction& tx) { fullSort(tx, month); });
                }));
    timed("GET /ranking?name=(last player)  cold", "/ranking?name=" + last, true);
    timed("GET /ranking?name=(last player)  warm", "/ranking?name=" + last, false);
    timed("GET /ranking?page=500  cold", "/ranking?page=500", true);
    timed("GET /ad/web3.asp?sid=(last player)  cold", "/ad/web3.asp?sid=" + last, true);
    timed("GET /ad/web3.asp?sid=(last player)  warm", "/ad/web3.asp?sid=" + last, false);
    timed("GET /ad/result2.asp  cold", "/ad/result2.asp?sflag=", true);
    // Stopping the service lets run() return so the server thread can be joined.
    service.stop();
    server.join();
}

std::vector<std::int64_t> numbers(const std::string& text) {
    std::vector<std::int64_t> list;
    std::stringstream in(text);
    // Splits on commas; an item that is not a number makes std::stoll throw, which readOptions
    // catches. An empty text gives an empty list and the usage message.
    for (std::string item; std::getline(in, item, ',');) {
        list.push_back(std::stoll(item));
    }
    return list;
}

std::optional<BenchOptions> readOptions(int argc, char** argv) {
    BenchOptions options;
    try {
        // Options come in pairs; an option left without a value makes argc even, which the check
        // below refuses.
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string option = argv[i];
            const std::string value = argv[i + 1];
            if (option == "--db") {
                options.db = value;
            } else if (option == "--players") {
                options.players = numbers(value);
            } else if (option == "--requests") {
                options.requests = std::stoi(value);
            } else {
                throw std::invalid_argument(option);
            }
        }
    } catch (const std::exception&) {
        // Any parse error sets requests to 0, so the check below prints the usage.
        options.requests = 0;
    }
    // A given store can take only one player count, because it must start empty and the fixture
    // fills it.
    const bool onePlayerCount = options.db.empty() || options.players.size() == 1;
    if (argc % 2 == 0 || options.requests < 1 || options.players.empty() || !onePlayerCount ||
        *std::min_element(options.players.begin(), options.players.end()) < 1) {
        std::cerr << "usage: matgo-ranking-bench [--db DB] [--players N[,N...]] [--requests R]\n"
                     "(with --db, a single N and an empty store)\n";
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) {
        return 1;
    }
    const auto options = readOptions(argc, argv);
    if (!options) {
        // Exit status 2 is for bad arguments and 1 for failures at run time.
        return 2;
    }
    // The folder is made even when --db is given, and it is removed when main returns, on both the
    // normal and the exception path.
    const bench::ScratchFolder folder("matgo-ranking-bench");
    try {
        std::cout << "store: " << (options->db.empty() ? "SQLite (temporary file)" : options->db)
                  << ", median of " << options->requests << " requests\n";
        for (const std::int64_t players : options->players) {
            // Each count gets its own file, ranking-N.db, so every store starts empty.
            const std::string db =
                options->db.empty()
                    ? "sqlite:" +
                          (folder.path() / ("ranking-" + std::to_string(players) + ".db")).string()
                    : options->db;
            benchOne(db, players, options->requests);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "matgo-ranking-bench: " << e.what() << "\n";
        return 1;
    }
}
