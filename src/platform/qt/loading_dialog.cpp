/*
 * Shows the game's loading window as a fixed-size modal dialog painted with its picture. unload
 * ends the modal run directly, while Escape or the close box go through reject to the game's
 * unload procedure instead of closing the dialog.
 */
#include "platform/qt/loading_dialog.h"

#include <QPainter>

#include "platform/qt/form_text.h"
#include "platform/qt/picture_cache.h"
#include "windows/loading_window.h"

namespace matgo {

LoadingDialog::LoadingDialog(Game& game, LoadingWindow& window, PictureCache& pictures,
                             QWidget* owner)
    : QDialog(owner), game_(game), window_(window), pictures_(pictures) {
    setModal(true);
    setWindowTitle(toQString(window.Caption));
    setFixedSize(window.Width, window.Height);
}

void LoadingDialog::unload() {
    unloaded_ = true;
    done(QDialog::Accepted);
}

// Does not call QDialog::reject, so the dialog stays open until unload runs.
void LoadingDialog::reject() {
    if (!unloaded_) {
        frmLoading_Unload(game_, window_);
    }
}

// A missing picture leaves the window blank.
void LoadingDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage& picture = pictures_.picture(window_.Picture);
    if (!picture.isNull()) {
        painter.drawImage(rect(), picture);
    }
}

}  // namespace matgo
