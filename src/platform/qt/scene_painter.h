// Paints the game window's controls from the game's data alone, back to front: each picture
// control's picture with its canvas layer over it, then the shapes and labels. Painting only reads
// the controls; it never changes the game.
#pragma once

#include <QRect>

class QPainter;

namespace matgo {

class GameWindowScene;
class PictureCache;
struct Label;
struct PictureControl;
struct Shape;

class ScenePainter {
  public:
    ScenePainter(const GameWindowScene& scene, PictureCache& pictures);
    void paint(QPainter& painter, const QRect& area) const;

  private:
    void paintPicture(QPainter& painter, const PictureControl& control) const;
    static void paintShape(QPainter& painter, const Shape& shape);
    static void paintLabel(QPainter& painter, const Label& label);

    const GameWindowScene& scene_;
    PictureCache& pictures_;
};

}  // namespace matgo
