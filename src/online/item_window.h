// The item window as data: one option button per item in two groups (service pi, stake), the
// count of each item beside it, the loading panel, the three command buttons and the timer that
// asks the server for the counts shortly after the window opens.
#pragma once

#include <array>
#include <string>

#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/form_controls.h"
#include "platform/timer_control.h"

namespace matgo {

constexpr int kItemCount = 8;
constexpr int kItemsPerKind = 4;  // items 0..3 are service pi, 4..7 stakes
constexpr int kItemListDelayMs = 500;

enum ItemCommand { kUseItems = 0, kCloseItems = 1, kBuyItems = 2 };

// Everything of the window that opening it sets afresh.
struct ItemWindowControls {
    bool Loaded = false;
    std::array<std::string, kItemCount> ItemNames;
    std::array<OptionButton, kItemsPerKind> optService;
    std::array<OptionButton, kItemsPerKind> optJumsu;
    std::array<Label, kItemCount> lblCount;  // caption "<count>개", tag the bare count
    std::array<Shape, kItemCount> Shape1;
    Label lblGuide;
    PictureControl picLoading;
    Label lblLoading;
    std::array<CommandButton, 3> cmdMenu;
};

struct ItemWindow : ItemWindowControls {
    explicit ItemWindow(EventLoop& loop) : tmrItem(loop, "tmrItem") {}

    TimerControl tmrItem;
};

}  // namespace matgo
