// A fixed number of database connections shared by the service's request threads: a request
// borrows one for its transaction and gives it back; when all are lent, it waits.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace matgo {

template <typename Connection>
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Factory factory, int capacity)
        : factory_(std::move(factory)), capacity_(capacity > 0 ? capacity : 1) {}

    // The borrowed connection goes back to the pool when the lease ends. A connection that
    // failed (dropped by the server) is discarded instead, and a new one is opened later.
    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(connection_), broken_); }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        void markBroken() { broken_ = true; }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    Lease borrow() {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [this] { return !idle_.empty() || open_ < capacity_; });
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            giveBack(nullptr, true);
            throw;
        }
    }

  private:
    void giveBack(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken || !connection) {
                --open_;
            } else {
                idle_.push_back(std::move(connection));
            }
        }
        available_.notify_one();
    }

    Factory factory_;
    const int capacity_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;
};

}  // namespace matgo
