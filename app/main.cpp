// The game client: the game window over the game's core, with its pictures, sounds and fonts in
// the folders beside the program.
#include <QApplication>

#include "game_app.h"
#include "platform/qt/game_fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("VelmoraMatgo"));
    const QString folder = QApplication::applicationDirPath();
    matgo::GameFonts::load(folder + QStringLiteral("/fonts"));
    matgo::GameApp game(folder);
    game.start();
    return QApplication::exec();
}
