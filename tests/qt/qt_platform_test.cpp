// The bundle of Qt backends, the files and the clock of the machine.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/headless/recording_canvas.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_object.h"

namespace matgo {

class QtPlatformTest : public QObject {
    Q_OBJECT

  private slots:
    // services() hands out references; each must be the bundle's own member (or the canvas factory
    // it was given), compared by address after casting to the interface type.
    void bundleHandsOutItsBackends() {
        RecordingCanvasFactory canvases;
        QtPlatform platform(canvases);
        const Platform services = platform.services();
        QCOMPARE(&services.loop, static_cast<EventLoop*>(&platform.loop));
        QCOMPARE(&services.http, static_cast<HttpClient*>(&platform.http));
        QCOMPARE(&services.canvases, static_cast<CanvasFactory*>(&canvases));
        QCOMPARE(&services.audio, static_cast<AudioOut*>(&platform.audio));
        QCOMPARE(&services.screen, static_cast<ScreenGrab*>(&platform.screen));
        // Clock and loop must read nearly the same monotonic time, within 1 s.
        QVERIFY(std::abs(platform.clock.monotonicSeconds() - platform.loop.now()) < 1.0);
    }

    void filesCreateOneFolderLevelAndKnowTheProgramFolder() {
        QTemporaryDir folder;
        QtFiles files;
        const std::string root = folder.path().toStdString();
        QVERIFY(files.exists(root));
        QVERIFY(!files.exists(root + "/캡쳐"));
        QVERIFY(!files.exists(""));
        // createFolder makes one level only: a missing parent folder makes it fail.
        QVERIFY(!files.createFolder(root + "/없는/캡쳐"));  // its parent does not exist
        QVERIFY(files.createFolder(root + "/캡쳐"));
        // A folder that already exists counts as success, but a plain file at the path does not.
        QVERIFY(files.createFolder(root + "/캡쳐"));  // already there
        QVERIFY(files.exists(root + "/캡쳐"));
        QVERIFY(QFile(folder.filePath("file")).open(QIODevice::WriteOnly));
        QVERIFY(!files.createFolder(root + "/file"));

        // programFolder is the application's folder with a trailing slash.
        QCOMPARE(files.programFolder(), QCoreApplication::applicationDirPath().toStdString() + "/");
        const std::string desktop = files.specialFolder(SpecialFolder::Desktop);
        QVERIFY(!desktop.empty());
        QVERIFY(files.exists(desktop));
    }

    void clockGivesLocalTimeAndSeedsThatDiffer() {
        QtEventLoop loop;
        QtClock clock(loop);
        const TimeOfDay now = clock.localTime();
        QCOMPARE(now.year, QDate::currentDate().year());
        QVERIFY(now.month >= 1 && now.month <= 12 && now.hour >= 0 && now.hour < 24);
        // Two seeds asked for in a row must differ.
        QVERIFY(clock.randomSeed() != clock.randomSeed());
        const double before = clock.monotonicSeconds();
        // Letting 10 ms pass on the loop must move the monotonic clock forward.
        loop.wait(0.01);
        QVERIFY(clock.monotonicSeconds() > before);
    }
};

}  // namespace matgo

MATGO_QT_TEST(qt_platform, matgo::QtPlatformTest)
#include "qt_platform_test.moc"
