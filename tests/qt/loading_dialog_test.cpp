// The loading window on the screen: modal with its caption and picture, closed by the game's
// timer two seconds after it came up.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "platform/qt/loading_dialog.h"
#include "qt_test_object.h"
#include "window_fixture.h"
#include "windows/loading_window.h"

namespace matgo {

using test::WindowFixture;

class LoadingDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void closesItselfOnTheGamesTimer() {
        WindowFixture fixture("http://127.0.0.1:1/");
        LoadingWindow window(fixture.loop);
        frmLoading_Load(fixture.game, window);
        bool shownModal = false;
        QString caption;
        QSize size;
        QTimer::singleShot(0, [&] {
            LoadingDialog* dialog = fixture.host.loading();
            if (dialog == nullptr) {
                return;
            }
            shownModal = dialog->isVisible() && dialog->isModal();
            caption = dialog->windowTitle();
            size = dialog->size();
            // Bounds the run should the game's timer never unload the window.
            QTimer::singleShot(10000, dialog, [dialog] { dialog->reject(); });
        });
        QElapsedTimer clock;
        clock.start();
        fixture.host.showLoading(window);

        QVERIFY(shownModal);
        QCOMPARE(caption, QStringLiteral("벨모라맞고 로딩중..."));
        QCOMPARE(size, QSize(1000, 600));
        QVERIFY(!window.Loaded);
        QVERIFY(clock.elapsed() >= 1900);
        QVERIFY(fixture.host.loading() == nullptr);
    }
};

}  // namespace matgo

MATGO_QT_TEST(loading_dialog, matgo::LoadingDialogTest)
#include "loading_dialog_test.moc"
