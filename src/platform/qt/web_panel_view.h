// A web panel of a window: a page of the game service shown in a read-only text view. The page
// is fetched off the user-interface thread with the request time-out; a page that fails leaves
// the panel hidden, without a message. The view follows the panel's data: its place, visibility
// and address; it sets `DocumentComplete` once a page has arrived.
#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace matgo {

struct WebPanel;

class WebPanelView : public QTextBrowser {
    Q_OBJECT

  public:
    WebPanelView(WebPanel& panel, QNetworkAccessManager& network, int timeoutSeconds,
                 QWidget* parent = nullptr);
    ~WebPanelView() override;
    // Takes on the panel's place and visibility, and fetches its address when it changed.
    void follow();

  signals:
    void pageArrived();

  private:
    void fetch();
    void arrived(QNetworkReply* reply);

    WebPanel& panel_;
    QNetworkAccessManager& network_;
    int timeoutSeconds_;
    std::string fetchedAddress_;
    bool loaded_ = false;
    QPointer<QNetworkReply> pending_;
};

}  // namespace matgo
