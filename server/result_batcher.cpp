#include "result_batcher.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace matgo {

namespace {

using Outcome = std::variant<std::string, std::exception_ptr>;

}  // namespace

ResultBatcher::ResultBatcher(Database& db, int committers, std::size_t maxBatch)
    : db_(db), maxBatch_(std::max<std::size_t>(maxBatch, 1)) {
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
            lane->stopping = true;
        }
        lane->queued.notify_all();
    }
    for (const auto& lane : lanes_) {
        lane->committer.join();
    }
}

std::string ResultBatcher::book(std::string_view key, Booking booking) {
    Lane& lane = *lanes_[std::hash<std::string_view>{}(key) % lanes_.size()];
    std::future<std::string> reply;
    {
        std::lock_guard lock(lane.mutex);
        if (lane.stopping) {
            throw std::runtime_error("the service is stopping");
        }
        lane.queue.push_back(Job{std::move(booking), {}});
        reply = lane.queue.back().reply.get_future();
    }
    lane.queued.notify_one();
    return reply.get();
}

void ResultBatcher::commitLoop(Lane& lane) {
    for (std::vector<Job> batch = take(lane); !batch.empty(); batch = take(lane)) {
        commit(batch);
    }
}

std::vector<ResultBatcher::Job> ResultBatcher::take(Lane& lane) {
    std::unique_lock lock(lane.mutex);
    lane.queued.wait(lock, [&lane] { return lane.stopping || !lane.queue.empty(); });
    std::vector<Job> batch;
    while (!lane.queue.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(lane.queue.front()));
        lane.queue.pop_front();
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
