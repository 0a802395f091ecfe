#include "window_expert.h"

#include <QEventLoop>
#include <algorithm>
#include <thread>

#include "platform/qt/qt_event_loop.h"

namespace matgo {

ExpertLimits WindowExpert_Limits() {
    ExpertLimits limits;
    // The other half keeps the window painting and the rest of the desktop going.
    limits.threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency() / 2));
    return limits;
}

WindowExpert::WindowExpert(QtEventLoop& loop, const std::atomic<bool>& closing,
                           const ExpertLimits& limits)
    : HandRecorder(ComputerLevel::Expert), loop_(loop), search_(limits), closing_(closing) {}

std::optional<Decision> WindowExpert::ask(Game& game, const DecisionPoint& point) {
    if (point.player != kComputer || !dealt() || closing_ || searching_) {
        return std::nullopt;
    }
    return searchOffThread(Expert_Question(game, sofar(game), point)).decision;
}

ExpertAnswer WindowExpert::searchOffThread(const ExpertQuestion& question) {
    const QtEventLoop::Hold hold(loop_);
    searching_ = true;
    ExpertAnswer answer;
    QEventLoop waiting;
    std::thread worker([&] {
        answer = search_.decide(question, &closing_);
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    // The nested loop also ends when the application quits; the search still ends within its
    // budget, and its answer is taken all the same.
    worker.join();
    searching_ = false;
    return answer;
}

}  // namespace matgo
