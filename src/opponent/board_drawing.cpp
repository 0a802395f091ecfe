/*
 * Paints card pictures, status digits, shadowed text and hand placeholders on the board, and
 * shakes the window. Card picture names are built once into a static table and handed out by
 * reference to the face, hint and enlarged-card painters. Digits are cut from strips ten pixels
 * per digit. Each cell is first restored from the clean board picture, so new digits never stack
 * on old ones. The status digit painters do nothing unless game.Presenting is set.
 */
#include "opponent/board_drawing.h"

#include <array>
#include <cstddef>

#include "opponent/board_geometry.h"
#include "opponent/computer_choice.h"

namespace matgo {

namespace {

constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 14;
constexpr int kUserDigitRow = 454;
constexpr int kComputerDigitRow = 126;
constexpr std::string_view kStatusDigits = "num_state.gif";
constexpr std::string_view kScoreStrip = "num_current.gif";
constexpr int kGoCountX = 466;
constexpr int kShakeCountX = 502;
constexpr int kPpeokCountX = 552;
constexpr int kScoreUnitsX = 429;
constexpr int kScoreDigitStep = 11;  // the tens digit sits at 418
constexpr int kScoreCells = 2;       // scores stay below 100

// The window's offset in twips on the first swing; each later swing is 3 twips smaller, down to 0.
constexpr int kQuakeAmplitude = 120;
constexpr int kQuakeStep = 3;

PlayerState& playerAt(Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)];
}

// The row is chosen by IsUser rather than by player index: y 454 for the user, 126 for the
// computer.
int digitRow(Game& game, int player) {
    return playerAt(game, player).IsUser != 0 ? kUserDigitRow : kComputerDigitRow;
}

Rect digitCell(int x, int y) {
    return {x, y, kDigitWidth, kDigitHeight};
}

// Strip cells lie side by side with 0 first, so digit 7 is taken from source x 70.
void paintDigit(Game& game, std::string_view strip, int digit, int x, int y) {
    game.window.픽쳐_게임판.canvas->drawPicture(strip, digitCell(kDigitWidth * digit, 0),
                                                digitCell(x, y));
}

// A one-digit count: erased, or redrawn when it is not 0 (a count of 0 leaves the cell as it is).
void statusDigit(Game& game, int player, int x, int count, bool erase) {
    if (!game.Presenting) {
        return;
    }
    const int y = digitRow(game, player);
    if (erase) {
        Board_Repaint(game, digitCell(x, y));
        return;
    }
    if (count == 0) {
        return;
    }
    // The cell is restored before drawing so the previous count cannot show through.
    Board_Repaint(game, digitCell(x, y));
    paintDigit(game, kStatusDigits, count, x, y);
}

// Card 0 uses index 1; a bonus card n uses index n + 4.
int faceIndex(int card) {
    return IsBonusCard(card) ? card + 4 : card + 1;
}

// Both cells in one rectangle: left 429 - 11 = 418, width 429 + 10 - 418 = 21.
Rect scoreArea(int y) {
    const int left = kScoreUnitsX - kScoreDigitStep * (kScoreCells - 1);
    return {left, y, kScoreUnitsX + kDigitWidth - left, kDigitHeight};
}

// Marks kPlayableMark through kShakeMark inclusive: 60 - 51 + 1 = 10 overlay slots per card.
constexpr int kMarks = kShakeMark - kPlayableMark + 1;
// Keeps the ppeok pair 57 and 58 and the bomb mark inside that range, so each has an overlay slot.
static_assert(kPpeokMark >= kPlayableMark && kPpeokMark + 1 <= kShakeMark &&
              kBombMark <= kShakeMark);

// Every card's picture names, made once: cards change pictures on every move and hint, and the
// names are the same for every game.
struct CardPictureNames {
    std::array<std::string, kCardTableSize> face;
    std::array<std::array<std::string, kMarks>, kCardTableSize> overlay;

    // The overlay slot of a mark is mark - kPlayableMark, the same offset Card_OverlayPicture
    // reads.
    CardPictureNames() {
        for (int card = 0; card < kCardTableSize; ++card) {
            const auto at = static_cast<std::size_t>(card);
            face[at] = ImageListPicture(kCardImageList, faceIndex(card));
            for (int mark = kPlayableMark; mark <= kShakeMark; ++mark) {
                overlay[at][static_cast<std::size_t>(mark - kPlayableMark)] =
                    ImageListOverlay(kCardImageList, faceIndex(card), mark);
            }
        }
    }
};

const CardPictureNames& cardPictureNames() {
    // A function-local static, built on first use and shared by every later call.
    static const CardPictureNames names;
    return names;
}

}  // namespace

// There is no range check; card must lie in 0 to kCardTableSize - 1.
const std::string& Card_FacePicture(int card) {
    return cardPictureNames().face[static_cast<std::size_t>(card)];
}

// mark must lie in kPlayableMark to kShakeMark for its slot to exist.
const std::string& Card_OverlayPicture(int card, int mark) {
    return cardPictureNames()
        .overlay[static_cast<std::size_t>(card)][static_cast<std::size_t>(mark - kPlayableMark)];
}

