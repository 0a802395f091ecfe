// The client side of the game's windows. The core sets a window's controls up and then asks the
// host to show it; when a window unloads (its own timer, its buttons, the close-down of the
// program) the core tells the host, which takes it off the screen. A modal window keeps the
// host's show call running until the window unloads. The host never changes game state itself:
// it hands the user's input to the window's procedures. Without a host nothing is shown.
#pragma once

#include <string_view>

namespace matgo {

struct ItemWindow;
struct LoadingWindow;
struct LoginWindow;
struct OptionsWindow;
struct TodayWindow;

enum class FormId { Loading, Game, Login, Item, Options, Today };

class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void setApplicationTitle(std::string_view /*title*/) {}
    // Modal: returns once the loading window has unloaded itself.
    virtual void showLoading(LoadingWindow& /*window*/) {}
    // The game window (the game's controls), modeless.
    virtual void showGame() {}
    // Modeless, owned by the game window.
    virtual void showLogin(LoginWindow& /*window*/) {}
    // Modeless, owned by the game window.
    virtual void showItems(ItemWindow& /*window*/) {}
    // Modal over the game window: returns once the options window has unloaded.
    virtual void showOptions(OptionsWindow& /*window*/) {}
    // Modeless, owned by the game window.
    virtual void showToday(TodayWindow& /*window*/) {}
    // The window's controls changed while no input of the host was being handled (a timer's
    // tick, or just before a request to the game service holds the game): show them again.
    virtual void changed(FormId /*form*/) {}
    // The window was unloaded; a modal one ends its run. FormId::Game means the program ends.
    virtual void unloaded(FormId /*form*/) {}
};

}  // namespace matgo
