/*
 * Logs each window request from the game as a short text line. Only the loading window is actually
 * run, by driving the virtual loop until it clears its Loaded flag, and the virtual time that took
 * is kept.
 */
#include "platform/headless/recording_window_host.h"

#include "windows/loading_window.h"

namespace matgo {

namespace {

const char* formName(FormId form) {
    switch (form) {
        case FormId::Loading:
            return "loading";
        case FormId::Game:
            return "game";
        case FormId::Login:
            return "login";
        case FormId::Item:
            return "items";
        case FormId::Options:
            return "options";
        case FormId::Today:
            return "today";
    }
    // Any value not named in the switch logs as "unload ?".
    return "?";
}

}  // namespace

void RecordingWindowHost::setApplicationTitle(std::string_view title) {
    log_.push_back("title " + std::string(title));
}

void RecordingWindowHost::showLoading(LoadingWindow& window) {
    log_.push_back("show loading");
    const double shown = loop_.now();
    // If runUntil gives up first, with no timer left or its default time limit reached, the window
    // may still be Loaded; the elapsed time is recorded anyway.
    loop_.runUntil([&window] { return !window.Loaded; });
    loadingSeconds_ = loop_.now() - shown;
}

void RecordingWindowHost::showGame() {
    log_.push_back("show game");
}

void RecordingWindowHost::showLogin(LoginWindow& /*window*/) {
    log_.push_back("show login");
}

void RecordingWindowHost::showItems(ItemWindow& /*window*/) {
    log_.push_back("show items");
}

void RecordingWindowHost::showOptions(OptionsWindow& /*window*/) {
    log_.push_back("show options");
}

void RecordingWindowHost::showToday(TodayWindow& /*window*/) {
    log_.push_back("show today");
}

void RecordingWindowHost::unloaded(FormId form) {
    log_.push_back(std::string("unload ") + formName(form));
}

}  // namespace matgo
