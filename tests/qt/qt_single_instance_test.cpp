// One running copy per user: a later copy finds the first through its local socket and brings the
// first copy's window forward. Both copies live in this process, each with its own socket.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "platform/qt/qt_single_instance.h"
#include "qt_test_object.h"

namespace matgo {

namespace {

// What a copy that crashed leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    if (fd < 0 || name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

}  // namespace

class QtSingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void laterCopyFindsTheFirstAndBringsItsMinimisedWindowForward() {
        QTemporaryDir folder;
        const QString name = folder.filePath("instance");
        QtSingleInstance first(name);
        QVERIFY(!first.anotherIsRunning());
        QVERIFY(first.isListening());
        QWidget window;
        first.setWindow(&window);
        window.showMinimized();
        QVERIFY(window.isMinimized());
        QSignalSpy activations(&first, &QtSingleInstance::activationRequested);

        QtSingleInstance second(name);
        QVERIFY(second.anotherIsRunning());
        QVERIFY(!second.isListening());
        QVERIFY(second.activateRunning());

        QTRY_COMPARE_WITH_TIMEOUT(activations.count(), 1, 5000);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void socketLeftByACrashedCopyDoesNotBlockStartUp() {
        QTemporaryDir folder;
        const QString name = folder.filePath("instance");
        QVERIFY(leaveStaleSocket(name));

        QtSingleInstance copy(name);
        QVERIFY(!copy.activateRunning());
        QVERIFY(!copy.anotherIsRunning());
        QVERIFY(copy.isListening());
        QVERIFY(QtSingleInstance(name).anotherIsRunning());
    }

    void defaultNameCarriesTheProgramAndTheUser() {
        QVERIFY(QtSingleInstance::defaultName().startsWith("VelmoraMatgo-"));
        QVERIFY(QtSingleInstance::defaultName().size() > QString("VelmoraMatgo-").size());
    }
};

}  // namespace matgo

MATGO_QT_TEST(qt_single_instance, matgo::QtSingleInstanceTest)
#include "qt_single_instance_test.moc"
