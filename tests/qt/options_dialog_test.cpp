// The options window on the screen: modal over the game window, the turn countdown stands still
// while it is open, its controls show the game's values and hand the user's changes back, apply
// keeps them and cancel (also the close box) drops them.
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "platform/qt/options_dialog.h"
#include "qt_test_object.h"
#include "shell/settings_scope.h"
#include "window_fixture.h"
#include "windows/options_window.h"

namespace matgo {

using test::WindowFixture;

namespace {

// Milliseconds after which a window left open is rejected, so Options_Open returns even if the
// test's clicks go wrong.
constexpr int kSafetyMs = 10000;

// Values read inside the modal run and checked after it, since a failing QVERIFY in the lambda
// would only leave the lambda. Most defaults are ones the checks reject, so a drive that never
// runs fails.
struct Seen {
    bool opened = false;
    bool countdownRan = true;
    bool soundOnShown = false;
    int sliderShown = -1;
    int characterAfterNext = -1;
    int characterAfterPrevious = -1;
};

// Runs `drive` on the open window once its modal run has started; a window the test fails to
// close is cancelled after a while, so the run always ends.
void whenOpen(WindowFixture& fixture, std::function<void(OptionsDialog&)> drive) {
    // A zero timer fires only once the event loop runs, which is inside the modal run that the
    // caller's Options_Open starts. The fixture is captured by reference because that call blocks
    // until the window closes.
    QTimer::singleShot(0, [&fixture, drive = std::move(drive)] {
        OptionsDialog* dialog = fixture.host.options();
        // With no window open, drive is skipped and the checks on Seen fail instead.
        if (dialog == nullptr) {
            return;
        }
        // Parented to the dialog, the safety timer goes with it and cannot reject a later window.
        QTimer::singleShot(kSafetyMs, dialog, [dialog] { dialog->reject(); });
        drive(*dialog);
    });
}

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void applyKeepsWhatTheUserChose() {
        WindowFixture fixture("http://127.0.0.1:1/");
        Game& game = fixture.game;
        game.Account.Sex = "M";
        game.Account.SelectedCharacter = 4;
        game.SoundFlag = "T";
        game.CardSpeed = 40;
        TimerControl& countdown = game.window.겜차례타이머;
        // A ten-minute interval keeps the countdown from ticking during the test; only its enabled
        // state is checked.
        countdown.setInterval(600000);
        countdown.setEnabled(true);

        Seen seen;
        whenOpen(fixture, [&](OptionsDialog& dialog) {
            OptionsWindow& window = *game.OptionsForm;
            seen.opened = dialog.isVisible() && dialog.isModal();
            seen.countdownRan = countdown.Enabled();
            seen.soundOnShown = dialog.sound(kSoundOn)->isChecked();
            seen.sliderShown = dialog.speed()->value();
            QTest::mouseClick(dialog.sound(kSoundOff), Qt::LeftButton);
            // Together the two keys take the speed from 40 to the 46 checked below.
            QTest::keyClick(dialog.speed(), Qt::Key_Right);
            QTest::keyClick(dialog.speed(), Qt::Key_PageUp);
            dialog.arrow(kNextCharacter)->click();  // 4 -> 0
            seen.characterAfterNext = window.CharacterChoice;
            dialog.arrow(kPreviousCharacter)->click();  // 0 -> 4
            // A second step back gives 3, which apply stores as the selected character.
            dialog.arrow(kPreviousCharacter)->click();
            seen.characterAfterPrevious = window.CharacterChoice;
            dialog.menu(kApplyOptions)->click();
        });
        // Blocks until the window closes; the drive runs within this call.
        Options_Open(game);

        QVERIFY(seen.opened);
        QVERIFY(!seen.countdownRan);
        QVERIFY(seen.soundOnShown);
        QCOMPARE(seen.sliderShown, 40);
        QCOMPARE(seen.characterAfterNext, 0);
        QCOMPARE(seen.characterAfterPrevious, 3);
        QVERIFY(fixture.host.options() == nullptr);
        QVERIFY(countdown.Enabled());
        QCOMPARE(game.SoundFlag, "F");
        // Apply also writes the sound flag to the settings store under "Snd".
        QCOMPARE(fixture.settings.stored(kSettingsApplication, kSettingsSection, "Snd"),
                 std::optional<std::string>("F"));
        QCOMPARE(game.CardSpeed, 46);
        QCOMPARE(game.Account.SelectedCharacter, 3);
    }

    void theCloseBoxCancels() {
        WindowFixture fixture("http://127.0.0.1:1/");
        Game& game = fixture.game;
        game.Account.Sex = "F";
        game.Account.SelectedCharacter = 2;
        game.SoundFlag = "F";
        game.CardSpeed = 120;
        TimerControl& countdown = game.window.겜차례타이머;
        countdown.setInterval(600000);
        countdown.setEnabled(true);

        Seen seen;
        whenOpen(fixture, [&](OptionsDialog& dialog) {
            seen.countdownRan = countdown.Enabled();
            seen.soundOnShown = dialog.sound(kSoundOn)->isChecked();
            // The game sets the slider: the widget follows.
            game.OptionsForm->슬라_패속도.Value = 7;
            // sync pulls the game's values into the widgets, here 7 into the slider.
            dialog.sync();
            seen.sliderShown = dialog.speed()->value();
            // Sound was off ("F"), so this click, the Home key and the arrow all change something
            // that closing must drop.
            QTest::mouseClick(dialog.sound(kSoundOn), Qt::LeftButton);
            QTest::keyClick(dialog.speed(), Qt::Key_Home);
            dialog.arrow(kNextCharacter)->click();
            dialog.close();
        });
        Options_Open(game);

        QVERIFY(!seen.countdownRan);
        QVERIFY(!seen.soundOnShown);
        QCOMPARE(seen.sliderShown, 7);
        QVERIFY(fixture.host.options() == nullptr);
        QVERIFY(countdown.Enabled());
        QCOMPARE(game.SoundFlag, "F");
        // The slider's 7 is not taken as the card speed either, since nothing is applied.
        QCOMPARE(game.CardSpeed, 120);
        QCOMPARE(game.Account.SelectedCharacter, 2);
    }
};

}  // namespace matgo

// Registers the test class as an entry of the Qt tests' program.
MATGO_QT_TEST(options_dialog, matgo::OptionsDialogTest)
#include "options_dialog_test.moc"
