#include "result_batcher.h"

#include <stdexcept>
#include <variant>

namespace matgo {

namespace {

using Outcome = std::variant<std::string, std::exception_ptr>;

}  // namespace

ResultBatcher::ResultBatcher(Database& db, std::size_t maxBatch)
    : db_(db), maxBatch_(maxBatch > 0 ? maxBatch : 1), committer_([this] { commitLoop(); }) {}

ResultBatcher::~ResultBatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    committer_.join();
}

std::string ResultBatcher::book(Booking booking) {
    std::future<std::string> reply;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            throw std::runtime_error("the service is stopping");
        }
        queue_.push_back(Job{std::move(booking), {}});
        reply = queue_.back().reply.get_future();
    }
    queued_.notify_one();
    return reply.get();
}

void ResultBatcher::commitLoop() {
    for (std::vector<Job> batch = take(); !batch.empty(); batch = take()) {
        commit(batch);
    }
}

std::vector<ResultBatcher::Job> ResultBatcher::take() {
    std::unique_lock lock(mutex_);
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    std::vector<Job> batch;
    while (!queue_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    return batch;
}

void ResultBatcher::commit(std::vector<Job>& batch) {
    std::vector<Outcome> outcomes;
    try {
        db_.transact(TxMode::Write, [&](SqlTransaction& tx) {
            // A batch run again after a lock conflict starts over from nothing.
            outcomes.clear();
            for (Job& job : batch) {
                std::string reply;
                const std::exception_ptr failed =
                    tx.savepoint([&](SqlTransaction& part) { reply = job.booking(part); });
                outcomes.push_back(failed ? Outcome(failed) : Outcome(std::move(reply)));
            }
        });
    } catch (...) {
        for (Job& job : batch) {
            job.reply.set_exception(std::current_exception());
        }
        return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (auto* reply = std::get_if<std::string>(&outcomes[i])) {
            batch[i].reply.set_value(std::move(*reply));
        } else {
            batch[i].reply.set_exception(std::get<std::exception_ptr>(outcomes[i]));
        }
    }
}

}  // namespace matgo
