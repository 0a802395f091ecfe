// Pictures made on the spot for the Qt tests: a folder with "images/" holding a plain picture, the
// card list with known cells, and a file that is not a picture at all.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace matgo::test {

inline const QColor kFaceRed(200, 0, 0);
inline const QColor kMarkBlue(0, 0, 200);
inline const QColor kMagenta(255, 0, 255);
inline const QColor kPlainGreen(0, 160, 0);
inline const QColor kFelt(20, 90, 40);

// images/plain.png: 10 x 10 green, its top-left pixel white.
// images/list_hwatu.png: the card list; cell 12 red with a magenta top-left corner pixel, cell
//   58 magenta with a blue 4 x 4 square at (16, 25); every other cell grey.
// images/felt.png: 300 x 300 of kFelt.
// images/broken.gif: text, not a picture.
class TestPictures {
  public:
    TestPictures();
    QString folder() const { return dir_.path(); }
    QString path(const QString& file) const { return dir_.path() + "/images/" + file; }

  private:
    QTemporaryDir dir_;
};

}  // namespace matgo::test
