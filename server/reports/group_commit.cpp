/*
 * Runs the committer thread behind ResultBatcher. book appends a report and its callback to the
 * shared queue under mutex_. The thread, started last in the constructor, takes up to maxBatch_ of
 * them at a time, in the order they came. commit first books the whole batch through bookAll_ in a
 * snapshot write transaction. Only when that booking throws does it book report by report through
 * bookOne_, each in a savepoint of one write transaction. Callbacks get their outcomes only after
 * the transaction returns, or all of them get its exception.
 */
#include "reports/group_commit.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace matgo {

ResultBatcher::ResultBatcher(Database& db, std::size_t maxBatch, BookOne bookOne, BookAll bookAll,
                             ServiceEvents& events)
    : db_(db),
      maxBatch_(std::max<std::size_t>(maxBatch, 1)),
      bookOne_(std::move(bookOne)),
      bookAll_(std::move(bookAll)),
      events_(events),
      committer_([this] { commitLoop(); }) {}

ResultBatcher::~ResultBatcher() {
    stop();
}

void ResultBatcher::stop() {
    {
        // Set under the mutex so the wait in take cannot miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    // After the first join the thread is no longer joinable, so a second stop, or the destructor
    // after stop, only sets the flag.
    if (committer_.joinable()) {
        committer_.join();
    }
}

void ResultBatcher::book(ResultReport report, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.reports.push_back(std::move(report));
            queue_.done.push_back(std::move(done));
            // Cleared once moved into the queue, so a callback still set below means the report
            // was not taken.
            done = nullptr;
        }
    }
    // Called outside the lock, so the callback never runs with mutex_ held.
    if (done) {
        done(std::make_exception_ptr(std::runtime_error("the service is stopping")));
        return;
    }
    queued_.notify_one();
}

void ResultBatcher::commitLoop() {
    while (true) {
        // Each batch, with what its reports' outcomes hold on to, is gone before the next wait.
        Batch batch = take();
        // take returns an empty batch only when stopping with an empty queue. Reports still queued
        // at stop are booked first.
        if (batch.reports.empty()) {
            return;
        }
        commit(batch);
    }
}

ResultBatcher::Batch ResultBatcher::take() {
    std::unique_lock lock(mutex_);
    queued_.wait(lock, [this] { return stopping_ || !queue_.reports.empty(); });
    // With 250 queued and maxBatch_ at 100, this takes 100 and leaves 150 for the next call.
    const auto count = static_cast<std::ptrdiff_t>(std::min(queue_.reports.size(), maxBatch_));
    Batch batch;
    batch.reports.assign(std::make_move_iterator(queue_.reports.begin()),
                         std::make_move_iterator(queue_.reports.begin() + count));
    batch.done.assign(std::make_move_iterator(queue_.done.begin()),
                      std::make_move_iterator(queue_.done.begin() + count));
    // Erased after the move, so the rest keep their order at the queue's front.
    queue_.reports.erase(queue_.reports.begin(), queue_.reports.begin() + count);
    queue_.done.erase(queue_.done.begin(), queue_.done.begin() + count);
    return batch;
}

void ResultBatcher::commit(Batch& batch) {
    std::vector<Outcome> outcomes;
    const auto started = std::chrono::steady_clock::now();
    try {
        if (!bookAtOnce(batch, outcomes)) {
            bookOneByOne(batch, outcomes);
        }
    } catch (...) {
        events_.resultBatch(batch.reports.size(), std::chrono::steady_clock::now() - started);
        events_.storeFailed("result");
        for (const Done& done : batch.done) {
            done(std::current_exception());
        }
        return;
    }
    events_.resultBatch(batch.reports.size(), std::chrono::steady_clock::now() - started);
    // There is one outcome per report: bookAtOnce checks the count, and bookOneByOne pushes one
    // outcome per report.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        batch.done[i](std::move(outcomes[i]));
    }
}

bool ResultBatcher::bookAtOnce(const Batch& batch, std::vector<Outcome>& outcomes) {
    // Tells a failure of the booking, which leads to the one-by-one fallback, from a failure of
    // the transaction or commit, which is rethrown.
    bool bookingFailed = false;
    try {
        // The batch reads its accounts' months in the statement that locks the accounts: another
        // instance's batch that held one of those locks may have changed its months too.
        db_.transact(TxMode::SnapshotWrite, [&](SqlTransaction& tx) {
            // A batch run again after a lock conflict starts over from nothing.
            outcomes.clear();
            // Reset with the outcomes, since the lambda may run again.
            bookingFailed = false;
            try {
                for (ReportOutcome& outcome : bookAll_(tx, batch.reports)) {
                    outcomes.emplace_back(std::move(outcome));
                }
                // A short or long result would leave callbacks without their outcome, so it counts
                // as a booking failure.
                if (outcomes.size() != batch.reports.size()) {
                    throw std::logic_error("the batch was not booked whole");
                }
            } catch (...) {
                bookingFailed = true;
                throw;
            }
        });
        return true;
    } catch (...) {
        if (!bookingFailed) {
            throw;
        }
        return false;
    }
}

void ResultBatcher::bookOneByOne(const Batch& batch, std::vector<Outcome>& outcomes) {
    db_.transact(TxMode::Write, [&](SqlTransaction& tx) {
        // Cleared for the same reason as in bookAtOnce, should the transaction run the lambda
        // again.
        outcomes.clear();
        for (const ResultReport& report : batch.reports) {
            ReportOutcome booked;
            const std::exception_ptr failed =
                tx.savepoint([&](SqlTransaction& part) { booked = bookOne_(part, report); });
            outcomes.push_back(failed ? Outcome(failed) : Outcome(std::move(booked)));
        }
    });
}

}  // namespace matgo
