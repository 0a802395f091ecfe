// The game client: the game window over the game's core, with its pictures, sounds and fonts in
// the folders beside the program. A second copy started while one runs brings the first to the
// front and ends at once.
#include <QApplication>

#include "game_app.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    matgo::GameApp_PrepareApplication();
    matgo::GameApp game;
    QObject::connect(&game, &matgo::GameApp::finished, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!game.start()) {
        return 0;
    }
    // The login may have failed and closed the program during the start-up itself.
    if (game.isFinished()) {
        return 0;
    }
    return QApplication::exec();
}
