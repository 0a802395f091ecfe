// The key colour of the picture pack as Qt decodes it: pictures drawn with magenta as the
// transparent colour carry exact magenta where the board must show through and no alpha of their
// own, and card faces carry no magenta at all, so nothing of a face is left out.
#include <QImage>
#include <QString>
#include <QTest>

#include "qt_test_object.h"

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

QImage load(const char* file) {
    const QString path = qEnvironmentVariable("MATGO_SOURCE_DIR") + "/resources/images/" + file;
    QImage image(path);
    if (image.isNull()) {
        qWarning("cannot read %s", qPrintable(path));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255) {
                return false;
            }
        }
    }
    return true;
}

int magentaPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) == kMagenta ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class PictureKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void keyedPicturesCarryExactMagentaAndNoAlpha_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("cell");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QPoint>("clear");  // a point of each cell where the board shows
        const QPoint corner(0, 0);
        const QPoint middle(18, 20);  // inside the rim of a card mark
        QTest::newRow("avatars user male")
            << "img_Avatas.gif" << QRect(0, 0, 100, 120) << 5 << corner;
        QTest::newRow("avatars user female")
            << "img_Avatas.gif" << QRect(0, 120, 100, 120) << 5 << corner;
        QTest::newRow("avatars computer")
            << "img_Avatas.gif" << QRect(0, 240, 100, 120) << 5 << corner;
        QTest::newRow("playable mark")
            << "list_hwatu.png" << QRect(36 * 50, 0, 36, 55) << 1 << middle;
        QTest::newRow("ppeok marks")
            << "list_hwatu.png" << QRect(36 * 56, 0, 36, 55) << 2 << corner;
        QTest::newRow("bomb and shake marks")
            << "list_hwatu.png" << QRect(36 * 58, 0, 36, 55) << 2 << middle;
        QTest::newRow("time-out digits")
            << "list_timeout.png" << QRect(0, 0, 40, 52) << 5 << corner;
        QTest::newRow("bomb bursts") << "list_bomb.png" << QRect(0, 0, 36, 55) << 4 << corner;
        for (int n = 1; n <= 9; ++n) {
            const QByteArray name = "eft_GO" + QByteArray::number(n) + ".gif";
            QTest::newRow(name.constData())
                << QString(name) << QRect(0, 0, 200, 132) << 1 << corner;
        }
    }

    void keyedPicturesCarryExactMagentaAndNoAlpha() {
        QFETCH(QString, file);
        QFETCH(QRect, cell);
        QFETCH(int, cells);
        QFETCH(QPoint, clear);
        const QImage image = load(file.toUtf8().constData());
        QVERIFY(!image.isNull());
        QVERIFY(opaque(image));
        for (int i = 0; i < cells; ++i) {
            const QRect at = cell.translated(i * cell.width(), 0);
            QCOMPARE(image.pixel(at.topLeft() + clear), kMagenta);
            const int keyed = magentaPixels(image, at);
            QVERIFY(keyed > 0 && keyed < at.width() * at.height());
        }
    }

    void cardFacesHoldNoMagenta() {
        const QImage cards = load("list_hwatu.png");
        QVERIFY(!cards.isNull());
        for (int picture = 1; picture <= 56; ++picture) {
            if (picture == 51) {
                continue;  // the playable mark
            }
            QCOMPARE(magentaPixels(cards, QRect(36 * (picture - 1), 0, 36, 55)), 0);
        }
    }
};

MATGO_QT_TEST(picture_keys, PictureKeysTest)
#include "picture_keys_test.moc"
