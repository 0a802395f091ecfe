/*
 * Runs the item window: a check at the item button, a delayed request for the user's item counts,
 * the choice of at most one service pi item and one stake item, and a second request that spends
 * them and applies their effect to the next hand. frmItem_Load resets the controls and arms
 * tmrItem. Its tick posts the list request, fills the counts and enables the use button.
 * cmdMenu_Click then drives useItems, which posts the choice, applies or reports the reply and
 * unloads. Every handler reaches the window through openWindow, so once frmItem_Unload clears
 * Loaded each of them does nothing.
 */
#include "online/items.h"

#include <string>
#include <vector>

#include "online/web_channel.h"
#include "opponent/chat_notice.h"
#include "opponent/side_panel.h"
#include "shell/game_settings.h"

namespace matgo {

namespace {

constexpr std::string_view kItemListPath = "home/sub/item.asp";
constexpr std::string_view kItemUsePath = "home/sub/itemuse.asp";
constexpr std::string_view kContestPath = "redir.asp?no=9";
constexpr std::string_view kBuyItemsPath = "redir.asp?no=4";
// Code sent for a group with no chosen item; a chosen item sends its index within its group
// followed by "^".
constexpr std::string_view kNoChoice = "N^";
constexpr Colour kHeldCountColour = kYellow;
constexpr Colour kHeldShapeColour = kBlack;
constexpr Colour kEmptyShapeColour = Rgb(128, 128, 128);
constexpr std::string_view kUseErrorCaption = "아이템적용에러";

void message(Game& game, const std::string& text, std::string_view caption, MessageIcon icon) {
    game.platform.dialogs.messageBox({text, std::string(caption), MessageButtons::Ok, icon});
}

void resetControls(ItemWindow& window) {
    // Assigning through the base reference resets just the ItemWindowControls part to its
    // defaults; members that ItemWindow adds beyond that part keep their state across openings.
    static_cast<ItemWindowControls&>(window) = ItemWindowControls{};
    window.Loaded = true;
    for (std::size_t i = 0; i < kItemCount; ++i) {
        window.ItemNames[i] = std::string(kItemNames[i]);
        // Each count starts at zero with a grey shape until the list reply arrives; Tag keeps the
        // bare number that chosenOf compares against "0".
        window.lblCount[i].Caption = "0개";
        window.lblCount[i].Tag = "0";
        window.Shape1[i].FillColor = kEmptyShapeColour;
    }
    for (std::size_t i = 0; i < kItemsPerKind; ++i) {
        window.optService[i] = {"사용합니다", false, false};
        window.optJumsu[i] = {"설정합니다", false, false};
    }
    window.lblGuide.Caption =
        "서비스피 아이템과 점당점수 아이템은 각각 한개씩 선택/적용이 가능합니다";
    window.lblLoading.Caption = "...아이템 로딩중...";
    window.picLoading.Visible = true;
    // The use button starts disabled and only listingDone enables it, so no choice can be sent
    // before the counts are known; close and buy stay usable while loading.
    window.cmdMenu = {{{"아이템 사용하기", false}, {"창닫기", true}, {"아이템충전", true}}};
}

OptionButton& optionOf(ItemWindow& window, std::size_t item) {
    // Items are numbered service group first, then stake group, so item kItemsPerKind maps to
    // optJumsu[0].
    return item < kItemsPerKind ? window.optService[item] : window.optJumsu[item - kItemsPerKind];
}

// Reads only the first kItemCount entries of counts, in kItemNames order. A count of "0" disables
// the item's option and keeps the grey shape and default label colour; any other text enables it
// and marks it yellow and black.
void showCounts(ItemWindow& window, const std::vector<std::string>& counts) {
    for (std::size_t i = 0; i < kItemCount; ++i) {
        window.lblCount[i].Caption = counts[i] + "개";
        window.lblCount[i].Tag = counts[i];
        OptionButton& option = optionOf(window, i);
        if (counts[i] == "0") {
            option.Enabled = false;
            continue;
        }
        option.Enabled = true;
        window.lblCount[i].ForeColor = kHeldCountColour;
        window.Shape1[i].FillColor = kHeldShapeColour;
    }
}

// Ends the loading phase whether counts arrived or the server said "No": the panel hides, the use
// button is enabled, the window manager is told to redraw, and pending events are processed.
void listingDone(Game& game, ItemWindow& window) {
    window.picLoading.Visible = false;
    window.cmdMenu[kUseItems].Enabled = true;
    game.windows->changed(FormId::Item);
    game.platform.loop.processEvents();
}

// One group's selection as sent to the server; the default means nothing chosen, with index -1 and
// an empty name.
struct Choice {
    std::string code{kNoChoice};
    std::string name;
    int index = -1;
};

// The first chosen option of a group; a choice whose count is "0" is dropped (and its option
// disabled), since the user holds none.
Choice chosenOf(ItemWindow& window, std::array<OptionButton, kItemsPerKind>& group,
                std::size_t firstItem) {
    for (std::size_t i = 0; i < kItemsPerKind; ++i) {
        if (!group[i].Value) {
            continue;
        }
        if (window.lblCount[firstItem + i].Tag == "0") {
            group[i].Enabled = false;
            return {};
        }
        // For example the third option of its group yields code "2^" and index 2.
        return {std::to_string(i) + "^", window.ItemNames[firstItem + i], static_cast<int>(i)};
    }
    return {};
}

// Called only after the server has accepted the use request; a Choice with index -1 falls back to
// the plain values of one service card and 100 per point.
void applyItems(Game& game, const Choice& service, const Choice& stake, const std::string& notice) {
    Board_HideItemButton(game);
    game.GameInfo.ItemFlag = "T";
    채팅_알림(game, "frmItem", notice, kWhite, false);

    // Service index i gives i + 2 cards: index 0 is 2 cards, index 3 is 5, and no choice keeps 1.
    const auto cards = static_cast<std::int16_t>(service.index < 0 ? 1 : service.index + 2);
    Settings_ServicePi(game, true, cards);
    game.GameInfo.ServicePiCount = cards;

    // Stake index i gives (i + 2) * 100: index 1 is 300 per point, and no choice gives 100.
    const int perPoint = stake.index < 0 ? 100 : (stake.index + 2) * 100;
    Settings_Stake(game, true, std::to_string(perPoint));
    game.StakePerPoint = std::to_string(perPoint);
    Board_DrawRoomTitle(game);

    message(game,
            "축하합니다! 아이템이 성공적으로 적용되었습니다\r\n사용하신 아이템은 꼭~꼭~ "
            "현재판에만 진행합니다\r\n게임을 종료 또는 게임중 종료하시면 모두 사라집니다   "
            "\r\n\r\n이점 유의하시고 [시작하기]를 클릭해주세요~",
            "아이템작용", MessageIcon::Information);
}

// Maps the server's error codes to messages: ER01 is a shortage of service items, ER02 of stake
// items, ER03 no selection; any other reply, an empty one included, gets the generic message.
void reportUseError(Game& game, std::string_view reply) {
    std::string text;
    if (reply == "ER01") {
        text = "서비스피 아이템이 부족합니다\r\n다시 확인해 주시기 바랍니다  ";
    } else if (reply == "ER02") {
        text = "점당점수 아이템이 부족합니다\r\n다시 확인해 주시기 바랍니다  ";
    } else if (reply == "ER03") {
        text = "아이템선택이 되지 않았습니다\r\n다시 확인해 주시기 바랍니다  ";
    } else {
        text = "예상치 못한 에러가 발생하였습니다\r\n잠시후 다시 실행해 주세요";
    }
    message(game, text, kUseErrorCaption, MessageIcon::Critical);
}

void useItems(Game& game, ItemWindow& window) {
    // Items are spent only between hands; "F" is the hand state Login_Store sets at sign-in. In
    // any other state the window closes without a request.
    if (game.GameInfo.HandState != "F") {
        message(game, "아이템은 게임중에는 사용하실 수 없습니다 \r\n아이템창을 닫습니다  ",
                "아이템에러", MessageIcon::Critical);
        frmItem_Unload(game);
        return;
    }
    // Disabled before anything is sent so a second click cannot post the same choice again;
    // cmdMenu_Click checks this flag.
    window.cmdMenu[kUseItems].Enabled = false;
    const Choice service = chosenOf(window, window.optService, 0);
    const Choice stake = chosenOf(window, window.optJumsu, kItemsPerKind);
    // When both groups are empty, either never chosen or dropped by chosenOf for a zero count,
    // nothing is sent and the window stays open.
    if (service.code == kNoChoice && stake.code == kNoChoice) {
        message(game, "사용하실 아이템선택이 안되었습니다   ", "아이템선택에러",
                MessageIcon::Information);
        return;
    }
    const std::string notice = service.name + " " + stake.name +
                               "이 사용되었습니다. 사용된 아이템은 현재판에만 적용됩니다";
    window.lblLoading.Caption = "..아이템 적용중입니다..";
    window.picLoading.Visible = true;
    // The request holds the game: the window shows the panel while it waits.
    game.windows->changed(FormId::Item);
    const std::string reply =
        Net_Post(game, game.Urls.url(kItemUsePath),
                 "USE^" + game.Account.Name + "^" + service.code + stake.code, false);
    window.picLoading.Visible = false;
    // Only the exact reply "Yes" applies the items; whatever the outcome, the window unloads
    // afterwards.
    if (reply == "Yes") {
        applyItems(game, service, stake, notice);
    } else {
        reportUseError(game, reply);
    }
    frmItem_Unload(game);
}

void choose(std::array<OptionButton, kItemsPerKind>& group, int index) {
    // An index outside the group, or an option disabled for a zero count, leaves the group
    // unchanged.
    if (index < 0 || index >= kItemsPerKind || !group[static_cast<std::size_t>(index)].Enabled) {
        return;
    }
    for (std::size_t i = 0; i < kItemsPerKind; ++i) {
        group[i].Value = static_cast<int>(i) == index;
    }
}

ItemWindow* openWindow(Game& game) {
    // Null both when the window was never created and when it was unloaded; handlers use this to
    // ignore events for a closed window.
    return game.ItemForm && game.ItemForm->Loaded ? &*game.ItemForm : nullptr;
}

}  // namespace

void Item_ButtonAction(Game& game) {
    // Offline play never opens the window. An account whose contest flag is not "T" is offered the
    // contest page instead, and the window stays closed whatever the answer.
    if (!game.OnlineMode) {
        message(game,
                "임시게임에서는 아이템을 사용하실 수 없습니다\r\n정상적인 로그인접속 후 "
                "아이템사용이 가능합니다",
                "아이템사용에러", MessageIcon::Critical);
        return;
    }
    if (game.Account.ContestEntered != "T") {
        const MessageAnswer answer = game.platform.dialogs.messageBox(
            {"아이템충전은 매달 펼쳐지는 벨모라맞고 게임대회를 신청하신\r\n회원님들께서 "
             "사용가능 하십니다~\r\n\r\n게임신청은 매달 누구나 쉽게 신청이 가능합니다 \r\n"
             "지금 벨모라맞고 게임대회에 신청하시겠습니까?",
             "대회참가신청", MessageButtons::YesNo, MessageIcon::Question});
        if (answer == MessageAnswer::Yes) {
            Web_OpenPost(game, game.Urls.url(kContestPath));
            game.platform.loop.processEvents();
        }
        return;
    }
    frmItem_Load(game);
}

void frmItem_Load(Game& game) {
    if (openWindow(game) != nullptr) {
        return;
    }
    // The window object is created once and kept in game.ItemForm; later openings reuse it, so the
    // timer's handler is bound only on the first.
    if (!game.ItemForm) {
        game.ItemForm.emplace(game.platform.loop);
        game.ItemForm->tmrItem.onTick = [&game] { tmrItem_Timer(game); };
    }
    ItemWindow& window = *game.ItemForm;
    resetControls(window);
    // The list request runs from the timer's tick after kItemListDelayMs, so the window is shown
    // with its loading panel first.
    window.tmrItem.setInterval(kItemListDelayMs);
    window.tmrItem.setEnabled(true);
    game.windows->showItems(window);
}

void frmItem_Unload(Game& game) {
    if (ItemWindow* window = openWindow(game)) {
        // Stopping the timer keeps a pending tick from posting the list request after closing;
        // clearing Loaded makes openWindow return null while the object stays for reuse.
        window->tmrItem.setEnabled(false);
        window->Loaded = false;
        game.windows->unloaded(FormId::Item);
    }
}

void tmrItem_Timer(Game& game) {
    ItemWindow* window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    // Disabled first so the timer fires only once per opening.
    window->tmrItem.setEnabled(false);
    const std::string reply =
        Net_DecodeReply(game, Net_Post(game, game.Urls.url(kItemListPath),
                                       game.Account.Name + "|" + game.Account.Password + "|" +
                                           game.Program.ClientVersion + "|"));
    // The window may have been closed while the request ran.
    window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    // "No" ends loading with every count still at zero, so all options stay disabled.
    if (reply == "No") {
        listingDone(game, *window);
        return;
    }
    std::vector<std::string> counts = Reply_Split(reply, '^');
    // A reply with any other number of fields leaves the counts as reset.
    if (counts.size() != kItemCount + 1) {
        return;
    }
    showCounts(*window, counts);
    listingDone(game, *window);
}

void optService_Click(Game& game, int index) {
    if (ItemWindow* window = openWindow(game)) {
        choose(window->optService, index);
    }
}

void optJumsu_Click(Game& game, int index) {
    if (ItemWindow* window = openWindow(game)) {
        choose(window->optJumsu, index);
    }
}

void cmdMenu_Click(Game& game, int index) {
    ItemWindow* window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    switch (index) {
        case kUseItems:
            // Checked so a click while the list is loading, or after a use was sent, does nothing.
            if (window->cmdMenu[kUseItems].Enabled) {
                useItems(game, *window);
            }
            break;
        case kCloseItems:
            frmItem_Unload(game);
            break;
        case kBuyItems:
            Shell_Open(game, game.Urls.url(kBuyItemsPath));
            break;
        default:
            break;
    }
}

}  // namespace matgo