// The same rectangle serves as source and destination, since the background matches the board's
// layout.
void Board_Repaint(Game& game, Rect area) {
    game.window.픽쳐_게임판.canvas->drawPicture(kBoardBackground, area, area);
}

void Draw_ShadowText(PictureControl& picture, std::string_view text, Colour fore, Colour shadow,
                     int offset, int x, int y, bool bold, int size) {
    // The shadow goes first, shifted by offset on both axes, so the foreground drawn next lies
    // over it.
    picture.canvas->drawText(text, {x + offset, y + offset}, {shadow, bold, size});
    picture.canvas->drawText(text, {x, y}, {fore, bold, size});
}

void 생성_지진효과(Game& game) {
    // Kept as a full integer: a window far to the right of a wide desktop lies beyond 16 bits of
    // twips, and the shake must still bring it back where it was.
    const int base = game.window.LeftTwips;
    // Swings alternate sides: base - 120, base + 117, base - 114 and so on, 41 moves to a = 0.
    // Events run after each move, and the last line restores base exactly.
    bool left = true;
    for (int a = kQuakeAmplitude; a >= 0; a -= kQuakeStep) {
        game.window.LeftTwips = left ? base - a : base + a;
        left = !left;
        game.platform.loop.processEvents();
    }
    game.window.LeftTwips = base;
}

void Card_DrawPowered(Game& game, int card, int width, int height) {
    // Only month cards are enlarged; other numbers return without drawing.
    if (card < 0 || card >= kMonthCards) {
        return;
    }
    PictureControl& image = game.window.카드[static_cast<std::size_t>(card)];
    // A new canvas of the requested size replaces any earlier one, and the full-size face is
    // scaled into it.
    image.canvas = game.platform.canvases.makeCanvas(image.Name, width, height);
    image.canvas->clear();
    image.canvas->drawPicture(Card_FacePicture(card), {0, 0, kCardWidth, kCardHeight},
                              {0, 0, width, height});
    image.canvas->refresh();
}

void Card_SetFacePicture(PictureControl& image, int card) {
    image.canvas.reset();
    image.Picture = Card_FacePicture(card);
}

void Hand_PaintHints(Game& game, bool show) {
    // Empty hand slots hold negative numbers and are skipped.
    for (const std::int16_t card : game.Boards[kUserSide].Hand) {
        if (card < 0) {
            continue;
        }
        // Starts from the plain face, so with show false every card loses its mark.
        const std::string* picture = &Card_FacePicture(card);
        if (show) {
            if (IsBonusCard(card)) {
                picture = &Card_OverlayPicture(card, kPlayableMark);
            } else if (game.Cards[static_cast<std::size_t>(card)].Mark == 1) {
                picture = &Card_OverlayPicture(
                    card, Check_MatchesFloor(game, card) ? kBombMark : kShakeMark);
            } else if (Check_MatchesFloor(game, card)) {
                picture = &Card_OverlayPicture(card, kPlayableMark);
            }
        }
        // Only Picture is set here; no canvas is reset.
        game.window.카드[static_cast<std::size_t>(card)].Picture = *picture;
    }
}

void Placeholder_Show(Game& game, PictureControl& image, int side, int slot) {
    const BoardPoint at =
        game.Boards[static_cast<std::size_t>(side)].HandPos[static_cast<std::size_t>(slot)];
    image.Picture = kPlaceholderPicture;
    // The tag holds the side as text, e.g. "1" for the user's side.
    image.Tag = std::to_string(side);
    image.move(at.x, at.y, kCardWidth, kCardHeight);
    image.Visible = true;
    game.window.zOrder.bringToFront(image);
}

void Status_PaintScore(Game& game, int player, bool erase) {
    if (erase) {
        Board_Repaint(game, scoreArea(kUserDigitRow));
        Board_Repaint(game, scoreArea(kComputerDigitRow));
        return;
    }
    // The old digits go first: a score can fall (pi taken away), and a shorter or zero score must
    // not leave a digit of the previous one standing.
    const int y = digitRow(game, player);
    Board_Repaint(game, scoreArea(y));
    const int score = playerAt(game, player).Score;
    if (score <= 0) {
        return;
    }
    const std::string digits = std::to_string(score);
    int x = kScoreUnitsX;
    // Digits go right to left from x 429, 11 pixels apart: a score of 27 draws 7 at 429 and 2 at
    // 418.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, x -= kScoreDigitStep) {
        paintDigit(game, kScoreStrip, *it - '0', x, y);
    }
}

// The go, shake and ppeok counts share the player's row, at x 466, 502 and 552.
void Status_GoCount(Game& game, int player, bool erase) {
    statusDigit(game, player, kGoCountX, playerAt(game, player).GoCount, erase);
}

void Status_ShakeCount(Game& game, int player, bool erase) {
    statusDigit(game, player, kShakeCountX, playerAt(game, player).ShakeCount, erase);
}

void Status_PpeokCount(Game& game, int player, bool erase) {
    statusDigit(game, player, kPpeokCountX, playerAt(game, player).PpeokCount, erase);
}

}  // namespace matgo
