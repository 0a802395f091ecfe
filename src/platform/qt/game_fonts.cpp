#include "platform/qt/game_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace matgo {

namespace {

// Where Debian's fonts-nanum puts NanumGothic: the packaged game depends on it instead of
// carrying a copy of the font.
constexpr char kSystemFontsFolder[] = "/usr/share/fonts/truetype/nanum";

// Registers the folder's NanumGothic files; the family of the first one, empty when none loaded.
QString loadFolder(const QString& fontsFolder) {
    const QDir folder(fontsFolder);
    QString family;
    for (const QString& file :
         folder.entryList({QStringLiteral("NanumGothic*.ttf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty()) {
            family = families.first();
        }
    }
    return family;
}

}  // namespace

bool GameFonts::load(const QString& fontsFolder) {
    QString family = loadFolder(fontsFolder);
    if (family.isEmpty()) {
        family = loadFolder(QString::fromLatin1(kSystemFontsFolder));
    }
    if (family.isEmpty()) {
        return false;
    }
    QFont font = QGuiApplication::font();
    font.setFamily(family);
    QGuiApplication::setFont(font);
    return true;
}

QFont GameFonts::at(int points, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, (points * 96 + 36) / 72));
    font.setBold(bold);
    return font;
}

}  // namespace matgo
