/*
 * Runs committer threads, each with its own queue, that take queued result reports in arrival
 * order and book them together in one write transaction. Each waiting request then gets its
 * outcome through a promise. A batch is first booked at once through bookAll; if that booking
 * throws or returns the wrong count, the batch is booked again one report per savepoint through
 * bookOne. A failure of the transaction itself, not of a booking, gives every report of the batch
 * the same exception.
 */
#include "result_batcher.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace matgo {

ResultBatcher::ResultBatcher(Database& db, int committers, std::size_t maxBatch, BookOne bookOne,
                             BookAll bookAll)
    : db_(db),
      maxBatch_(std::max<std::size_t>(maxBatch, 1)),
      bookOne_(std::move(bookOne)),
      bookAll_(std::move(bookAll)) {
    // At least one lane, so the modulo in book never divides by zero.
    for (int i = 0; i < std::max(committers, 1); ++i) {
        lanes_.push_back(std::make_unique<Lane>());
        Lane& lane = *lanes_.back();
        lane.committer = std::thread([this, &lane] { commitLoop(lane); });
    }
}

ResultBatcher::~ResultBatcher() {
    for (const auto& lane : lanes_) {
        {
            std::lock_guard lock(lane->mutex);
            // Set under the lane's mutex so a waiting take sees it; the committer keeps taking
            // until its queue is empty, so reports already queued are still booked.
            lane->stopping = true;
        }
        lane->queued.notify_all();
    }
    for (const auto& lane : lanes_) {
        lane->committer.join();
    }
}

ReportOutcome ResultBatcher::book(ResultReport report) {
    const std::size_t key = std::hash<std::string_view>{}(report.payload.name);
    // Same name, same lane. For example, with three lanes a name hashing to 10 goes to lane 1, so
    // one account's reports keep their order.
    Lane& lane = *lanes_[key % lanes_.size()];
    std::future<ReportOutcome> outcome;
    {
        std::lock_guard lock(lane.mutex);
        if (lane.stopping) {
            throw std::runtime_error("the service is stopping");
        }
        // A report and its promise are pushed together, so the two deques stay index-aligned.
        lane.queue.reports.push_back(std::move(report));
        lane.queue.outcomes.emplace_back();
        outcome = lane.queue.outcomes.back().get_future();
    }
    lane.queued.notify_one();
    return outcome.get();
}

void ResultBatcher::commitLoop(Lane& lane) {
    for (Batch batch = take(lane); !batch.reports.empty(); batch = take(lane)) {
        commit(batch);
    }
}

ResultBatcher::Batch ResultBatcher::take(Lane& lane) {
    std::unique_lock lock(lane.mutex);
    lane.queued.wait(lock, [&lane] { return lane.stopping || !lane.queue.reports.empty(); });
    Batch& queue = lane.queue;
    // Example: maxBatch 64 with 100 queued takes the first 64 and leaves 36.
    const auto count = static_cast<std::ptrdiff_t>(std::min(queue.reports.size(), maxBatch_));
    Batch batch;
    batch.reports.assign(std::make_move_iterator(queue.reports.begin()),
                         std::make_move_iterator(queue.reports.begin() + count));
    batch.outcomes.assign(std::make_move_iterator(queue.outcomes.begin()),
                          std::make_move_iterator(queue.outcomes.begin() + count));
    queue.reports.erase(queue.reports.begin(), queue.reports.begin() + count);
    queue.outcomes.erase(queue.outcomes.begin(), queue.outcomes.begin() + count);
    return batch;
}

void ResultBatcher::commit(Batch& batch) {
    std::vector<Outcome> outcomes;
    try {
        if (!bookAtOnce(batch, outcomes)) {
            bookOneByOne(batch, outcomes);
        }
    } catch (...) {
        // Every waiting request gets the exception, since none of its bookings can be known to be
        // committed.
        for (auto& outcome : batch.outcomes) {
            outcome.set_exception(std::current_exception());
        }
        return;
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (auto* booked = std::get_if<ReportOutcome>(&outcomes[i])) {
            batch.outcomes[i].set_value(std::move(*booked));
        } else {
            batch.outcomes[i].set_exception(std::get<std::exception_ptr>(outcomes[i]));
        }
    }
}

bool ResultBatcher::bookAtOnce(const Batch& batch, std::vector<Outcome>& outcomes) {
    bool bookingFailed = false;
    try {
        db_.transact(TxMode::Write, [&](SqlTransaction& tx) {
            // A batch run again after a lock conflict starts over from nothing.
            outcomes.clear();
            bookingFailed = false;
            try {
                for (ReportOutcome& outcome : bookAll_(tx, batch.reports)) {
                    outcomes.emplace_back(std::move(outcome));
                }
                if (outcomes.size() != batch.reports.size()) {
                    throw std::logic_error("the batch was not booked whole");
                }
            } catch (...) {
                // Marks failures from the booking itself, so the outer catch can tell them from a
                // failed transaction, which is rethrown to commit.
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
