// The game's audio output on a real sound server: a PulseAudio null sink started by the test
// plays a shipped WAV through QAudioSink, and the end of playback comes back on the
// user-interface thread. Without any sound server (checked in a child process, since Qt connects
// to the server once per process) playing fails quietly and the game goes on.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "engine/game.h"
#include "media/play_sound.h"
#include "media/sound_manager.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_audio_out.h"
#include "qt_test_object.h"

namespace {

using namespace matgo;

constexpr const char* kChildFlag = "MATGO_AUDIO_TEST_CHILD";

// Posted tasks run on the Qt event loop of the test; the test needs no timer controls.
class QtTaskLoop final : public EventLoop {
  public:
    QtTaskLoop() { clock_.start(); }
    double now() const override { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }
    void processEvents() override { QCoreApplication::processEvents(); }
    void wait(double seconds) override {
        QEventLoop inner;
        QTimer::singleShot(static_cast<int>(seconds * 1000), &inner, &QEventLoop::quit);
        inner.exec();
    }
    void post(std::function<void()> task) override {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
    }
    void attachTimer(TimerControl&) override {}
    void detachTimer(TimerControl&) override {}
    void timerChanged(TimerControl&) override {}

  private:
    QElapsedTimer clock_;
};

struct Ends final : SoundManagerNotifier {
    void SoundPlayStart(int slot) override { lines.push_back("start " + std::to_string(slot)); }
    void SoundPlayEnd(int slot) override {
        lines.push_back("end " + std::to_string(slot));
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    std::vector<std::string> lines;
    bool onUiThread = false;
};

std::string resourcesFolder() {
    return qEnvironmentVariable("MATGO_SOURCE_DIR").toStdString() + "/resources/";
}

// A shipped sound, copied into the in-memory files under its own path.
std::string shippedSound(HeadlessPlatform& hp, const char* name) {
    const std::string path = resourcesFolder() + "sounds/" + name + ".wav";
    Bytes bytes;
    if (const auto disk = ByteReader_OpenFile(path)) {
        bytes.resize(static_cast<std::size_t>(disk->size()));
        bytes.resize(disk->read(bytes));
    }
    hp.files.addFile(path, std::move(bytes));
    return path;
}

class AudioOutTest : public QObject {
    Q_OBJECT

  private slots:
    void playsThroughANullSinkAndReportsTheEnd();
    void withoutASoundServerPlayReturnsFalse();
    void cleanupTestCase();

  private:
    bool startServer();

    QTemporaryDir scratch_;
    QProcess server_;
};

bool AudioOutTest::startServer() {
    const QString home = scratch_.path();
    const QString runtime = home + "/run";
    QDir().mkpath(runtime + "/pulse");
    const QString socket = runtime + "/pulse/native";
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // The daemon warns when it runs as root but serves all the same; the socket takes anonymous
    // clients, so no cookie has to be shared.
    server_.setProgram(QStandardPaths::findExecutable("pulseaudio"));
    server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                          "module-null-sink sink_name=nullsink", "-L",
                          "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start();
    if (!server_.waitForStarted(10000)) {
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(socket) && waited.elapsed() < 10000 &&
           server_.state() == QProcess::Running) {
        QTest::qWait(50);
    }
    return QFileInfo::exists(socket);
}

void AudioOutTest::playsThroughANullSinkAndReportsTheEnd() {
    if (qEnvironmentVariableIsSet(kChildFlag)) {
        QSKIP("the child runs only the test without a sound server");
    }
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) {
        QSKIP("pulseaudio is not installed");
    }
    QVERIFY(scratch_.isValid());
    QVERIFY2(startServer(), "the PulseAudio null sink did not start");
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::defaultAudioOutput().isNull(), 10000);

    QtTaskLoop loop;
    bool silent = false;
    QtAudioOut audio(loop, [&] { return silent; });
    HeadlessPlatform hp;
    const std::string caption = "VelmoraMatgo";
    SoundManager sounds({audio, hp.files, hp.dialogs}, caption);
    Ends ends;
    sounds.setNotifier(&ends);

