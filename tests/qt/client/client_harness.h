// Driving the real client as a user would: a private home for its settings, a game service to
// sign in to, and a driver that types into the login window, clicks the board, the cards and the
// panels at their rectangles on the screen, and answers message boxes.
#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_events.h"
#include "game_app.h"

namespace matgo::test {

class RunningService;

// Settings, the runtime folder and the desktop of the client in a temporary folder, for the
// life of the test program. The desktop's opener is a stand-in first on the search path: what
// the client opens (web addresses, folders) is recorded, not shown.
class ClientHome {
  public:
    ClientHome();
    ~ClientHome();
    ClientHome(const ClientHome&) = delete;
    ClientHome& operator=(const ClientHome&) = delete;

    // The game's server address and request time-out, as the user's settings hold them.
    void setServer(const QString& url, int timeoutSeconds = 10);
    void setGameSetting(const QString& key, const QString& value);
    // A value of the game's settings file; empty when it is not there.
    QString gameSetting(const QString& key) const;
    // A value of the start-up settings file.
    QString startupSetting(const QString& key) const;
    // A socket name of its own for each copy of the client a test starts.
    QString instanceName(const QString& name) const;
    // What the client gave the desktop's opener so far.
    QStringList opened() const;

  private:
    QTemporaryDir folder_;
    QByteArray savedPath_;
};

// The game service on a free loopback port with one account.
struct ServiceWithAccount {
    ServiceWithAccount();
    ~ServiceWithAccount();
    QString url() const;
    std::string balance();
    // The service's clock stands still until told: a hand's time passes on it.
    void passTime(int seconds);

    std::unique_ptr<RunningService> service;
    std::string name = "tester";
    std::string password = "pass1234";
};

// Counts the close-downs of the program.
class CloseDownCounter final : public GameEvents {
  public:
    void windowClosing() override { ++count; }
    int count = 0;
};

// One copy of the client, with its message boxes answered: by the test's answer when set, else
// by the box's confirming button (Yes or Ok). Every box's text is kept.
class ClientDriver : public QObject {
    Q_OBJECT

  public:
    using Answer = std::function<QMessageBox::StandardButton(const QMessageBox&)>;

    explicit ClientDriver(const QString& instanceName);
    ~ClientDriver() override;

    GameApp& app() { return app_; }
    Game& game() { return app_.game(); }
    int closeDowns() const { return closeDowns_.count; }
    void setAnswer(Answer answer) { answer_ = std::move(answer); }

    // The start-up: true when this copy opened its windows.
    bool start();
    // Types the name and password into the login window's boxes and clicks its login button.
    bool signIn(const std::string& name, const std::string& password);

    // Presses and releases the left button at a point of the game window.
    void clickBoard(QPoint at);
    // The same once no request to the service holds the window; false when none ends in time.
    bool clickBoardWhenFree(QPoint at);
    // A point of a panel, in the panel's own pixels, on the game window.
    QPoint onPanel(const PictureControl& panel, QPoint at);
    bool clickStart();
    bool clickOptions();
    bool clickItems();
    bool clickExit();

    // The hand asked for by the start button has begun: it runs, or it is over already (a
    // chongtong on the deal ends it before the click is handled to the end; its result shows).
    bool handBegan();
    // The user may play a card now.
    bool userMayPlay();
    // Starts hands until one waits for the user's card, as a user would: a hand over on the deal
    // has its result dismissed and the next one started. False when none does in time.
    bool startHandForUser(int timeoutMs);
    // Plays the user's side from now on: a card from the hand when it is the user's turn, and an
    // answer to every question panel; it stops at the result picture.
    void startPlaying();
    void stopPlaying();
    // Plays the user's side until the hand's result shows; false when it does not in time.
    bool playToResult(int timeoutMs);
    // While set, the user looks at an open question panel without answering it.
    void pauseAtPanels(bool pause) { pauseAtPanels_ = pause; }
    // Presses the result picture's OK button: the hand is over, the start button is back.
    bool dismissResult();

    QStringList boxes;

  private:
    void playStep();
    void act();
    void playCard();

    // Outlives the client, which reports to it.
    CloseDownCounter closeDowns_;
    GameApp app_;
    Answer answer_;
    bool playing_ = false;
    bool pauseAtPanels_ = false;
    int depth_ = 0;
    int attempt_ = 0;
};

// What an end-to-end test sets before its client starts, besides the service's address. Every
// member has an initialiser, so that a test names only what it sets.
struct ClientStartOptions {
    // The copy's name among the clients of the test program.
    QString instance{};
    // Game settings (key, value) stored before the start.
    std::vector<std::pair<QString, QString>> gameSettings{};
    // Signs in with the account's name and password once the windows are up.
    bool signIn = true;
};

// The start of a test against the real game service: the application named, a home of its own,
// a service with one account that the settings point to, and a client started there and signed
// in by typing unless told not to. False when the client opens no window or the sign-in fails.
bool StartClientAgainstService(const ClientStartOptions& options, std::unique_ptr<ClientHome>& home,
                               std::unique_ptr<ServiceWithAccount>& service,
                               std::unique_ptr<ClientDriver>& client);

// A game service address on a loopback port where nothing listens.
QString RefusingServiceUrl();

}  // namespace matgo::test
