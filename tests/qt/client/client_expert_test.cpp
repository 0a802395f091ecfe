// The expert level "고수" in the window, against the real game service: an unknown stored level
// reads as the described computer; the options window stores the expert, who plays from the
// next hand on; a whole hand against the expert keeps the window's event loop running while it
// thinks; and a request to end during its search ends the search at once and leaves through
// the close-down. The functions run in this order, on one running client.
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include "client_harness.h"
#include "engine/game.h"
#include "expert/expert_search.h"
#include "platform/qt/options_dialog.h"
#include "qt_test_object.h"
#include "window_expert.h"
#include "windows/options_window.h"

namespace matgo::test {

namespace {

constexpr int kHandMs = 120000;
constexpr int kWindowMs = 10000;
constexpr int kShuffleMs = 30000;
constexpr int kProbeIntervalMs = 5;
// Hands started at most until one does not end on its deal.
constexpr int kHandsTried = 5;
// A window that waited on the search would miss its passes for the search's whole budget; half
// of it tells that apart from a loaded machine's scheduling, which has kept a pass back by 80 ms
// while other builds ran on both processors.
constexpr qint64 kLongestPassMs = ExpertLimits{}.budgetMs / 2;
// The search ends between two rollouts of a fraction of a millisecond each; this leaves room
// for a loaded machine.
constexpr qint64 kSearchEndsWithinMs = 100;

// Looks at the event loop every few milliseconds and keeps the longest time between two looks
// that both found the expert searching; calls onSearch at each look that finds it searching.
class LoopProbe final : public QObject {
  public:
    explicit LoopProbe(GameApp& app) : app_(app) {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(kProbeIntervalMs);
        clock_.start();
    }

    qint64 longestGapMs = 0;
    int looksWhileSearching = 0;
    std::function<void()> onSearch;

  private:
    void look() {
        const qint64 now = clock_.elapsed();
        const bool searching = expertSearching();
        // Both looks inside one search: the time between them is the window's while it thinks,
        // not the game's own step before the question or after the answer.
        if (searching && searchedAtLastLook_) {
            longestGapMs = std::max(longestGapMs, now - lastLook_);
        }
        if (searching) {
            ++looksWhileSearching;
            if (onSearch) {
                onSearch();
            }
        }
        lastLook_ = now;
        searchedAtLastLook_ = searching;
    }

    bool expertSearching() const {
        const auto* expert = dynamic_cast<const WindowExpert*>(app_.handListener());
        return expert != nullptr && expert->searching();
    }

    GameApp& app_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastLook_ = 0;
    bool searchedAtLastLook_ = false;
};

}  // namespace

class ClientExpertTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(StartClientAgainstService(
            {.instance = QStringLiteral("expert"),
             .gameSettings = {{QStringLiteral("Level"), QStringLiteral("고수님")}}},
            home_, service_, client_));
    }

    void cleanupTestCase() {
        client_.reset();
        service_.reset();
        home_.reset();
    }

    void anUnknownStoredLevelIsTheDescribedComputer() {
        QCOMPARE(client_->game().Level, ComputerLevel::Normal);
    }

    void theExpertChosenInTheOptionsPlaysFromTheNextHand() {
        QVERIFY(chooseExpertInTheOptions());
        Game& game = client_->game();
        QCOMPARE(game.Level, ComputerLevel::Expert);
        QCOMPARE(home_->gameSetting(QStringLiteral("Level")), QStringLiteral("expert"));

        service_->passTime(60);
        // A hand over on its deal (a chongtong) is dismissed and another started, so that the
        // next case finds a hand under way.
        QVERIFY(client_->startHandForUser(kShuffleMs));
        QVERIFY(dynamic_cast<WindowExpert*>(client_->app().handListener()) != nullptr);
        QVERIFY(QString::fromStdString(game.window.채팅출력창.text())
                    .contains(QStringLiteral("고수와 대국합니다")));
    }

    void theWindowKeepsItsPaceWhileTheExpertThinks() {
        Game& game = client_->game();
        QCOMPARE(game.GameInfo.HandState, std::string("S"));
        LoopProbe probe(client_->app());
        QVERIFY(client_->playToResult(kHandMs));
        QTRY_COMPARE_WITH_TIMEOUT(service_->balance(), game.Account.Balance, kWindowMs);
        QVERIFY(client_->dismissResult());
        QTRY_COMPARE_WITH_TIMEOUT(game.GameInfo.HandState, std::string("F"), kWindowMs);
        qInfo("looks during the expert's searches: %d, longest pass: %lld ms",
              probe.looksWhileSearching, probe.longestGapMs);
        QVERIFY(probe.looksWhileSearching > 0);
        QVERIFY2(probe.longestGapMs <= kLongestPassMs,
                 qPrintable(QStringLiteral("%1 ms").arg(probe.longestGapMs)));
    }

    void aRequestToEndDuringASearchEndsItAtOnce() {
        QSignalSpy finished(&client_->app(), &GameApp::finished);
        LoopProbe probe(client_->app());
        QElapsedTimer sinceRequest;
        qint64 searchEndedAfterMs = -1;
        probe.onSearch = [&] {
            if (!sinceRequest.isValid()) {
                sinceRequest.start();
                std::raise(SIGTERM);
            }
        };
        QTimer watchSearchEnd;
        connect(&watchSearchEnd, &QTimer::timeout, this, [&] {
            const auto* expert = dynamic_cast<const WindowExpert*>(client_->app().handListener());
            if (sinceRequest.isValid() && searchEndedAfterMs < 0 && !expert->searching()) {
                searchEndedAfterMs = sinceRequest.elapsed();
            }
        });
        watchSearchEnd.start(1);

        // A hand over on its deal (a chongtong) asks the expert nothing: as a user would, its
        // result is dismissed and another hand started, until one has the expert search.
        for (int hand = 0; hand < kHandsTried && finished.count() == 0; ++hand) {
            service_->passTime(60);
            QVERIFY(client_->clickStart());
            client_->startPlaying();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 || resultShown(), kHandMs);
            client_->stopPlaying();
            if (finished.count() == 0) {
                QVERIFY(client_->dismissResult());
                QTRY_VERIFY_WITH_TIMEOUT(!resultShown(), kWindowMs);
            }
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(sinceRequest.isValid());
        qInfo("the search ended %lld ms after the request to end", searchEndedAfterMs);
        QVERIFY(searchEndedAfterMs >= 0 && searchEndedAfterMs <= kSearchEndsWithinMs);
        QCOMPARE(client_->closeDowns(), 1);
        QVERIFY(!client_->app().window().isVisible());
    }

  private:
    bool resultShown() { return client_->game().window.picResult.Visible; }

    // Opens the options window with the board's button, chooses the expert and applies.
    bool chooseExpertInTheOptions() {
        bool chosen = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            OptionsDialog* options = client_->app().windows().options();
            if (options == nullptr || !options->isVisible()) {
                return;
            }
            options->level(kExpertLevel)->click();
            chosen = options->level(kExpertLevel)->isChecked() &&
                     !options->level(kNormalLevel)->isChecked();
            options->menu(chosen ? kApplyOptions : kCancelOptions)->click();
        });
        watcher.start(20);
        const bool clicked = client_->clickOptions();
        return clicked && chosen && client_->app().windows().options() == nullptr;
    }

    std::unique_ptr<ClientHome> home_;
    std::unique_ptr<ServiceWithAccount> service_;
    std::unique_ptr<ClientDriver> client_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_expert, matgo::test::ClientExpertTest)
#include "client_expert_test.moc"
