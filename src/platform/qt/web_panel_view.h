// A web panel of a window: a page of the game service shown in a read-only text view. The page
// is fetched off the user-interface thread with the request time-out; a page that fails leaves
// the panel hidden, without a message. The view follows the panel's data: its place, visibility
// and address (fetched again when the game reloads it); it sets `DocumentComplete` once a page
// has arrived.
//
// A panel's place is relative to the picture box it sits in, and that box's place may itself be
// relative to another (the result page inside the result picture): the view is given the boxes,
// outermost first, adds up their places, cuts the panel off at its own box and shows only while
// every one of them is visible.
#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace matgo {

struct PictureControl;
struct WebPanel;

class WebPanelView : public QTextBrowser {
    Q_OBJECT

  public:
    WebPanelView(WebPanel& panel, std::vector<const PictureControl*> boxes,
                 QNetworkAccessManager& network, int timeoutSeconds, QWidget* parent = nullptr);
    ~WebPanelView() override;
    // Takes on the panel's place and visibility, and fetches its address when it changed.
    void follow();

    // The panel's rectangle on the parent widget, and whether all its boxes are visible.
    QRect place() const;
    bool boxesVisible() const;

  signals:
    // A page of this address is shown.
    void pageArrived(const QString& address);

  private:
    void fetch();
    void arrived(QNetworkReply* reply);

    WebPanel& panel_;
    std::vector<const PictureControl*> boxes_;
    QNetworkAccessManager& network_;
    int timeoutSeconds_;
    std::string fetchedAddress_;
    int fetchedReloads_ = -1;
    bool loaded_ = false;
    QPointer<QNetworkReply> pending_;
};

}  // namespace matgo
