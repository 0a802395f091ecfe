/*
 * Lists the game window's picture controls with their input role and array index, orders them for
 * painting, and works out the rectangle each covers. The list is rebuilt on every call, so it
 * reflects the controls' current ZOrder, Visible and sizes. controlAt hit-tests that painted order
 * from the front, and cardRect measures card images with the same bounds rule.
 */
#include "platform/qt/game_window_scene.h"

#include <algorithm>

#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas.h"

namespace matgo {

namespace {

// Each element gets its position in the array as its index: 카드[3] becomes a Card with index 3.
template <std::size_t N>
void addArray(std::vector<SceneControl>& list, std::array<PictureControl, N>& controls,
              ControlRole role) {
    for (std::size_t i = 0; i < N; ++i) {
        list.push_back({&controls[i], role, static_cast<int>(i)});
    }
}

}  // namespace

GameWindowScene::GameWindowScene(GameWindow& window, PictureCache& pictures)
    : window_(window), pictures_(pictures) {}

std::vector<SceneControl> GameWindowScene::controls() const {
    GameWindow& w = window_;
    std::vector<SceneControl> list;
    list.reserve(kCardTableSize + 2 * kPlaceholders + 16);
    list.push_back({&w.픽쳐_게임판, ControlRole::Board, 0});
    list.push_back({&w.픽쳐_아바타, ControlRole::Inert, 0});
    addArray(list, w.카드, ControlRole::Card);
    addArray(list, w.폭탄패, ControlRole::Placeholder);
    addArray(list, w.폭탄패1, ControlRole::Inert);
    list.push_back({&w.픽쳐_미션수행, ControlRole::Inert, 0});
    list.push_back({&w.임지_타임아웃, ControlRole::Inert, 0});
    list.push_back({&w.픽쳐_파워바, ControlRole::Inert, 0});
    list.push_back({&w.picCommon, ControlRole::Inert, 0});
    list.push_back({&w.picGostop, ControlRole::GoStopPanel, 0});
    list.push_back({&w.picGuja, ControlRole::SeptemberPanel, 0});
    list.push_back({&w.picWave, ControlRole::ShakePanel, 0});
    list.push_back({&w.picSelect, ControlRole::ChoicePanel, 0});
    list.push_back({&w.picResult, ControlRole::ResultPanel, 0});
    addArray(list, w.imgResult, ControlRole::ResultBadge);
    list.push_back({&w.컨톨_효과, ControlRole::Inert, 0});
    return list;
}

std::vector<SceneControl> GameWindowScene::inPaintOrder() const {
    std::vector<SceneControl> list = controls();
    // Sorting from the second element keeps the board first whatever its ZOrder. The sort is
    // stable, so controls with equal ZOrder keep their listed order, and the later one paints on
    // top.
    std::stable_sort(list.begin() + 1, list.end(),
                     [](const SceneControl& a, const SceneControl& b) {
                         return a.control->ZOrder < b.control->ZOrder;
                     });
    return list;
}

QRect GameWindowScene::bounds(const PictureControl& control) const {
    QSize size(control.Width, control.Height);
    // A zero or negative width or height takes the size of the control's canvas when it has a
    // QtCanvas, else the natural size of its Picture from the cache.
    if (size.width() <= 0 || size.height() <= 0) {
        if (const auto* canvas = dynamic_cast<const QtCanvas*>(control.canvas.get())) {
            size = canvas->size();
        } else {
            size = pictures_.picture(control.Picture).size();
        }
    }
    return {control.Left, control.Top, size.width(), size.height()};
}

SceneControl GameWindowScene::controlAt(QPoint point) const {
    const std::vector<SceneControl> order = inPaintOrder();
    // Walks from the front, so the topmost hit wins; hidden controls are skipped.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (it->control->Visible && bounds(*it->control).contains(point)) {
            return *it;
        }
    }
    // Falls back to the board even when it is hidden or does not contain the point.
    return order.front();
}

QRect GameWindowScene::cardRect(int card) const {
    // An index outside the card table gives an empty rectangle.
    if (card < 0 || card >= kCardTableSize) {
        return {};
    }
    return bounds(window_.카드[static_cast<std::size_t>(card)]);
}

}  // namespace matgo
