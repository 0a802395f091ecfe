/*
 * Loads the pictures the game names and keeps every result, including null images for failures, in
 * maps. The maps are keyed by name, by name and key colour, and by name and size. picture is the
 * root: keyed and stretched build on its result. load chooses between an image-list cell, a path
 * holding '/', and a file under images/. Sheet files are cached by path in files_, so many cells
 * of one list read their sheet only once. The returned references stay valid while the cache
 * lives, because inserting into these maps does not move existing elements.
 */
#include "platform/qt/picture_cache.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <utility>

#include "shell/image_lists.h"

namespace matgo {

namespace {

// Colour keeps red in the low byte, green in the next and blue above: 0x0000FF gives qRgb(255, 0,
// 0).
QRgb rgbOf(Colour colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QImage cellOf(const QImage& sheet, const ImageListReference& reference, int n) {
    const Rect cell = reference.cell(n);
    const QRect area(cell.left, cell.top, cell.width, cell.height);
    // A sheet that failed to load, or a cell lying partly outside it, gives an empty image. A bad
    // index therefore reads as missing rather than as a clipped cell.
    if (sheet.isNull() || !sheet.rect().contains(area)) {
        return {};
    }
    return PictureCache::keyOut(sheet.copy(area), reference.list->transparent);
}

}  // namespace

PictureCache::PictureCache(QString programFolder)
    : imagesFolder_(std::move(programFolder) + QStringLiteral("/images/")) {}

QImage PictureCache::keyOut(const QImage& image, Colour transparent) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so only RGB is compared. Matching pixels become 0, fully
    // transparent black, which stays the same after premultiplying.
    const QRgb key = rgbOf(transparent) & 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key) {
                line[x] = 0;
            }
        }
    }
    return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& PictureCache::picture(std::string_view name) {
    const std::string key(name);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // A failed load is stored as a null image, so the name is not looked up on disk again.
        found = pictures_.emplace(key, load(name)).first;
    }
    return found->second;
}

const QImage& PictureCache::keyed(std::string_view name, Colour transparent) {
    const auto key = std::make_pair(std::string(name), transparent);
    auto found = keyed_.find(key);
    if (found == keyed_.end()) {
        const QImage& plain = picture(name);
        // A missing plain picture yields a null keyed copy without any pixel scan.
        found = keyed_.emplace(key, plain.isNull() ? QImage() : keyOut(plain, transparent)).first;
    }
    return found->second;
}

const QImage& PictureCache::stretched(std::string_view name, QSize size) {
    const auto key = std::make_tuple(std::string(name), size.width(), size.height());
    auto found = stretched_.find(key);
    if (found == stretched_.end()) {
        const QImage& plain = picture(name);
        QImage copy;
        // An empty target size or a missing picture stores a null image. An exact size reuses the
        // picture unscaled.
        if (!plain.isNull() && !size.isEmpty()) {
            copy = plain.size() == size
                       ? plain
                       : plain.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        found = stretched_.emplace(key, std::move(copy)).first;
    }
    return found->second;
}

void PictureCache::drawMissing(QPainter& painter, const QRect& where, std::string_view name) const {
    // Unless showing missing pictures is turned on, a missing picture draws nothing.
    if (!showMissing_ || where.isEmpty()) {
        return;
    }
    painter.save();
    painter.fillRect(where, QColor(90, 90, 110, 160));
    painter.setPen(QColor(230, 230, 240));
    painter.drawRect(where.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(where.adjusted(2, 2, -2, -2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                     QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    painter.restore();
}

QImage PictureCache::load(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    // A name holding '#' that ImageList_Parse rejects falls through and is read as an ordinary
    // file name.
    if (name.find('#') != std::string_view::npos && ImageList_Parse(name)) {
        return loadListPicture(name);
    }
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // A name with '/' is opened as the path it is; any other name is looked up under images/.
    return file(text.contains(u'/') ? text : imagePath(name));
}

QImage PictureCache::loadListPicture(std::string_view name) {
    const ImageListReference reference = *ImageList_Parse(name);
    const QImage& sheet = file(imagePath(reference.list->file));
    QImage picture = cellOf(sheet, reference, reference.index);
    // An overlay of 0 leaves the cell unmarked. Otherwise a second cell of the same sheet, keyed
    // the same way, is painted over it at the same origin.
    if (picture.isNull() || reference.overlay == 0) {
        return picture;
    }
    const QImage mark = cellOf(sheet, reference, reference.overlay);
    // picture is a separate copy made in cellOf, so painting the mark leaves the cached sheet
    // untouched.
    QPainter painter(&picture);
    painter.drawImage(0, 0, mark);
    return picture;
}

const QImage& PictureCache::file(const QString& path) {
    auto found = files_.find(path);
    if (found == files_.end()) {
        QImage image(path);
        if (!image.isNull()) {
            // Converting once on load gives every cached file the same premultiplied format that
            // the canvases use.
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        found = files_.emplace(path, std::move(image)).first;
    }
    return found->second;
}

QString PictureCache::imagePath(std::string_view file) const {
    return imagesFolder_ + QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

}  // namespace matgo
