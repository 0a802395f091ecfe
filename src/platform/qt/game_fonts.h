// The font the game writes with: NanumGothic, shipped in "fonts/" beside the program or, where
// the program's folder has none (the Debian package), taken from the system's fonts-nanum, so
// that Korean text looks the same on every machine. Without either the system's font is used.
#pragma once

#include <QFont>
#include <QString>

namespace matgo {

// The size in points of the text of the game's dialogs (options, items).
constexpr int kDialogFontPoints = 9;

class GameFonts {
  public:
    // Registers the NanumGothic fonts of the folder, else the system's, and makes NanumGothic the
    // application's font; false when none could be loaded.
    static bool load(const QString& fontsFolder);
    // The application's font at a size in points of a 96-dpi screen and with the boldness given;
    // sized in pixels so that a picture looks the same on every screen.
    static QFont at(int points, bool bold);
};

}  // namespace matgo
