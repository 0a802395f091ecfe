#include "opponent/computer_decisions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flip.h"
#include "engine/shuffle_animation.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/chat_notice.h"
#include "opponent/computer_choice.h"
#include "opponent/panel_answers.h"
#include "opponent/player_input.h"
#include "scoring/go_stop.h"
#include "scoring/special_plays.h"
#include "shell/close_down.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

constexpr Colour kCountdownBox = kCyan;
constexpr int kCountdownTicks = 10;
constexpr int kBombFrames = 4;
constexpr int kFullPower = 60;
constexpr int kIdleMinutes = 20;
constexpr int kIdleInterval = 60000;

PlayerState& playerAt(Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)];
}

bool isUser(const Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)].Name == game.Account.Name;
}

CardInfo& cardAt(Game& game, int card) {
    return game.Cards[static_cast<std::size_t>(card)];
}

// A box from (x1, y1) to (x2, y2), both corners included.
Rect boxBetween(int x1, int y1, int x2, int y2) {
    return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// The first placeholder of the array that was given and not used yet.
std::optional<int> firstAvailablePlaceholder(
    const std::array<PictureControl, kPlaceholders>& placeholders) {
    for (int i = 0; i < kPlaceholders; ++i) {
        const std::string& tag = placeholders[static_cast<std::size_t>(i)].Tag;
        if (!tag.empty() && tag != kUsedPlaceholder) {
            return i;
        }
    }
    return std::nullopt;
}

// A tag the game writes itself holds a few plain digits, read here at once; any other text is
// read as the settings rules read numbers.
std::optional<int> longerTagNumber(std::string_view tag, int low, int high) {
    constexpr std::size_t kPlainDigits = 4;
    if (tag.empty() || tag.size() > kPlainDigits ||
        !std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Text_NumberInRange(tag, low, high);
    }
    int value = 0;
    for (const char c : tag) {
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// The turn timer reads its player and tick count at every tick, and both nearly always hold one
// or two digits: those are read in line.
[[gnu::always_inline]] inline std::optional<int> tagNumber(std::string_view tag, int low,
                                                           int high) {
    const auto digit = [](char c) { return static_cast<unsigned>(c) - unsigned{'0'}; };
    int value = 0;
    if (tag.size() == 1 && digit(tag[0]) <= 9) {
        value = static_cast<int>(digit(tag[0]));
    } else if (tag.size() == 2 && digit(tag[0]) <= 9 && digit(tag[1]) <= 9) {
        value = static_cast<int>(digit(tag[0]) * 10 + digit(tag[1]));
    } else {
        return longerTagNumber(tag, low, high);
    }
    return value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// The number's decimal text, written into the tag without a temporary text.
void setTagNumber(std::string& tag, int value) {
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    tag.assign(digits.data(), end);
}

// The time-out image counts down the last five ticks of a user's turn.
void showTimeLeft(Game& game, int ticksLeft) {
    PictureControl& timeOut = game.window.임지_타임아웃;
    if (ticksLeft >= 1 && ticksLeft <= 5) {
        timeOut.Picture = ImageListPicture("임리_타임아웃", ticksLeft);
        timeOut.Visible = true;
    } else {
        timeOut.Visible = false;
    }
}

// A timer answers for the user: what the handler it calls decides is told as a time-out.
template <typename Answer>
void answerAsTimer(Game& game, Answer answer) {
    game.window.TimerAnswering = true;
    answer();
    game.window.TimerAnswering = false;
}

// The turn the computer's rules take: its card, or the first placeholder still to use.
std::optional<Decision> ruledTurn(const Game& game, int player, int card) {
    const auto who = static_cast<std::int8_t>(player);
    if (card != -1) {
        return Decision{DecisionKind::Card, who, static_cast<std::int16_t>(card)};
    }
    if (const std::optional<int> element = firstAvailablePlaceholder(game.window.폭탄패1)) {
        return Decision{DecisionKind::Placeholder, who, static_cast<std::int16_t>(*element)};
    }
    return std::nullopt;
}

// The automatic move once the turn's ticks have run out; the computer's card may come from the
// game's listener of decisions instead of its rules.
void playTimedOutTurn(Game& game, int player) {
    int card = Robot_ChooseCard(game, player);
    const bool user = isUser(game, player);
    if (!user && game.decisions != nullptr) {
        DecisionPoint point = Point_Turn(game, player);
        point.ruled = ruledTurn(game, player, card);
        if (const std::optional<Decision> answer = Decisions_Ask(game, point)) {
            if (answer->kind == DecisionKind::Placeholder) {
                Robot_PlayBombPlaceholder(game, player, answer->value);
                return;
            }
            card = answer->value;
        }
    }
    if (card == -1) {
        const auto& placeholders = user ? game.window.폭탄패 : game.window.폭탄패1;
        if (const std::optional<int> element = firstAvailablePlaceholder(placeholders)) {
            if (user) {
                answerAsTimer(game, [&] { 폭탄패_Click(game, *element); });
            } else {
                Robot_PlayBombPlaceholder(game, player, *element);
            }
        }
        return;
    }
    if (user) {
        answerAsTimer(game, [&] { 카드_MouseUp(game, card); });
    } else {
        Robot_PlayCard(game, card, player);
    }
}

// The user's turn taken by the game's listener of decisions, as a click would take it.
bool answerUserTurn(Game& game) {
    if (game.decisions == nullptr || !game.GameInfo.AwaitingUserPlay) {
        return false;
    }
    const std::optional<Decision> answer = Decisions_Ask(game, Point_Turn(game, kUser));
    if (!answer) {
        return false;
    }
    if (answer->kind == DecisionKind::Placeholder) {
        폭탄패_Click(game, answer->value);
    } else {
        // A recorded slam is played again with its power.
        game.window.타머_파워바.Tag = std::to_string(answer->power);
        카드_MouseUp(game, answer->value);
    }
    return true;
}

// An open question panel answered by the game's listener of decisions, as a click would.
bool answerUserPanel(Game& game, QuestionPanel panel) {
    if (game.decisions == nullptr) {
        return false;
    }
    const std::optional<Decision> answer = Decisions_Ask(game, Panel_Question(game, panel));
    if (!answer) {
        return false;
    }
    Panel_Choose(game, panel, answer->value);
    return true;
}

// One tick of a panel's countdown: a box per second, true on the tenth tick, when the countdown
// stops and the panel is to be answered for the user.
bool countdownTick(Game& game, TimerControl& timer, PictureControl& panel, int x0, int y0) {
    std::int16_t& tick = game.window.PanelTick;
    ++tick;
    if (tick < kCountdownTicks) {
        const int left = x0 + 10 * (tick - 1);
        panel.canvas->drawBox(boxBetween(left, y0, left + 8, y0 + 8), kCountdownBox, true);
        panel.canvas->refresh();
        return false;
    }
    tick = 0;
    timer.setEnabled(false);
    return true;
}

float thinkingPause(int second) {
    const int digit = second % 10;
    return digit == 0 ? 2.5f : static_cast<float>((digit + 1) / 2) * 0.5f;
}

Colour powerColour(int level) {
    if (level < 20) {
        return kGreen;
    }
    return level < 40 ? kYellow : kRed;
}

// The computer lays its card on the floor without a shake or a bomb.
void playPlainly(Game& game, int player, int card) {
    Decisions_TellMove(game, DecisionKind::Card, player, card);
    게임_카드이동(game, player, card, 0);
}

}  // namespace

void 겜차례타이머_Timer(Game& game) {
    GameWindow& window = game.window;
    TimerControl& timer = window.겜차례타이머;
    Shape& indicator = window.쉐입_차례표시;
    if (game.GameInfo.HandState == "F") {
        timer.setEnabled(false);
        indicator.Visible = false;
        return;
    }
    int ticks = tagNumber(indicator.Tag, 0, 32767).value_or(0) + 1;
    indicator.Visible = !indicator.Visible;
    const std::optional<int> player = tagNumber(timer.Tag, 0, kPlayers - 1);
    const bool user = player && isUser(game, *player);
    const int limit = game.Account.TurnTickLimit;
    const bool timeLeft = ticks < limit;
    // The computer never waits out a turn: its first tick uses up all but the last.
    if (player && !user && timeLeft) {
        ticks = limit;
    }
    setTagNumber(indicator.Tag, ticks);
    if (!player) {
        // A tick without a player to move for belongs to no turn.
        timer.setEnabled(false);
        return;
    }
    if (timeLeft) {
        showTimeLeft(game, limit - ticks);
        if (user) {
            answerUserTurn(game);
        }
        return;
    }
    window.임지_타임아웃.Visible = false;
    timer.setEnabled(false);
    indicator.Visible = false;
    playTimedOutTurn(game, *player);
}

void Robot_PlayCard(Game& game, int card, int player) {
    if (game.GameInfo.HandState == "F" || game.GameInfo.CurrentPlayer != player || card < 0 ||
        card >= kCardTableSize || cardAt(game, card).Location != player) {
        return;
    }
    Turn_StopTimer(game);
    if (IsBonusCard(card)) {
        Decisions_TellMove(game, DecisionKind::Bonus, player, card);
        게임_서비스피(game, player, card);
        return;
    }
    if (cardAt(game, card).Mark != 1) {
        playPlainly(game, player, card);
        return;
    }
    std::vector<int> others;
    const int month = cardAt(game, card).Month;
    for (int other = 0; other < game.GameInfo.CardCount; ++other) {
        CardInfo& info = cardAt(game, other);
        if (other != card && info.Location == player && info.Mark == 1 && info.Month == month) {
            info.Mark = 3;
            others.push_back(other);
        }
    }
    if (Check_MatchesFloor(game, card)) {
        if (others.size() < 2) {
            playPlainly(game, player, card);
            return;
        }
        cardAt(game, card).Mark = 3;
        Decisions_TellMove(game, DecisionKind::Bomb, player, card);
        게임_폭탄(game, player, card, others[0], others[1]);
        return;
    }
    if (others.empty()) {
        playPlainly(game, player, card);
        return;
    }
    cardAt(game, card).Mark = 3;
    Decisions_TellMove(game, DecisionKind::Card, player, card);
    // The rules always shake; a listener of decisions may decline.
    if (Decisions_Take(game, Point_Shake(player, card), 1) == 1) {
        게임_흔들기(game, player, card);
    } else {
        게임_카드이동(game, player, card, 0);
    }
}

void Robot_PlayBombPlaceholder(Game& game, int player, int element) {
    if (game.GameInfo.HandState == "F" || element < 0 || element >= kPlaceholders) {
        return;
    }
    Decisions_TellMove(game, DecisionKind::Placeholder, player, element);
    PictureControl& placeholder = game.window.폭탄패1[static_cast<std::size_t>(element)];
    placeholder.Tag = std::string(kUsedPlaceholder);
    placeholder.Visible = false;
    소리_재생하기(game, "BOMB");
    Turn_StopTimer(game);
    게임_뒤집기(game, player, "1");
}

bool Robot_DecideGo(Game& game) {
    const PlayerState& user = playerAt(game, kUser);
    const int threat = user.GwangPoints + user.PiPoints;
    return threat == 0 || threat == 1;
}

void Robot_GoStopTurn(Game& game, int player) {
    if (game.GameInfo.HandState == "F") {
        return;
    }
    채팅_알림(game, "frmGame", "[" + playerAt(game, player).Name + "]님께서 고/스톱 결정중 -.-",
              kWhite, false);
    Util_Wait(game, thinkingPause(game.platform.clock.localTime().second));
    if (Decisions_Take(game, Point_GoStop(player), Robot_DecideGo(game) ? 1 : 0) == 1) {
        게임_고(game, player);
    } else {
        게임_스톱(game, player);
    }
}

void tmrGostop_Timer(Game& game) {
    GameWindow& window = game.window;
    if (answerUserPanel(game, QuestionPanel::GoStop)) {
        return;
    }
    if (countdownTick(game, window.tmrGostop, window.picGostop, 60, 107)) {
        answerAsTimer(game, [&] { Panel_Answer(game, QuestionPanel::GoStop, 116, 42); });
    }
}

void tmrGuja_Timer(Game& game) {
    GameWindow& window = game.window;
    if (answerUserPanel(game, QuestionPanel::September)) {
        return;
    }
    if (countdownTick(game, window.tmrGuja, window.picGuja, 79, 65)) {
        answerAsTimer(game, [&] { Panel_Answer(game, QuestionPanel::September, 30, 98); });
    }
}

void tmrSelect_Timer(Game& game) {
    GameWindow& window = game.window;
    if (answerUserPanel(game, QuestionPanel::Choice)) {
        return;
    }
    if (countdownTick(game, window.tmrSelect, window.picSelect, 33, 104)) {
        answerAsTimer(game, [&] { Panel_Answer(game, QuestionPanel::Choice, 32, 16); });
    }
}

void tmrWave_Timer(Game& game) {
    GameWindow& window = game.window;
    if (answerUserPanel(game, QuestionPanel::Shake)) {
        return;
    }
    if (countdownTick(game, window.tmrWave, window.picWave, 91, 77)) {
        window.picWave.Visible = false;
        answerAsTimer(game, [&] { Panel_Answer(game, QuestionPanel::Shake, 125, 98); });
    }
}

void 겜폭탄타이머_Timer(Game& game) {
    GameWindow& window = game.window;
    TimerControl& timer = window.겜폭탄타이머;
    const std::optional<int> element = Text_NumberInRange(timer.Tag, 0, kPlaceholders - 1);
    if (!element) {
        window.BombAnimFrame = 0;
        timer.setEnabled(false);
        return;
    }
    PictureControl& placeholder = window.폭탄패[static_cast<std::size_t>(*element)];
    ++window.BombAnimFrame;
    if (window.BombAnimFrame <= kBombFrames) {
        placeholder.Picture = ImageListPicture("폭탄팡", window.BombAnimFrame);
        return;
    }
    window.BombAnimFrame = 0;
    placeholder.Visible = false;
    timer.Tag.clear();
    timer.setEnabled(false);
}

void 타머_파워바_Timer(Game& game) {
    GameWindow& window = game.window;
    TimerControl& timer = window.타머_파워바;
    int level = Text_NumberInRange(timer.Tag, 0, kFullPower).value_or(0);
    const int segment = level % 20;
    Canvas& bar = *window.픽쳐_파워바.canvas;
    bar.drawBox(boxBetween(3 * segment + 2, 2, 3 * segment + 3, 11), powerColour(level), true);
    bar.refresh();
    ++level;
    if (level >= kFullPower) {
        timer.setEnabled(false);
    }
    timer.Tag = std::to_string(level);
}

void tmrHuu_Timer(Game& game) {
    GameWindow& window = game.window;
    if (++window.IdleTicks < kIdleMinutes) {
        return;
    }
    window.IdleTicks = 0;
    window.tmrHuu.setEnabled(false);
    GameWindow_Unload(game);
}

void Idle_Arm(Game& game, bool armed) {
    GameWindow& window = game.window;
    window.IdleTicks = 0;
    window.tmrHuu.setInterval(kIdleInterval);
    window.tmrHuu.setEnabled(armed);
}

void GameWindow_ConnectTimers(Game& game) {
    GameWindow& window = game.window;
    window.tmrMix.onTick = [&game] { tmrMix_Timer(game); };
    window.겜차례타이머.onTick = [&game] { 겜차례타이머_Timer(game); };
    window.겜폭탄타이머.onTick = [&game] { 겜폭탄타이머_Timer(game); };
    window.타머_파워바.onTick = [&game] { 타머_파워바_Timer(game); };
    window.tmrGostop.onTick = [&game] { tmrGostop_Timer(game); };
    window.tmrGuja.onTick = [&game] { tmrGuja_Timer(game); };
    window.tmrSelect.onTick = [&game] { tmrSelect_Timer(game); };
    window.tmrWave.onTick = [&game] { tmrWave_Timer(game); };
    window.tmrHuu.onTick = [&game] { tmrHuu_Timer(game); };
}

}  // namespace matgo
