// An embedded web panel: shows the page at an address, fetched over HTTP without holding the
// game, with a time-out so that a silent server leaves the panel as it is instead of hanging it.
// Links open in the user's browser.
#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>

class QNetworkAccessManager;
class QNetworkReply;

namespace matgo {

class PanelBrowser final : public QTextBrowser {
    Q_OBJECT

  public:
    PanelBrowser(QNetworkAccessManager& network, QWidget* parent);
    ~PanelBrowser() override;

    // Fetches the page; a fetch still running is dropped.
    void load(const QString& address, int timeoutSeconds);

  signals:
    // The page is shown.
    void loaded();
    // No page came (refused, timed out, an error status, not a web address); the panel is empty.
    void failed();

  private:
    void finished(QNetworkReply* reply);
    void drop();

    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace matgo
