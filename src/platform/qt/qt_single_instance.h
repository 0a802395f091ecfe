// One running copy of the game per user, through a local socket named after the program and the
// user. The first copy listens on it; a later copy finds it there, sends "activate" and ends, and
// the first copy brings its main window to the front, restored if it was minimised, and over it
// the window the player must act on: an open question (any modal window), else the pending window
// the client names (the login window), else the main window itself takes the focus. A socket
// left behind by a copy that crashed answers nobody: it is removed and this copy listens instead.
#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/single_instance.h"

namespace matgo {

class QtSingleInstance final : public QObject, public SingleInstance {
    Q_OBJECT

  public:
    // The socket's name; on Unix an absolute path names the socket file itself.
    explicit QtSingleInstance(QString name = defaultName());

    // "VelmoraMatgo-" and the user's name.
    static QString defaultName();

    // True when another copy answers; otherwise this copy starts listening, so that the copies
    // started after it find it.
    bool anotherIsRunning() override;
    bool activateRunning() override;

    // The window to bring forward when a later copy asks.
    void setWindow(QWidget* window) { window_ = window; }
    // A window over the main one that waits for the player, when there is one (null otherwise).
    void setPendingWindow(std::function<QWidget*()> pending) { pending_ = std::move(pending); }
    bool isListening() const { return server_.isListening(); }

  signals:
    // A later copy asked this one to come forward (after the window was brought forward).
    void activationRequested();

  private:
    void listen();
    void takeConnection();
    void readRequests(QLocalSocket& socket);
    void bringWindowForward();

    QString name_;
    QLocalServer server_;
    QPointer<QWidget> window_;
    std::function<QWidget*()> pending_;
};

}  // namespace matgo
