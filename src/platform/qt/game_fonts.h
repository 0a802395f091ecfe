// The font the game writes with: NanumGothic, shipped in "fonts/" beside the program, so that
// Korean text looks the same on every machine. Without it the system's font is used.
#pragma once

#include <QFont>
#include <QString>

namespace matgo {

class GameFonts {
  public:
    // Registers the fonts of the folder and makes NanumGothic the application's font; false when
    // none could be loaded.
    static bool load(const QString& fontsFolder);
    // The application's font at a size in points of a 96-dpi screen and with the boldness given;
    // sized in pixels so that a picture looks the same on every screen.
    static QFont at(int points, bool bold);
};

}  // namespace matgo
