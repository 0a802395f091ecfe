// Group commit of result reports. A durable commit costs a flush of the store's log to disk,
// far more than booking a report; reports sent together share one. The threads that read
// requests hand the reports to a committer thread and go on with other requests. The committer
// takes all that are queued and books them in one write transaction: the whole batch at once (a few
// set-based statements). Should that fail, the transaction is rolled back and the batch booked
// again in a new one, each report in a savepoint of its own (a refused or failing report undoes
// only itself, exactly as in a transaction of its own). It commits, and only then hands every
// report its outcome. When the commit fails, every report of the batch gets the error: nothing is
// acknowledged that was not committed. Reports are booked in the order they came, so a player's
// reports keep their order.
//
// One committer serves either store. PostgreSQL could book a second batch while the first waits
// for its commit, but every batch pays its round trips whatever its size, and two committers make
// batches half as large: they book no more reports a second (docs/SERVICE.md, "Benchmark").
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "base/service_events.h"
#include "reports/report.h"
#include "store/database.h"

namespace matgo {

class ResultBatcher {
  public:
    // Both book through the transaction they are given and may run more than once (a batch
    // that loses a lock conflict is run again), so they must have no effect outside it.
    using BookOne = std::function<ReportOutcome(SqlTransaction&, const ResultReport&)>;
    // The outcomes of all reports, in order; throws when the batch cannot be booked at once.
    using BookAll = std::function<std::vector<ReportOutcome>(SqlTransaction&,
                                                             const std::vector<ResultReport>&)>;

    // At most maxBatch reports share a transaction. The events are told of every batch.
    ResultBatcher(Database& db, std::size_t maxBatch, BookOne bookOne, BookAll bookAll,
                  ServiceEvents& events);
    // Stops as stop() does.
    ~ResultBatcher();
    ResultBatcher(const ResultBatcher&) = delete;
    ResultBatcher& operator=(const ResultBatcher&) = delete;

    // A report's outcome, or what booking it threw, or the store's error when its batch could
    // not be committed.
    using Outcome = std::variant<ReportOutcome, std::exception_ptr>;
    // Gets the outcome on the committer's thread, so it must be quick and must not throw.
    using Done = std::function<void(Outcome)>;

    // Queues the report; `done` gets its outcome once its batch is committed (at once, with an
    // error, when the batcher is stopping).
    void book(ResultReport report, Done done);
    // Takes no more reports, books what is still queued, hands every outcome back and returns
    // once the committer has let go of everything it held: no request is left waiting. Again,
    // it does nothing.
    void stop();

  private:
    // Reports waiting together, and where their outcomes go.
    struct Batch {
        std::vector<ResultReport> reports;
        std::vector<Done> done;
    };
    void commitLoop();
    // The next batch, in the order the reports came; empty once stopped with nothing queued.
    Batch take();
    void commit(Batch& batch);
    // Books and commits the batch at once: true when committed; false, with nothing changed,
    // when booking it failed. Throws when its commit failed.
    bool bookAtOnce(const Batch& batch, std::vector<Outcome>& outcomes);
    // Books each report in a savepoint of its own, all in one transaction, and commits.
    void bookOneByOne(const Batch& batch, std::vector<Outcome>& outcomes);

    Database& db_;
    const std::size_t maxBatch_;
    const BookOne bookOne_;
    const BookAll bookAll_;
    ServiceEvents& events_;
    std::mutex mutex_;
    std::condition_variable queued_;
    Batch queue_;
    bool stopping_ = false;
    // Last, so that it starts once everything it uses exists.
    std::thread committer_;
};

}  // namespace matgo
