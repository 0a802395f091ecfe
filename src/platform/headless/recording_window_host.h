// A window host without a screen: every request to show or drop a window is kept, in order, for
// tests to read. The loading window, which closes itself, runs on virtual time until it does; the
// options window waits for a user, so it stays open for the test to drive with its procedures.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/virtual_event_loop.h"
#include "windows/window_host.h"

namespace matgo {

class RecordingWindowHost final : public WindowHost {
  public:
    explicit RecordingWindowHost(VirtualEventLoop& loop) : loop_(loop) {}

    void setApplicationTitle(std::string_view title) override;
    void showLoading(LoadingWindow& window) override;
    void showGame() override;
    void showLogin(LoginWindow& window) override;
    void showItems(ItemWindow& window) override;
    void showOptions(OptionsWindow& window) override;
    void showToday(TodayWindow& window) override;
    void unloaded(FormId form) override;

    // "title <text>", "show loading", "show game", "show login", "show items", "show options",
    // "show today", "unload <window>"; the loading window's close is logged before its show
    // returns.
    const std::vector<std::string>& log() const { return log_; }
    // Virtual seconds the loading window stayed up.
    double loadingSeconds() const { return loadingSeconds_; }

  private:
    VirtualEventLoop& loop_;
    std::vector<std::string> log_;
    double loadingSeconds_ = 0;
};

}  // namespace matgo