    QElapsedTimer played;
    played.start();
    QVERIFY(sounds.Sound_Load(1, shippedSound(hp, "WINNER"), kSoundPlayWhenLoaded));
    QCOMPARE(sounds.slot(1).State, kSoundPlaying);
    const double seconds = AudioFormat_Seconds(sounds.slot(1).Format, sounds.slot(1).Data.size());
    QTRY_VERIFY_WITH_TIMEOUT(ends.lines.size() == 2, 15000);
    QCOMPARE(ends.lines.back(), std::string("end 1"));
    QVERIFY(ends.onUiThread);
    QCOMPARE(sounds.slot(1).State, kSoundLoaded);
    // The end is the end of what was heard, not of handing the samples over.
    QVERIFY2(played.elapsed() >= static_cast<qint64>(seconds * 1000 * 0.8),
             qPrintable(QString::number(played.elapsed())));

    // A reset ends a playing sound at once; its end still comes back.
    QVERIFY(sounds.Sound_Load(2, shippedSound(hp, "LOSE"), kSoundPlayWhenLoaded));
    sounds.Sound_Stop(2);
    QTRY_VERIFY_WITH_TIMEOUT(ends.lines.back() == "end 2", 5000);

    // While the game runs ahead on virtual time nothing is heard: a sound is over at once.
    silent = true;
    QVERIFY(sounds.Sound_Load(1, shippedSound(hp, "WINNER"), kSoundPlayWhenLoaded));
    QCOMPARE(ends.lines.back(), std::string("start 1"));
    QCoreApplication::processEvents();
    QCOMPARE(ends.lines.back(), std::string("end 1"));
    QVERIFY(hp.dialogs.shown().empty());
    sounds.Sound_Close();
}

// Run in a child process with no server to be found and none to be spawned.
void AudioOutTest::withoutASoundServerPlayReturnsFalse() {
    if (!qEnvironmentVariableIsSet(kChildFlag)) {
        QVERIFY(scratch_.isValid());
        const QString config = scratch_.path() + "/client.conf";
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("autospawn = no\n");
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildFlag, "1");
        environment.insert("PULSE_SERVER", "unix:" + scratch_.path() + "/no-server");
        environment.insert("PULSE_CLIENTCONFIG", config);
        environment.insert("XDG_RUNTIME_DIR", scratch_.path() + "/child-run");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The program runs the Qt tests' objects: this one is "audio_out".
        child.start(QCoreApplication::applicationFilePath(),
                    {"audio_out", "withoutASoundServerPlayReturnsFalse"});
        QVERIFY(child.waitForStarted(10000));
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished(5000);
            QFAIL("the child without a sound server did not finish");
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }

    QtTaskLoop loop;
    QtAudioOut audio(loop);
    HeadlessPlatform hp;
    Platform services = hp.services();
    Platform withQtAudio{services.loop,  services.clock,    services.dialogs, services.settings,
                         services.files, services.canvases, services.shell,   services.http,
                         audio,          services.screen};
    Game game(withQtAudio);
    game.Program.RunPath = resourcesFolder();
    shippedSound(hp, "TUCK");
    Ends ends;
    game.Sounds.setNotifier(&ends);

    소리_재생하기(game, "TUCK");
    // The file is read and the slot loaded, but nothing plays and nothing is shown.
    QCOMPARE(game.window.SoundSlot, 1);
    QCOMPARE(game.Sounds.slot(1).State, kSoundLoaded);
    QCOMPARE(game.Sounds.slot(1).Device, AudioDevice{0});
    QVERIFY(!game.Sounds.Sound_Play(1));
    QVERIFY(ends.lines.empty());
    QVERIFY(hp.dialogs.shown().empty());
}

void AudioOutTest::cleanupTestCase() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

}  // namespace

MATGO_QT_TEST(audio_out, AudioOutTest)
#include "audio_out_test.moc"
