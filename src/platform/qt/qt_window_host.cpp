#include "platform/qt/qt_window_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "engine/game.h"
#include "platform/qt/form_text.h"
#include "platform/qt/item_dialog.h"
#include "platform/qt/loading_dialog.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/options_dialog.h"
#include "platform/qt/qt_canvas_factory.h"
#include "platform/qt/today_dialog.h"
#include "windows/loading_window.h"

namespace matgo {

namespace {

// A window the game unloads while one of its own handlers runs is deleted once that returns.
template <typename Dialog>
void unloadWindow(QPointer<Dialog>& dialog) {
    if (dialog) {
        Dialog* window = dialog;
        dialog = nullptr;
        window->unload();
    }
}

// Over the owner's middle, or the screen's when there is no owner on the screen yet.
void centreOver(QWidget& window, const QWidget* owner) {
    const QRect area =
        owner != nullptr && owner->isVisible()
            ? owner->frameGeometry()
            : (window.screen() != nullptr ? window.screen()->availableGeometry() : QRect());
    if (area.isValid()) {
        // Centred as the game window is, so that the loading window lies exactly where the game
        // window comes up after it.
        QRect centred(QPoint(), window.size());
        centred.moveCenter(area.center());
        window.move(centred.topLeft());
    }
}

}  // namespace

QtWindowHost::QtWindowHost(Game& game, QtCanvasFactory& canvases, QWidget* owner,
                           GameWindowLink gameWindow)
    : game_(game), canvases_(canvases), owner_(owner), gameWindow_(std::move(gameWindow)) {}

QtWindowHost::~QtWindowHost() {
    for (QWidget* window :
         std::initializer_list<QWidget*>{loading_, login_, items_, options_, today_}) {
        delete window;
    }
}

LoadingDialog* QtWindowHost::loading() const {
    return loading_;
}

LoginDialog* QtWindowHost::login() const {
    return login_;
}

ItemDialog* QtWindowHost::items() const {
    return items_;
}

OptionsDialog* QtWindowHost::options() const {
    return options_;
}

TodayDialog* QtWindowHost::today() const {
    return today_;
}

void QtWindowHost::setApplicationTitle(std::string_view title) {
    QGuiApplication::setApplicationDisplayName(toQString(std::string(title)));
}

void QtWindowHost::showLoading(LoadingWindow& window) {
    LoadingDialog dialog(game_, window, canvases_.pictures(), owner_);
    loading_ = &dialog;
    centreOver(dialog, owner_);
    // The game's timer may have unloaded the window before it came up.
    if (window.Loaded) {
        dialog.exec();
    }
    loading_ = nullptr;
}

void QtWindowHost::showGame() {
    if (gameWindow_.show) {
        gameWindow_.show();
    }
}

void QtWindowHost::showLogin(LoginWindow& window) {
    unloadWindow(login_);
    // The program was asked to end while it started: the game window is gone already.
    if (!game_.window.Loaded) {
        return;
    }
    login_ = new LoginDialog(game_, window, canvases_, network_, owner_);
    showOwned(*login_);
}

void QtWindowHost::showItems(ItemWindow& window) {
    unloadWindow(items_);
    items_ = new ItemDialog(game_, window, owner_);
    showOwned(*items_);
}

void QtWindowHost::showOptions(OptionsWindow& window) {
    OptionsDialog dialog(game_, window, canvases_, owner_);
    options_ = &dialog;
    centreOver(dialog, owner_);
    dialog.exec();
    options_ = nullptr;
}

void QtWindowHost::showToday(TodayWindow& window) {
    unloadWindow(today_);
    today_ = new TodayDialog(game_, window, network_, owner_);
    if (owner_ && owner_->isVisible()) {
        today_->placeBeside(*owner_);
    }
    today_->show();
}

void QtWindowHost::showOwned(QWidget& window) {
    centreOver(window, owner_);
    window.show();
    window.raise();
    window.activateWindow();
}

void QtWindowHost::changed(FormId form) {
    if (form == FormId::Item && items_) {
        items_->sync();
    }
}

void QtWindowHost::unloaded(FormId form) {
    switch (form) {
        case FormId::Loading:
            if (loading_) {
                loading_->unload();
            }
            break;
        case FormId::Login:
            unloadWindow(login_);
            break;
        case FormId::Item:
            unloadWindow(items_);
            break;
        case FormId::Options:
            if (options_) {
                options_->unload();
            }
            break;
        case FormId::Today:
            unloadWindow(today_);
            break;
        case FormId::Game:
            if (gameWindow_.unloaded) {
                gameWindow_.unloaded();
            }
            break;
    }
}

}  // namespace matgo
