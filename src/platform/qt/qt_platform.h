// Every Qt backend of the platform interfaces in one bundle, for the game client. The drawing
// surfaces come from the window layer and are handed in. Make it after the QApplication.
#pragma once

#include "engine/game.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_files.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_single_instance.h"

namespace matgo {

struct QtPlatform {
    explicit QtPlatform(CanvasFactory& canvasFactory)
        : clock(loop), http(loop), canvases(canvasFactory) {}
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Platform services() { return {loop, clock, dialogs, settings, files, canvases, shell, http}; }

    // The game window, once it exists: message boxes are shown over it, and a later copy of the
    // program brings it to the front.
    void setMainWindow(QWidget* window) {
        dialogs.setOwner(window);
        instance.setWindow(window);
    }

    QtEventLoop loop;
    QtClock clock;
    QtDialogs dialogs;
    QtSettingsStore settings;
    QtFiles files;
    QtShell shell;
    QtHttpClient http;
    QtSingleInstance instance;
    CanvasFactory& canvases;
};

}  // namespace matgo
