/*
 * Puts the game's login window on screen as a frameless widget with a background picture, two line
 * edits and a banner browser, and passes each user action to the game's login procedures. User
 * edits are written straight into the game's text boxes. Keys and focus changes are caught by an
 * event filter on the edits and handed over as character codes. Mouse presses on the background go
 * to frmNet_MouseDown. After each call into the game, sync copies box texts, colours, focus and
 * banner placement back, and unloaded_ stops all of this once unload has run.
 */
#include "platform/qt/login_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "engine/game.h"
#include "online/login.h"
#include "platform/qt/form_text.h"
#include "platform/qt/game_fonts.h"
#include "platform/qt/mouse_buttons.h"
#include "platform/qt/panel_browser.h"
#include "platform/qt/picture_box_view.h"
#include "platform/qt/qt_colour.h"

namespace matgo {

namespace {

// Where the login picture leaves room for the two boxes.
constexpr std::array<QRect, 2> kBoxPlaces{QRect(100, 198, 128, 20), QRect(100, 224, 128, 20)};
constexpr int kBoxFontPoints = 9;
// ASCII control codes for Tab, Backspace and Escape, in the form the game's key-press procedure
// receives them.
constexpr int kTabKey = 9;
constexpr int kBackspaceKey = 8;
constexpr int kEscapeKey = 27;

// The character code a typed key gives, as a text box's key-press handler receives it; 0 for a
// key that types nothing (arrows, function keys) or moves back through the boxes.
int characterCode(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnterKey;
        case Qt::Key_Tab:
            return kTabKey;
        case Qt::Key_Backspace:
            return kBackspaceKey;
        case Qt::Key_Escape:
            return kEscapeKey;
        default:
            break;
    }
    const QString text = key.text();
    // Only the first character counts, and a non-printable one gives 0, e.g. typing "a" gives 97.
    return text.isEmpty() || !text.at(0).isPrint() ? 0 : text.at(0).unicode();
}

// Bounds are inclusive on all four sides; a point inside any kLoginAreas rectangle counts as
// clickable.
bool inClickableArea(QPoint at) {
    for (const LoginArea& area : kLoginAreas) {
        if (at.x() >= area.left && at.x() <= area.right && at.y() >= area.top &&
            at.y() <= area.bottom) {
            return true;
        }
    }
    return false;
}

}  // namespace

LoginDialog::LoginDialog(Game& game, LoginWindow& window, QtCanvasFactory& canvases,
                         QNetworkAccessManager& network, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint),
      game_(game),
      window_(window),
      background_(new PictureBoxView(window.Background, canvases, QColor(), this)),
      bannerArea_(new QWidget(this)),
      banner_(new PanelBrowser(network, bannerArea_)) {
    setFixedSize(kLoginWidth, kLoginHeight);
    setWindowTitle(toQString(game.Program.Title));
    for (int i : {kNameBox, kPasswordBox}) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(kBoxPlaces[static_cast<std::size_t>(i)]);
        edit->setFrame(false);
        edit->setFont(GameFonts::at(kBoxFontPoints, false));
        edit->installEventFilter(this);
        // textEdited fires only for user edits, not for setText, so syncBox writing the game's
        // text back does not echo into the game again.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            window_.박스_로그인[static_cast<std::size_t>(i)].Text = toGameText(text);
        });
        boxes_[static_cast<std::size_t>(i)] = edit;
    }
    boxes_[kPasswordBox]->setEchoMode(QLineEdit::Password);
    setTabOrder(boxes_[kNameBox], boxes_[kPasswordBox]);
    // Once the banner finishes loading, the game is told first, then its changes are shown.
    connect(banner_, &PanelBrowser::loaded, this, [this] {
        webLogin_DocumentComplete(window_);
        sync();
    });
    sync();
}

void LoginDialog::sync() {
    if (unloaded_) {
        return;
    }
    background_->sync();
    syncBox(kNameBox);
    syncBox(kPasswordBox);
    syncBanner();
}

