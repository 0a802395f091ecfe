// The kept hands in the real client, against the real game service: a hand the user plays by
// clicking is kept when it ends; from the board's "지난 판" button he watches it again on the
// board to the same result, with nothing reported and no money moved; the simulator's replay
// check agrees with the record; a replay pauses, steps and is left at any moment to an empty
// board; a step back shows the board as it was at the question before and holds it there; a
// hand copied as its line opens again, and a damaged line changes nothing. The functions run in
// this order, on one running client.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "client_harness.h"
#include "engine/game.h"
#include "engine/table_access.h"
#include "platform/qt/hand_list_dialog.h"
#include "platform/qt/replay_bar.h"
#include "qt_test_object.h"
#include "records/hand_outcome.h"
#include "records/record_line.h"
#include "replay/record_check.h"

namespace matgo::test {

namespace {

constexpr int kHandMs = 60000;
// A ceiling, not a pace: the service books a result report at once unless the machine is busy.
constexpr int kWindowMs = 30000;
// A hand from the corpus of rare flows that a chongtong ends on the deal.
constexpr const char* kChongtongLine =
    "VMG1-AQDugDKUtmindACjBzANijFaIpUk5p0GwatxJMxVWg7_AcgBkOUJ9pSzlQ0AAQAAAAAAAADXBKRIRy0";

}  // namespace

class ClientRecordsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(StartClientAgainstService({.instance = QStringLiteral("records")}, home_, service_,
                                          client_));
        QVERIFY(client_->game().OnlineMode);
    }

    void cleanupTestCase() {
        client_.reset();
        service_.reset();
        home_.reset();
    }

    void aHandPlayedInTheWindowIsKeptWhenItEnds() {
        Game& game = client_->game();
        QVERIFY(store().latest(10).empty());
        service_->passTime(60);
        // A hand over on the deal is kept too; the user plays the first that waits for him.
        QVERIFY(client_->startHandForUser(kHandMs));
        const std::size_t overOnTheDeal = store().latest(10).size();
        QVERIFY(client_->playToResult(kHandMs));
        QTRY_COMPARE_WITH_TIMEOUT(service_->balance(), game.Account.Balance, kWindowMs);
        QTRY_COMPARE_WITH_TIMEOUT(store().latest(10).size(), overOnTheDeal + 1, kWindowMs);
        QVERIFY(client_->dismissResult());
        QTRY_VERIFY_WITH_TIMEOUT(listButton()->isVisible(), kWindowMs);

        kept_ = store().latest(1).front().record;
        QVERIFY(kept_.outcome.winner != HandWinner::Unfinished);
        QVERIFY(!kept_.decisions.empty());
        QCOMPARE(std::to_string(kept_.userBalance + kept_.outcome.userMoney), game.Account.Balance);
        // The simulator's check plays it headless to the same result.
        HeadlessTable table;
        QCOMPARE(Record_Check(table, kept_), std::string());
    }

    void theKeptHandPlaysAgainOnTheBoardToTheSameResult() {
        Game& game = client_->game();
        const std::string balance = game.Account.Balance;
        HandListDialog* list = openList();
        const int kept = list->table()->rowCount();
        QVERIFY(kept >= 1);
        QVERIFY(list->watchButton()->isEnabled());
        QTest::mouseClick(list->watchButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(replay() != nullptr, kWindowMs);
        QVERIFY(bar()->isVisible());
        QVERIFY(!listButton()->isVisible());

        // The watcher's clicks do not reach the hand while it plays itself.
        client_->clickStart();
        QTRY_VERIFY_WITH_TIMEOUT(game.window.picResult.Visible, kHandMs);
        QCOMPARE(replay()->difference(), std::string());
        QCOMPARE(replay()->played(), kept_.decisions.size());
        QCOMPARE(Outcome_Read(game, kept_.userBalance), kept_.outcome);

        QVERIFY(client_->dismissResult());
        QTRY_VERIFY_WITH_TIMEOUT(replay() == nullptr, kWindowMs);
        QVERIFY(!bar()->isVisible());
        QCOMPARE(game.Account.Balance, balance);
        QCOMPARE(game.Players[kUser].Money, balance);
        QCOMPARE(service_->balance(), balance);
        QCOMPARE(store().latest(1000).size(), static_cast<std::size_t>(kept));
        QTRY_VERIFY_WITH_TIMEOUT(listButton()->isVisible(), kWindowMs);
        // The board takes the user's clicks again: the start button deals a hand.
        service_->passTime(60);
        QVERIFY(client_->startHandForUser(kHandMs));
        QVERIFY(client_->playToResult(kHandMs));
        QTRY_COMPARE_WITH_TIMEOUT(service_->balance(), game.Account.Balance, kWindowMs);
        QVERIFY(client_->dismissResult());
        QTRY_VERIFY_WITH_TIMEOUT(listButton()->isVisible(), kWindowMs);
        kept_ = store().latest(1).front().record;
    }

    // A paused replay waits inside the game's step, so the watcher's presses come from the event
    // loop, as a user's would, and what they did is looked at once the replay is over.
    void aReplayPausesStepsAndIsLeftToAnEmptyBoard() {
        Game& game = client_->game();
        const std::string balance = game.Account.Balance;
        QVERIFY(client_->app().hands().history().watch(kept_));
        QVERIFY(replay() != nullptr);
        std::vector<std::size_t> played;
        bool stepOffered = false;
        const auto look = [&] { played.push_back(replay()->played()); };
        QTimer::singleShot(0, this,
                           [&] { QTest::mouseClick(bar()->pauseButton(), Qt::LeftButton); });
        QTimer::singleShot(1000, this, look);
        QTimer::singleShot(2500, this, [&] {
            look();
            stepOffered = bar()->stepButton()->isEnabled();
            QTest::mouseClick(bar()->stepButton(), Qt::LeftButton);
        });
        QTimer::singleShot(5000, this, look);
        QTimer::singleShot(6000, this, [&] {
            look();
            QTest::mouseClick(bar()->leaveButton(), Qt::LeftButton);
        });
        QTRY_VERIFY_WITH_TIMEOUT(played.size() == 4 && replay() == nullptr, kHandMs);
        QVERIFY(stepOffered);
        QCOMPARE(played[1], played[0]);
        QCOMPARE(played[2], played[1] + 1);
        QCOMPARE(played[3], played[2]);
        requireLeftToAnEmptyBoard(balance);
    }

    // Forward one decision at a time to the hand's result, looking at the board held at each
    // question; then back one at a time to the deal, each time held at a board that is the one
    // seen there, pixel for pixel; forward again to the first; and a step back left at once.
    void aStepBackHoldsTheBoardAsItWasAtTheQuestionBefore() {
        Game& game = client_->game();
        const std::string balance = game.Account.Balance;
        const std::size_t total = kept_.decisions.size();
        QVERIFY(total >= 2);
        std::vector<QImage> seen(total);
        std::vector<std::size_t> backTo;
        QStringList faults;
        enum class Phase { Forward, Back, ForwardAgain, Left } phase = Phase::Forward;
        const auto expectSeen = [&](std::size_t at) {
            if (client_->app().window().grab().toImage() != seen[at]) {
                faults << QStringLiteral("the board at question %1 differs").arg(at);
            }
            if (!replay()->paused()) {
                faults << QStringLiteral("not paused at question %1").arg(at);
            }
        };
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            HandReplay* watched = replay();
            if (phase == Phase::Forward && watched != nullptr && game.window.picResult.Visible) {
                if (!bar()->backButton()->isEnabled()) {
                    faults << QStringLiteral("no step back from the result");
                }
                phase = Phase::Back;
                QTest::mouseClick(bar()->backButton(), Qt::LeftButton);
                return;
            }
            if (watched == nullptr || !watched->held() || watched->runningUp()) {
                return;
            }
            const std::size_t at = watched->played();
            if (bar()->backButton()->isEnabled() != (at > 0)) {
                faults << QStringLiteral("step back offered wrongly at %1").arg(at);
            }
            switch (phase) {
                case Phase::Forward:
                    seen[at] = client_->app().window().grab().toImage();
                    QTest::mouseClick(bar()->stepButton(), Qt::LeftButton);
                    return;
                case Phase::Back:
                    backTo.push_back(at);
                    expectSeen(at);
                    if (at > 0) {
                        QTest::mouseClick(bar()->backButton(), Qt::LeftButton);
                        return;
                    }
                    phase = Phase::ForwardAgain;
                    QTest::mouseClick(bar()->stepButton(), Qt::LeftButton);
                    return;
                case Phase::ForwardAgain:
                    expectSeen(at);
                    phase = Phase::Left;
                    QTest::mouseClick(bar()->backButton(), Qt::LeftButton);
                    QTest::mouseClick(bar()->leaveButton(), Qt::LeftButton);
                    return;
                case Phase::Left:
                    return;
            }
        });
        look.start(100);
        QVERIFY(client_->app().hands().history().watch(kept_));
        replay()->setPaused(true);
        QTRY_VERIFY_WITH_TIMEOUT(phase == Phase::Left && replay() == nullptr, kHandMs);
        look.stop();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        std::vector<std::size_t> expected;
        for (std::size_t at = total; at-- > 0;) {
            expected.push_back(at);
        }
        QCOMPARE(backTo, expected);

        requireLeftToAnEmptyBoard(balance);
    }

    // A hand the program's close cut off plays as far as it went and is held there.
    void aHandCutOffIsHeldWhereItsRecordEnds() {
        Game& game = client_->game();
        HandRecord cutOff = kept_;
        cutOff.decisions.resize(kept_.decisions.size() / 2);
        cutOff.outcome = HandOutcome{};
        bool heldAtEnd = false;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (replay() != nullptr && replay()->atEnd() && replay()->paused()) {
                look.stop();
                heldAtEnd = game.GameInfo.HandState == "S" &&
                            replay()->played() == cutOff.decisions.size() &&
                            !bar()->pauseButton()->isEnabled();
                QTest::mouseClick(bar()->leaveButton(), Qt::LeftButton);
            }
        });
        look.start(200);
        QTimer::singleShot(0, this, [&] { client_->app().hands().history().watch(cutOff); });
        QTRY_VERIFY_WITH_TIMEOUT(!look.isActive() && replay() == nullptr, kHandMs);
        QVERIFY(heldAtEnd);
        QCOMPARE(game.GameInfo.HandState, std::string("F"));
    }

    void aHandTravelsAsItsLineAndADamagedLineChangesNothing() {
        HandListDialog* list = openList();
        QTest::mouseClick(list->copyButton(), Qt::LeftButton);
        const QString line = QGuiApplication::clipboard()->text();
        QVERIFY(line.startsWith(QStringLiteral("VMG1-")));
        QCOMPARE(Record_FromLine(line.toStdString()).record, kept_);

        QString damaged = line;
        damaged[10] = damaged[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        list->lineBox()->setText(damaged);
        QTest::mouseClick(list->openLineButton(), Qt::LeftButton);
        QTest::qWait(200);
        QCOMPARE(list->message()->text().toStdString(),
                 Record_FromLine(damaged.toStdString()).problem);
        QVERIFY(!list->message()->text().isEmpty());
        QVERIFY(replay() == nullptr);
        QCOMPARE(client_->game().GameInfo.HandState, std::string("F"));

        list->lineBox()->setText(line);
        QTest::keyClick(list->lineBox(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(replay() != nullptr, kWindowMs);
        QCOMPARE(replay()->record(), kept_);
        QTest::mouseClick(bar()->leaveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(replay() == nullptr, kWindowMs);
    }

    void aPastedHandOverOnTheDealShowsItsResult() {
        Game& game = client_->game();
        const std::string balance = game.Account.Balance;
        HandListDialog* list = openList();
        list->lineBox()->setText(QString::fromLatin1(kChongtongLine));
        QTest::mouseClick(list->openLineButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(replay() != nullptr, kWindowMs);
        QTRY_VERIFY_WITH_TIMEOUT(game.window.picResult.Visible, kHandMs);
        const HandRecord record = replay()->record();
        QCOMPARE(Outcome_Read(game, record.userBalance), record.outcome);
        QTest::mouseClick(bar()->leaveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(replay() == nullptr, kWindowMs);
        QVERIFY(!game.window.picResult.Visible);
        QCOMPARE(game.Account.Balance, balance);
    }

    // Last: the program ends.
    void closingDuringAHandKeepsItAsUnfinished() {
        service_->passTime(60);
        QVERIFY(client_->startHandForUser(kHandMs));
        client_->startPlaying();
        // The user has played his card; the computer's turn follows.
        QTRY_VERIFY_WITH_TIMEOUT(client_->game().GameInfo.CurrentPlayer == kComputer, kHandMs);
        client_->stopPlaying();
        const std::size_t before = store().latest(1000).size();
        QSignalSpy finished(&client_->app(), &GameApp::finished);
        QVERIFY(client_->clickExit());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWindowMs);

        const std::vector<StoredHand> hands = store().latest(1000);
        QCOMPARE(hands.size(), before + 1);
        const HandRecord& cutOff = hands.front().record;
        QCOMPARE(cutOff.outcome.winner, HandWinner::Unfinished);
        QVERIFY(!cutOff.decisions.empty());
        HeadlessTable table;
        QCOMPARE(Record_Check(table, cutOff), std::string());
    }

  private:
    // A replay left: an empty board between hands, the list's button back, nothing booked in the
    // window or on the service.
    void requireLeftToAnEmptyBoard(const std::string& balance) {
        Game& game = client_->game();
        QCOMPARE(game.GameInfo.HandState, std::string("F"));
        QVERIFY(!game.window.picResult.Visible);
        for (int card = 0; card < kCardTableSize; ++card) {
            QVERIFY2(!CardImage(game, card).Visible, qPrintable(QString::number(card)));
        }
        QCOMPARE(game.Account.Balance, balance);
        QCOMPARE(service_->balance(), balance);
        QTRY_VERIFY_WITH_TIMEOUT(listButton()->isVisible(), kWindowMs);
    }

    HandStore& store() { return client_->app().hands().history().store(); }
    QPushButton* listButton() { return client_->app().hands().listButton(); }
    ReplayBar* bar() { return client_->app().hands().bar(); }
    HandReplay* replay() { return client_->app().hands().history().replay(); }

    HandListDialog* openList() {
        QTest::mouseClick(listButton(), Qt::LeftButton);
        return client_->app().hands().list();
    }

    std::unique_ptr<ClientHome> home_;
    std::unique_ptr<ServiceWithAccount> service_;
    std::unique_ptr<ClientDriver> client_;
    HandRecord kept_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_records, matgo::test::ClientRecordsTest)
#include "client_records_test.moc"
