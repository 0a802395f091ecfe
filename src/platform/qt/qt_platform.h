// Every Qt backend of the platform interfaces in one bundle, for the game client. The drawing
// surfaces come from the window layer and are handed in. Make it after the QApplication.
// The single-instance name is the program's and the user's unless another is given (tests run
// several copies side by side under names of their own).
#pragma once

#include <QString>
#include <utility>

#include "platform/platform.h"
#include "platform/qt/qt_audio_out.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_files.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_screen_grab.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_single_instance.h"

namespace matgo {

struct QtPlatform {
    explicit QtPlatform(CanvasFactory& canvasFactory,
                        QString instanceName = QtSingleInstance::defaultName())
        : clock(loop),
          http(loop),
          audio(loop, [this] { return loop.runningUp(); }),
          instance(std::move(instanceName)),
          canvases(canvasFactory) {}
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Platform services() {
        return {loop, clock, dialogs, settings, files, canvases, shell, http, audio, screen};
    }

    // The game window, once it exists: message boxes are shown over it, a later copy of the
    // program brings it to the front, and the screen capture grabs its board.
    void setMainWindow(QWidget* window) {
        dialogs.setOwner(window);
        instance.setWindow(window);
        screen.setBoard(window);
    }

    QtEventLoop loop;
    QtClock clock;
    QtDialogs dialogs;
    QtSettingsStore settings;
    QtFiles files;
    QtShell shell;
    QtHttpClient http;
    QtAudioOut audio;
    QtScreenGrab screen;
    QtSingleInstance instance;
    CanvasFactory& canvases;
};

}  // namespace matgo