// Text is replaced only when it differs, so the cursor is not reset on every sync. The palette is
// rewritten only when the base colour changes, with the text forced to black. Focus moves only
// when the game marks the box; the resulting FocusIn reaches focusTaken, which then does nothing
// because HasFocus is already set.
void LoginDialog::syncBox(int index) {
    const TextBox& box = window_.박스_로그인[static_cast<std::size_t>(index)];
    QLineEdit* edit = boxes_[static_cast<std::size_t>(index)];
    const QString text = toQString(box.Text);
    if (edit->text() != text) {
        edit->setText(text);
    }
    QPalette palette = edit->palette();
    if (palette.color(QPalette::Base) != toQColor(box.BackColor)) {
        palette.setColor(QPalette::Base, toQColor(box.BackColor));
        palette.setColor(QPalette::Text, Qt::black);
        edit->setPalette(palette);
    }
    if (box.HasFocus && focusWidget() != edit) {
        edit->setFocus(Qt::OtherFocusReason);
    }
}

void LoginDialog::syncBanner() {
    const PictureControl& area = window_.picLogin;
    const WebPanel& panel = window_.webLogin;
    bannerArea_->setGeometry(area.Left, area.Top, area.Width, area.Height);
    bannerArea_->setVisible(area.Visible);
    banner_->setGeometry(panel.Left, panel.Top, panel.Width, panel.Height);
    // A changed address or Reloads count is the only trigger for a load; the stored pair records
    // what was last requested.
    if (panel.Address != bannerAddress_ || panel.Reloads != bannerReloads_) {
        bannerAddress_ = panel.Address;
        bannerReloads_ = panel.Reloads;
        banner_->load(toQString(panel.Address), game_.Online.HttpTimeout);
    }
}

void LoginDialog::unload() {
    unloaded_ = true;
    hide();
    deleteLater();
}

int LoginDialog::boxIndexOf(const QObject* object) const {
    for (int i : {kNameBox, kPasswordBox}) {
        if (object == boxes_[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    const int box = boxIndexOf(watched);
    // Events for objects other than the two boxes, and all events after unload, get the default
    // handling.
    if (box < 0 || unloaded_) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        // Returning the game's answer lets the game swallow a key so it never reaches the edit.
        return keyPressed(box, static_cast<const QKeyEvent&>(*event));
    }
    if (event->type() == QEvent::FocusIn) {
        focusTaken(box);
    }
    return QWidget::eventFilter(watched, event);
}

bool LoginDialog::keyPressed(int box, const QKeyEvent& key) {
    const int code = characterCode(key);
    // Keys without a code, such as arrows, are left to the edit's own handling.
    if (code == 0) {
        return false;
    }
    const bool consumed = 박스_로그인_KeyPress(game_, window_, box, code);
    // The game may have changed texts, colours or focus while handling the key.
    sync();
    return consumed;
}

// The user moved into a box (click, Tab): the game tints it, unless it had put the focus there.
void LoginDialog::focusTaken(int box) {
    if (!window_.박스_로그인[static_cast<std::size_t>(box)].HasFocus) {
        frmNet_Focus(window_, box);
        sync();
    }
}

void LoginDialog::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The game handles the press first. If that call unloaded the window, nothing more is done
    // with it.
    frmNet_MouseDown(game_, window_, toGameButton(event->button()), at.x(), at.y());
    if (unloaded_) {
        return;
    }
    sync();
    // Only a left press outside every clickable area starts a system move, and only when a native
    // window exists.
    if (event->button() == Qt::LeftButton && !inClickableArea(at) && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
    }
}

// The close box of the window manager (or Alt+F4): the game decides; without a sign-in the
// program closes down, and the game then unloads this window.
void LoginDialog::closeEvent(QCloseEvent* event) {
    // Always ignored; closing is left to the game, which unloads the window if it decides to
    // close.
    event->ignore();
    if (!unloaded_) {
        frmNet_Closed(game_, window_);
    }
}

}  // namespace matgo
