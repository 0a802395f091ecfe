// PostgreSQL for the service tests. A server named by MATGO_TEST_POSTGRES (a connection string)
// is used as it is; then the throwaway cluster CTest starts for all test processes
// (MATGO_SCRATCH_POSTGRES_DIR, set by the build), when it answers; otherwise this program makes
// its own with initdb and pg_ctl in a temporary folder. Each test store is a schema of its own,
// dropped at the end.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace matgo::test {

// Starts a cluster in the folder and writes its connection string to folder/connection.
// Returns "" on success, else why it could not.
std::string ScratchPostgres_Start(const std::string& folder);
void ScratchPostgres_Stop(const std::string& folder);

// A connection string for the tests' server, starting one when needed; nothing, with the
// reason, when no PostgreSQL can be had on this machine.
std::optional<std::string> ScratchPostgres_Server(std::string& whyNot);

// A fresh schema on the server, and the connection string that works inside it.
class PostgresSchema {
  public:
    static std::unique_ptr<PostgresSchema> create(const std::string& server, std::string& whyNot);
    ~PostgresSchema();
    const std::string& connectionString() const { return connection_; }
    const std::string& name() const { return name_; }

  private:
    PostgresSchema(std::string server, std::string name);
    std::string server_;
    std::string name_;
    std::string connection_;
};

}  // namespace matgo::test
