#include "platform/qt/qt_termination_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace matgo {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe the handler writes to. A signal handler can reach nothing but
// process-wide state, so this one value is global; a lock-free atomic is safe to read in it.
std::atomic<int> handlerPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onTerminationSignal(int) {
    const int savedErrno = errno;
    const int pipe = handlerPipe.load(std::memory_order_relaxed);
    if (pipe >= 0) {
        const char byte = 1;
        // A full pipe already holds a request: the byte may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(pipe, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

QtTerminationSignals::QtTerminationSignals() {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_ = {-1, -1};
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QtTerminationSignals::drain);
    previousPipe_ = handlerPipe.exchange(pipe_[1]);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &action, &previous_[i]);
    }
}

QtTerminationSignals::~QtTerminationSignals() {
    if (!isListening()) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &previous_[i], nullptr);
    }
    handlerPipe.store(previousPipe_);
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void QtTerminationSignals::drain() {
    std::array<char, 64> bytes{};
    while (::read(pipe_[0], bytes.data(), bytes.size()) > 0) {
    }
    if (!announced_) {
        announced_ = true;
        emit requested();
    }
}

}  // namespace matgo
