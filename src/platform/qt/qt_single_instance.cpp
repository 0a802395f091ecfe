/*
 * Keeps one running copy of the game per user through a named local socket. anotherIsRunning
 * probes the name, and when nothing answers within the wait, this object takes the name and
 * listens. A later copy calls activateRunning, which sends one "activate" line. The listening copy
 * reads every line of every connection, raises its windows on that line and emits
 * activationRequested.
 */
#include "platform/qt/qt_single_instance.h"

#include <QApplication>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace matgo {

namespace {

// This is the wait for both connecting and writing.
constexpr int kAnswerMilliseconds = 2000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString userName() {
#ifdef Q_OS_UNIX
    // The numeric user id gives each Unix user a different default name.
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

}  // namespace

QtSingleInstance::QtSingleInstance(QString name) : name_(std::move(name)) {
    // UserAccessOption restricts the socket to the user who created it.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleInstance::takeConnection);
}

QString QtSingleInstance::defaultName() {
    return QStringLiteral("VelmoraMatgo-") + userName();
}

bool QtSingleInstance::anotherIsRunning() {
    // A server that is already listening means this object is the first copy, so no probe is
    // needed.
    if (server_.isListening()) {
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(kAnswerMilliseconds)) {
        probe.disconnectFromServer();
        return true;
    }
    listen();
    return false;
}

void QtSingleInstance::listen() {
    if (server_.listen(name_)) {
        return;
    }
    // Nobody answered on the name, so what holds it is the socket of a copy that did not end
    // cleanly.
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        // Removing the stale socket file lets the second listen take the name; if that also fails,
        // this copy runs without listening.
        QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
}

bool QtSingleInstance::activateRunning() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kAnswerMilliseconds)) {
        return false;
    }
    socket.write(kActivate);
    // True only when the line was written within the wait; no reply is expected.
    const bool sent = socket.waitForBytesWritten(kAnswerMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

void QtSingleInstance::takeConnection() {
    // The loop takes every queued connection, since one newConnection signal can stand for
    // several.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(*socket); });
        // Reading at once catches lines that arrived before readyRead was connected.
        readRequests(*socket);
    }
}

void QtSingleInstance::readRequests(QLocalSocket& socket) {
    while (socket.canReadLine()) {
        // Only an exact "activate\n" line acts; any other line is read and dropped.
        if (socket.readLine() == kActivate) {
            bringWindowForward();
        }
    }
}

void QtSingleInstance::bringWindowForward() {
    if (window_ != nullptr) {
        // Without a window manager nothing keeps an owned window above its owner: the owner
        // comes up first, then what the player must act on goes over it.
        QWidget* front = QApplication::activeModalWidget();
        // An open modal window wins, and the pending window is asked for only when there is none.
        if (front == nullptr && pending_) {
            front = pending_();
        }
        // The main window is raised first and the front window after it, so the front window ends
        // on top.
        for (QWidget* window : {window_.data(), front}) {
            if (window != nullptr) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                window->raise();
            }
        }
        (front != nullptr ? front : window_.data())->activateWindow();
    }
    // This is emitted even when no window has been set.
    emit activationRequested();
}

}  // namespace matgo
