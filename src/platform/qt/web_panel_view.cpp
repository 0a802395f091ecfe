#include "platform/qt/web_panel_view.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/form_controls.h"

namespace matgo {

WebPanelView::WebPanelView(WebPanel& panel, QNetworkAccessManager& network, int timeoutSeconds,
                           QWidget* parent)
    : QTextBrowser(parent), panel_(panel), network_(network), timeoutSeconds_(timeoutSeconds) {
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
    if (panel_.Address != fetchedAddress_) {
        fetch();
    }
    const QRect place(panel_.Left, panel_.Top, panel_.Width, panel_.Height);
    if (geometry() != place) {
        setGeometry(place);
    }
    setVisible(panel_.Visible && loaded_ && !place.isEmpty());
}

void WebPanelView::fetch() {
    fetchedAddress_ = panel_.Address;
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
    emit pageArrived();
}

}  // namespace matgo
