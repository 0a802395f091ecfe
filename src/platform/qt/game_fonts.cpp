#include "platform/qt/game_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace matgo {

bool GameFonts::load(const QString& fontsFolder) {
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
