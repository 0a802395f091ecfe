// Group commit of result reports. A durable commit costs a flush of the store's log to disk,
// far more than booking a report; reports sent together share one. The request threads hand
// their bookings to a committer thread and wait. The committer takes all that are queued, books
// each in a savepoint of one write transaction (a refused or failing booking undoes only
// itself, exactly as in a transaction of its own), commits, and only then gives every request
// its reply. When the commit fails, every booking of the batch gets the error: nothing is
// acknowledged that was not committed.
//
// A store that lets several transactions write at once (PostgreSQL) gets several committers,
// each with its own queue. The bookings of one account always go to the same committer, so
// that batches of different committers never wait for each other's rows, and the reports of
// one account are booked in the order they came.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "database.h"

namespace matgo {

class ResultBatcher {
  public:
    // A booking: its changes through the transaction it is given, and the reply to send once
    // they are committed. It may run more than once (a batch that loses a lock conflict is
    // run again), so it must have no effect outside the transaction.
    using Booking = std::function<std::string(SqlTransaction&)>;

    // At most maxBatch bookings share a transaction.
    ResultBatcher(Database& db, int committers, std::size_t maxBatch);
    // Books what is still queued, then stops: no request is left waiting.
    ~ResultBatcher();
    ResultBatcher(const ResultBatcher&) = delete;
    ResultBatcher& operator=(const ResultBatcher&) = delete;

    // Waits until the booking is committed and returns its reply. Throws what the booking
    // threw, or the store's error when its batch could not be committed. Bookings of the same
    // account must give the same key (its name).
    std::string book(std::string_view key, Booking booking);

  private:
    struct Job {
        Booking booking;
        std::promise<std::string> reply;
    };
    // One committer and the bookings waiting for it.
    struct Lane {
        std::mutex mutex;
        std::condition_variable queued;
        std::deque<Job> queue;
        bool stopping = false;
        std::thread committer;
    };

    void commitLoop(Lane& lane);
    // The lane's next batch, in the order the bookings came; empty once stopped with nothing
    // queued.
    std::vector<Job> take(Lane& lane);
    void commit(std::vector<Job>& batch);

    Database& db_;
    const std::size_t maxBatch_;
    std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace matgo
