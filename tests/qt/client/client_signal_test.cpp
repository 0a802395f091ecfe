// The system asks the client to end: kill (SIGTERM, also what a desktop session that ends sends),
// Ctrl+C in a terminal (SIGINT) and a terminal that closes (SIGHUP). Each leaves as the exit
// button does, without its question: the exit report, the settings stored, the sounds closed, the
// program ended, within a few seconds and once, however many signals arrive.
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>

#include "client_harness.h"
#include "engine/game.h"
#include "qt_test_object.h"
#include "support/scripted_service.h"

namespace matgo::test {

namespace {

constexpr int kEndMs = 5000;
constexpr const char* kExitPath = "home/sub/lgo.asp";

}  // namespace

class ClientSignalTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        GameApp_PrepareApplication();
        home_ = std::make_unique<ClientHome>();
    }

    void cleanupTestCase() { home_.reset(); }

    void signalLeavesAsTheExitButtonDoesOnce_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalLeavesAsTheExitButtonDoesOnce() {
        QFETCH(int, signal);
        ScriptedService service;
        service.replyEncoded("home/sub/chk4.asp", "107|tester1|M|2|T|250000|10|5|1|3|77|T|");
        service.reply(kExitPath, "OK");
        home_->setServer(QString::fromStdString(service.baseUrl()));
        ClientDriver client(home_->instanceName(QStringLiteral("signal-%1").arg(signal)));
        QSignalSpy finished(&client.app(), &GameApp::finished);
        QVERIFY(client.start());
        QVERIFY(client.signIn("tester1", "secret1"));
        QVERIFY(client.game().OnlineMode);
        client.game().CardSpeed = 60 + signal;

        for (const int sent : {signal, signal, SIGTERM, SIGINT, SIGHUP, signal}) {
            QCOMPARE(std::raise(sent), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kEndMs);
        QCOMPARE(client.closeDowns(), 1);
        QCOMPARE(service.payloads(kExitPath), std::vector<std::string>{"OK|001|tester1|F|"});
        QCOMPARE(home_->gameSetting(QStringLiteral("PeSpeed")), QString::number(60 + signal));
        QVERIFY(!client.app().window().isVisible());
        for (int slot = 1; slot <= kSoundSlots; ++slot) {
            QCOMPARE(client.game().Sounds.slot(slot).State, kSoundEmpty);
        }

        // Signals after the end change nothing.
        QCOMPARE(std::raise(signal), 0);
        QTest::qWait(200);
        QCOMPARE(client.closeDowns(), 1);
        QCOMPARE(service.payloads(kExitPath).size(), 1u);
    }

  private:
    std::unique_ptr<ClientHome> home_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_signal, matgo::test::ClientSignalTest)
#include "client_signal_test.moc"
