// The game's font: NanumGothic from the program's own "fonts/", or, for the packaged game whose
// folder carries none, from the system's fonts-nanum.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/game_fonts.h"
#include "qt_test_object.h"

namespace matgo {

class GameFontsTest : public QObject {
    Q_OBJECT

  private slots:
    void aFolderWithoutTheFontFallsBackToTheSystemsNanumGothic() {
        if (!QFile::exists(QStringLiteral("/usr/share/fonts/truetype/nanum/NanumGothic.ttf"))) {
            QSKIP("fonts-nanum is not installed");
        }
        QTemporaryDir emptyFolder;
        QVERIFY(GameFonts::load(emptyFolder.path()));
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("NanumGothic"));
    }
};

}  // namespace matgo

MATGO_QT_TEST(game_fonts, matgo::GameFontsTest)
#include "game_fonts_test.moc"
