// The HTTP client of the window against a small server on a free loopback port: replies, cookies
// and time-outs, and the game held while a request is in flight.
#include <httplib.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_http_client.h"
#include "platform/timer_control.h"
#include "qt_test_object.h"

namespace matgo {

namespace {

// Longest time a server handler waits for its test to let it answer, so a handler cannot block the
// server thread without end.
constexpr auto kLongestWait = std::chrono::seconds(10);

// Runs a server on its own thread until it is destroyed.
class LoopbackServer {
  public:
    // Takes a server built by the caller (the https test passes an SSL one) or makes a plain one
    // when given null.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = nullptr)
        : server_(server ? std::move(server) : std::make_unique<httplib::Server>()) {}
    // Stopping first makes listen_after_bind return on the server thread; joining before stopping
    // would wait for ever. The joinable check covers a server that was never started.
    ~LoopbackServer() {
        server_->stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    httplib::Server& routes() { return *server_; }

    // Starts listening; the address of the server ("http://127.0.0.1:port").
    QString start(const char* scheme = "http") {
        // The free loopback port is chosen here, before the thread starts, so the address returned
        // is already right. Listening begins later on the new thread, which is why each test polls
        // isRunning after start.
        port_ = server_->bind_to_any_port("127.0.0.1");
        // The thread uses this object, so the destructor's join must run before the members go
        // away.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port_);
    }
    bool isRunning() const { return server_->is_running(); }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// Counts the mouse presses, key presses and paints that actually reach the widget, so a test can
// tell which events got through while the client waited.
class InputCounter : public QWidget {
  public:
    int presses = 0, keys = 0, paints = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Sends a form post with body "sdata=" and a 5 s time-out unless told otherwise; an empty optional
// means no reply came.
std::optional<HttpReply> post(QtHttpClient& client, const QString& address,
                              const std::string& body = "sdata=", int timeoutSeconds = 5) {
    return client.post(address.toStdString(), body, "application/x-www-form-urlencoded",
                       timeoutSeconds);
}

}  // namespace

class QtHttpClientTest : public QObject {
    Q_OBJECT

  private slots:
    // /report echoes the Cookie header it received, so its body shows which cookie the client sent
    // back. Only name=value is returned; Path and HttpOnly stay with the client, hence
    // "cookie=session=abc123".
    void repliesCarryStatusAndBodyAndCookiesGoBackToTheirServer() {
        LoopbackServer server;
        server.routes().Post(
            "/login", [](const httplib::Request& request, httplib::Response& response) {
                response.set_header("Set-Cookie", "session=abc123; Path=/; HttpOnly");
                response.set_content("SOK|" + request.body, "text/plain");
            });
        server.routes().Post(
            "/report", [](const httplib::Request& request, httplib::Response& response) {
                response.set_content("cookie=" + request.get_header_value("Cookie"), "text/plain");
            });
        const QString base = server.start();
        // Polls for up to 5000 ms because the listening thread may not have started yet.
        QTRY_VERIFY_WITH_TIMEOUT(server.isRunning(), 5000);

        QtEventLoop loop;
        QtHttpClient client(loop);
        // The body, with UTF-8 text and '|', must come back unchanged after "SOK|".
        const std::optional<HttpReply> login = post(client, base + "/login", "sdata=이름|");
        QVERIFY(login.has_value());
        QCOMPARE(login->status, 200);
        QCOMPARE(login->body, std::string("SOK|sdata=이름|"));
        const std::optional<HttpReply> report = post(client, base + "/report");
        QVERIFY(report.has_value());
        QCOMPARE(report->body, std::string("cookie=session=abc123"));
    }

    void silentServerGivesNoReplyAfterTheTimeOut() {
        LoopbackServer server;
        std::promise<void> released;
        std::shared_future<void> release = released.get_future().share();
        server.routes().Post("/hang",
                             [release](const httplib::Request&, httplib::Response& response) {
                                 release.wait_for(kLongestWait);
                                 response.set_content("late", "text/plain");
                             });
        const QString base = server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.isRunning(), 5000);

        QtEventLoop loop;
        QtHttpClient client(loop);
        const double start = loop.now();
        // With a 1 s time-out and a handler that does not answer, the post must give up and return
        // no reply.
        QVERIFY(!post(client, base + "/hang", "sdata=", 1).has_value());
        const double waited = loop.now() - start;
        // Released only after the client gave up, so the handler returns and the server's stop and
        // join do not wait out kLongestWait.
        released.set_value();
        qInfo("a request to a silent server gave up after %.2f s (time-out 1 s)", waited);
        // 0.9 rather than 1.0 leaves some slack between the client's timer and loop.now().
        QVERIFY(waited >= 0.9);
        // A port nothing listens on and a string that is not an address also end as no reply.
        QVERIFY(!post(client, "http://127.0.0.1:1/nobody").has_value());
        QVERIFY(!post(client, "not an address").has_value());
    }

    void gameIsHeldWhileTheRequestIsInFlightButTheWindowPaints() {
        LoopbackServer server;
        std::promise<void> replied;
        std::shared_future<void> reply = replied.get_future().share();
        server.routes().Post("/slow",
                             [reply](const httplib::Request&, httplib::Response& response) {
                                 reply.wait_for(kLongestWait);
                                 response.set_content("OK", "text/plain");
                             });
        const QString base = server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.isRunning(), 5000);

        QtEventLoop loop;
        QtHttpClient client(loop);
        TimerControl turn(loop, "turn");
        int ticks = 0;
        bool posted = false;
        turn.onTick = [&] { ++ticks; };
        InputCounter window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int paintsInFlight = 0;

        // While the request is in flight: the user clicks and types, the window is asked to
        // repaint, and the turn timer falls due several times; then the server answers.
        QTimer::singleShot(150, &window, [&] {
            QTest::mouseClick(&window, Qt::LeftButton);
            QTest::keyClick(&window, Qt::Key_Space);
            paintsInFlight = window.paints;
            window.update();
        });
        // At 300 ms paintsInFlight becomes the number of paints made during the request, and the
        // server is let answer. By then the 20 ms turn timer has fallen due about 15 times.
        QTimer::singleShot(300, &window, [&] {
            paintsInFlight = window.paints - paintsInFlight;
            replied.set_value();
        });
        turn.setInterval(20);
        turn.setEnabled(true);
        loop.post([&] { posted = true; });

        // Blocks until the reply. The single-shot Qt timers still fire during it, but input, the
        // turn timer and the posted task are held back.
        const std::optional<HttpReply> answer = post(client, base + "/slow");
        QVERIFY(answer.has_value());
        QCOMPARE(answer->body, std::string("OK"));
        QCOMPARE(window.presses, 0);
        QCOMPARE(window.keys, 0);
        QCOMPARE(ticks, 0);
        QVERIFY(!posted);
        QVERIFY2(paintsInFlight > 0, "the window paints during the request");

        // One pass of the game loop afterwards: the overdue turn timer ticks once, not once per
        // missed interval, and the posted task runs.
        loop.processEvents();
        QCOMPARE(ticks, 1);  // the missed ticks fire once
        QVERIFY(posted);
        // The click made during the request was dropped, not delayed: a fresh click brings the
        // count to 1, not 2.
        QTest::mouseClick(&window, Qt::LeftButton);
        QCOMPARE(window.presses, 1);
    }

    void httpsRefusesACertificateNoAuthorityVouchesFor() {
        QTemporaryDir folder;
        const QString key = folder.filePath("key.pem"), certificate = folder.filePath("cert.pem");
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                       "-out", certificate});
        // Needs openssl on the search path; generating the key may be slow, hence 30 s.
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);

        LoopbackServer server(std::make_unique<httplib::SSLServer>(
            certificate.toLocal8Bit().constData(), key.toLocal8Bit().constData()));
        server.routes().Post("/login", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("SOK", "text/plain");
        });
        const QString base = server.start("https");
        QTRY_VERIFY_WITH_TIMEOUT(server.isRunning(), 5000);

        // With verification turned off the request succeeds, showing that the refusal below comes
        // from the certificate check and not from a dead server.
        httplib::Client unchecked(base.toStdString());
        unchecked.enable_server_certificate_verification(false);
        QVERIFY2(unchecked.Post("/login", "", "text/plain"), "the server itself answers");

        QtEventLoop loop;
        QtHttpClient client(loop);
        QVERIFY(!post(client, base + "/login").has_value());
    }
};

}  // namespace matgo

MATGO_QT_TEST(qt_http_client, matgo::QtHttpClientTest)
#include "qt_http_client_test.moc"
