/*
 * Draws each test picture with QImage and QPainter and saves it under images/ in the temporary
 * folder, so tests can expect known colours at known pixels.
 */
#include "test_pictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace matgo::test {

TestPictures::TestPictures() {
    QDir(dir_.path()).mkpath("images");

    QImage plain(10, 10, QImage::Format_RGB32);
    plain.fill(kPlainGreen);
    plain.setPixelColor(0, 0, Qt::white);
    plain.save(path("plain.png"));

    QImage felt(300, 300, QImage::Format_RGB32);
    felt.fill(kFelt);
    felt.save(path("felt.png"));

    // The list holds 60 cells of 36 x 55 side by side: x = 36 * 11 starts cell 12, and 36 * 57
    // starts cell 58.
    QImage list(36 * 60, 55, QImage::Format_RGB32);
    list.fill(QColor(128, 128, 128));
    QPainter painter(&list);
    painter.fillRect(36 * 11, 0, 36, 55, kFaceRed);
    painter.fillRect(36 * 57, 0, 36, 55, kMagenta);
    painter.fillRect(36 * 57 + 16, 25, 4, 4, kMarkBlue);
    painter.end();
    list.setPixelColor(36 * 11, 0, kMagenta);
    list.save(path("list_hwatu.png"));

    QFile broken(path("broken.gif"));
    broken.open(QIODevice::WriteOnly);
    broken.write("GIF89a this is not really a picture");
}

}  // namespace matgo::test
