// The pictures the game names, read once and kept: files under "images/" beside the program (or
// at a path when the name holds a "/"), cells of the image lists with the list's transparent
// colour left out, cells with a mark of the same list laid over them ("임리_화투#12+58"), and
// copies with a further colour left out or stretched to a size. A picture that is missing or
// cannot be read is a null image: drawing it draws nothing, and it is not looked for again.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/colour.h"

class QPainter;
class QRect;

namespace matgo {

class PictureCache {
  public:
    // The folder that holds "images/".
    explicit PictureCache(QString programFolder);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    const QImage& picture(std::string_view name);
    // The picture with every pixel of the colour left out.
    const QImage& keyed(std::string_view name, Colour transparent);
    // The whole picture stretched to the size.
    const QImage& stretched(std::string_view name, QSize size);

    // Missing pictures shown as labelled boxes, to see a layout before its pictures exist.
    void setShowMissing(bool show) { showMissing_ = show; }
    bool showsMissing() const { return showMissing_; }
    void drawMissing(QPainter& painter, const QRect& where, std::string_view name) const;

    // Every pixel of the colour made fully transparent.
    static QImage keyOut(const QImage& image, Colour transparent);

  private:
    QImage load(std::string_view name);
    QImage loadListPicture(std::string_view name);
    const QImage& file(const QString& path);
    QString imagePath(std::string_view file) const;

    QString imagesFolder_;
    bool showMissing_ = false;
    std::unordered_map<QString, QImage> files_;
    std::unordered_map<std::string, QImage> pictures_;
    std::map<std::pair<std::string, Colour>, QImage> keyed_;
    std::map<std::tuple<std::string, int, int>, QImage> stretched_;
};

}  // namespace matgo
