// The requests to end that the system sends a program: SIGTERM (kill, a desktop session ending),
// SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closing). Each is taken by a handler that
// only writes a byte into a pipe, the one thing it may safely do; the pipe's reader, on the
// user-interface thread, announces the request once, however many signals arrive.
//
// The handlers are the process's: while an instance lives, the signals come to it. Instances end
// in the reverse order of their making; each hands the signals back to what had them before.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

namespace matgo {

class QtTerminationSignals final : public QObject {
    Q_OBJECT

  public:
    QtTerminationSignals();
    ~QtTerminationSignals() override;
    QtTerminationSignals(const QtTerminationSignals&) = delete;
    QtTerminationSignals& operator=(const QtTerminationSignals&) = delete;

    // False when the pipe could not be made: the signals then end the program as they would.
    bool isListening() const { return notifier_ != nullptr; }

  signals:
    // The first of the signals arrived; the later ones are dropped.
    void requested();

  private:
    void drain();

    std::array<int, 2> pipe_{-1, -1};
    int previousPipe_ = -1;
    std::array<struct sigaction, 3> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool announced_ = false;
};

}  // namespace matgo
