/*
 * Fetches a page through the shared network manager and shows its HTML once the reply finishes. At
 * most one reply is tracked, in reply_: load drops any reply still running before it starts a new
 * one. finished ignores any reply that is no longer the tracked one. drop also disconnects and
 * aborts the old reply.
 */
#include "platform/qt/panel_browser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace matgo {

namespace {

constexpr int kMillisecondsPerSecond = 1000;

bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool isPage(QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

}  // namespace

PanelBrowser::PanelBrowser(QNetworkAccessManager& network, QWidget* parent)
    : QTextBrowser(parent), network_(network) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenExternalLinks(true);
}

PanelBrowser::~PanelBrowser() {
    drop();
}

void PanelBrowser::load(const QString& address, int timeoutSeconds) {
    drop();
    const QUrl url(address);
    // Only http and https are fetched. Anything else empties the panel at once, with no network
    // request.
    if (!isWebAddress(url)) {
        clear();
        emit failed();
        return;
    }
    QNetworkRequest request(url);
    // The timeout is given in milliseconds, so 5 seconds becomes 5000.
    request.setTransferTimeout(timeoutSeconds * kMillisecondsPerSecond);
    reply_ = network_.get(request);
    // The raw pointer is captured because reply_ may be cleared or replaced before this reply
    // finishes. finished compares the two to tell a stale reply apart.
    connect(reply_, &QNetworkReply::finished, this,
            [this, reply = reply_.data()] { finished(reply); });
}

void PanelBrowser::finished(QNetworkReply* reply) {
    // Every reply reaching here, current or stale, is freed later, after its signal handling
    // returns.
    reply->deleteLater();
    if (reply != reply_) {
        return;
    }
    reply_ = nullptr;
    if (!isPage(*reply)) {
        clear();
        emit failed();
        return;
    }
    // Relative links and images resolve against the address the reply actually came from.
    document()->setBaseUrl(reply->url());
    setHtml(QString::fromUtf8(reply->readAll()));
    emit loaded();
}

void PanelBrowser::drop() {
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

}  // namespace matgo
