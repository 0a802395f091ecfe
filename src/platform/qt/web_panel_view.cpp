/*
 * Shows a fetched page in a read-only text view that follows its panel's data. follow starts fetch
 * when the address or reload count differs from the last fetched, then places and shows or hides
 * the view; arrived keeps only the latest successful reply, shows its page and calls follow again
 * so the view appears.
 */
#include "platform/qt/web_panel_view.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

#include "platform/controls.h"
#include "platform/form_controls.h"

namespace matgo {

WebPanelView::WebPanelView(WebPanel& panel, std::vector<const PictureControl*> boxes,
                           QNetworkAccessManager& network, int timeoutSeconds, QWidget* parent)
    : QTextBrowser(parent),
      panel_(panel),
      boxes_(std::move(boxes)),
      network_(network),
      timeoutSeconds_(timeoutSeconds) {
    setReadOnly(true);
    setOpenLinks(false);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

WebPanelView::~WebPanelView() {
    if (pending_) {
        pending_->abort();
    }
}

void WebPanelView::follow() {
    if (panel_.Address != fetchedAddress_ || panel_.Reloads != fetchedReloads_) {
        fetch();
    }
    const QRect where = place();
    if (geometry() != where) {
        setGeometry(where);
    }
    setVisible(panel_.Visible && boxesVisible() && loaded_ && !where.isEmpty());
}

// The panel is larger than its box so that a browser's border and scroll bars fall outside it;
// the box cuts it off there.
QRect WebPanelView::place() const {
    QPoint origin;
    QRect box;
    // Boxes come outermost first, each relative to the one before: a box at 10,20 inside one at
    // 100,50 lies at 110,70, and the panel's own place is added to that last corner.
    for (const PictureControl* enclosing : boxes_) {
        box = QRect(origin + QPoint(enclosing->Left, enclosing->Top),
                    QSize(enclosing->Width, enclosing->Height));
        origin = box.topLeft();
    }
    const QRect panel(origin + QPoint(panel_.Left, panel_.Top), QSize(panel_.Width, panel_.Height));
    return boxes_.empty() ? panel : panel.intersected(box);
}

bool WebPanelView::boxesVisible() const {
    for (const PictureControl* box : boxes_) {
        if (!box->Visible) {
            return false;
        }
    }
    return true;
}

void WebPanelView::fetch() {
    // The address and count are kept before the URL is checked, so an unusable address is not
    // fetched again on every follow; it leaves the view hidden.
    fetchedAddress_ = panel_.Address;
    fetchedReloads_ = panel_.Reloads;
    loaded_ = false;
    panel_.DocumentComplete = false;
    if (pending_) {
        pending_->abort();
    }
    const QUrl url(QString::fromStdString(fetchedAddress_));
    if (!url.isValid() || url.scheme().isEmpty()) {
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutSeconds_ * 1000);
    QNetworkReply* reply = network_.get(request);
    pending_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { arrived(reply); });
}

void WebPanelView::arrived(QNetworkReply* reply) {
    // A reply replaced by a later fetch, or one that failed or was aborted, is dropped;
    // deleteLater runs first so every reply is freed.
    reply->deleteLater();
    const bool current = reply == pending_;
    if (!current || reply->error() != QNetworkReply::NoError) {
        return;
    }
    pending_.clear();
    setHtml(QString::fromUtf8(reply->readAll()));
    loaded_ = true;
    panel_.DocumentComplete = true;
    follow();
    emit pageArrived(QString::fromStdString(fetchedAddress_));
}

}  // namespace matgo
