/*
 * Finds or makes a PostgreSQL server for the service tests and gives each test a schema of its own
 * on it. ScratchPostgres_Server tries three sources in order: a connection string from
 * MATGO_TEST_POSTGRES, then the shared cluster's connection file when a connection to it opens,
 * then a cluster this program starts once in a temporary folder. That last cluster is made through
 * ScratchPostgres_Start and registered as a gtest environment, whose TearDown stops it and deletes
 * the folder. PostgresSchema::create makes a randomly named schema on the chosen server, and its
 * destructor drops it.
 */
#include "support/scratch_postgres.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pqxx/pqxx>
#include <sstream>

#include "accounts/session_token.h"

namespace matgo::test {

namespace {

namespace fs = std::filesystem;

// Only binaries at this fixed path are used; when they are missing, ScratchPostgres_Start returns
// a reason instead of searching PATH.
const fs::path kBinaries = "/usr/lib/postgresql/15/bin";

// initdb refuses to run as root: the cluster then belongs to the "postgres" account.
std::string asClusterOwner(const std::string& command) {
    return geteuid() == 0 ? "runuser -u postgres -- " + command : command;
}

bool run(const std::string& command) {
    // True only when the shell reports exit status 0, so a command killed by a signal also counts
    // as a failure.
    return std::system(command.c_str()) == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The role name that initdb creates and that the connection string uses. Under root it is
// postgres, since the cluster then runs as that account; otherwise it is the caller's login name,
// falling back to postgres when the uid has no passwd entry.
std::string userName() {
    if (geteuid() == 0) {
        return "postgres";
    }
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "postgres";
}

// The cluster this test program started for itself, stopped when the program ends.
class OwnCluster : public ::testing::Environment {
  public:
    explicit OwnCluster(std::string folder) : folder_(std::move(folder)) {}
    void TearDown() override {
        ScratchPostgres_Stop(folder_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};

std::optional<std::string> ownCluster(std::string& whyNot) {
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the path of the
    // folder it created.
    char pattern[] = "/tmp/matgo-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        whyNot = "no temporary folder for PostgreSQL";
        return std::nullopt;
    }
    whyNot = ScratchPostgres_Start(pattern);
    if (!whyNot.empty()) {
        return std::nullopt;
    }
    ::testing::AddGlobalTestEnvironment(new OwnCluster(pattern));
    return readFile(fs::path(pattern) / "connection");
}

// Any exception, such as a refused connection, a missing socket or a malformed string, counts as
// not answering. A stale shared connection file therefore falls through to a cluster of this
// program's own.
bool answers(const std::string& server) {
    try {
        pqxx::connection connection(server);
        return connection.is_open();
    } catch (const std::exception&) {
        return false;
    }
}

std::string withSchema(const std::string& server, const std::string& schema) {
    const std::string option = "options=-csearch_path%3D" + schema;
    if (server.starts_with("postgres://") || server.starts_with("postgresql://")) {
        return server + (server.find('?') == std::string::npos ? "?" : "&") + option;
    }
    return server + " options='-csearch_path=" + schema + "'";
}

}  // namespace

std::string ScratchPostgres_Start(const std::string& folder) {
    if (!fs::exists(kBinaries / "initdb") || !fs::exists(kBinaries / "pg_ctl")) {
        return "PostgreSQL 15 binaries not found in " + kBinaries.string();
    }
    // As root, initdb runs as postgres, which must own the folder so it can create data and the
    // log files there.
    if (geteuid() == 0 && !run("chown postgres " + folder)) {
        return "cannot hand " + folder + " to the postgres account";
    }
    const std::string data = folder + "/data";
    if (!run(asClusterOwner((kBinaries / "initdb").string() + " -D " + data + " -A trust -U " +
                            userName() + " -E UTF8 --locale=C.UTF-8 --no-sync > " + folder +
                            "/initdb.log 2>&1"))) {
        return "initdb failed, see " + folder + "/initdb.log";
    }
    // -w waits until the server accepts connections. The empty listen_addresses turns TCP off, so
    // the server is reachable only through its Unix socket in the folder (-k) on port 5432; that
    // is why the connection string names the folder as host. fsync is off, so writes never wait
    // for the disk.
    if (!run(asClusterOwner((kBinaries / "pg_ctl").string() + " -D " + data + " -l " + folder +
                            "/server.log -w -o \"-k " + folder +
                            " -c listen_addresses= -p 5432 -c fsync=off -c max_connections=200\" "
                            "start > /dev/null"))) {
        return "the PostgreSQL server did not start, see " + folder + "/server.log";
    }
    std::ofstream(fs::path(folder) / "connection")
        << "host=" << folder << " port=5432 dbname=postgres user=" << userName();
    return {};
}

// -m immediate ends the server without a clean shutdown. Output and failure are ignored, so the
// call can be made on a folder whose cluster is not running, as test_main does before starting
// one.
void ScratchPostgres_Stop(const std::string& folder) {
    run(asClusterOwner((kBinaries / "pg_ctl").string() + " -D " + folder +
                       "/data -m immediate -w stop > /dev/null 2>&1"));
}

std::optional<std::string> ScratchPostgres_Server(std::string& whyNot) {
    // A non-empty value is returned without checking that it answers.
    if (const char* given = std::getenv("MATGO_TEST_POSTGRES"); given && *given) {
        return std::string(given);
    }
    const fs::path shared = fs::path(MATGO_SCRATCH_POSTGRES_DIR) / "connection";
    if (fs::exists(shared) && answers(readFile(shared))) {
        return readFile(shared);
    }
    // One cluster per test program, however many tests ask.
    static const std::optional<std::string> server = ownCluster(whyNot);
    // The reason is captured with the first attempt. Later callers get the same result and the
    // same reason, even though ownCluster never runs again to set whyNot.
    static const std::string reason = whyNot;
    whyNot = reason;
    return server;
}

std::unique_ptr<PostgresSchema> PostgresSchema::create(const std::string& server,
                                                       std::string& whyNot) {
    // The letter t followed by the first 16 characters of a fresh session token gives each test a
    // schema name of its own.
    const std::string name = "t" + SessionToken_New().substr(0, 16);
    try {
        pqxx::connection connection(server);
        // A nontransaction runs each statement at once, with no commit needed.
        pqxx::nontransaction tx(connection);
        tx.exec0("CREATE SCHEMA " + name);
    } catch (const std::exception& e) {
        whyNot = std::string("cannot create a schema on the test server: ") + e.what();
        return nullptr;
    }
    return std::unique_ptr<PostgresSchema>(new PostgresSchema(server, name));
}

PostgresSchema::PostgresSchema(std::string server, std::string name)
    : server_(std::move(server)), name_(std::move(name)), connection_(withSchema(server_, name_)) {}

PostgresSchema::~PostgresSchema() {
    try {
        pqxx::connection connection(server_);
        pqxx::nontransaction tx(connection);
        // CASCADE also removes every table the test created in the schema.
        tx.exec0("DROP SCHEMA " + name_ + " CASCADE");
    } catch (const std::exception&) {
        // The cluster is thrown away after the run; a schema left behind does no harm.
    }
}

}  // namespace matgo::test
