// A picture box of one of the game's small windows on the screen: the control's picture with its
// canvas laid over it. It repaints when the game refreshes the canvas with something new, also
// while the game waits inside one of its procedures (a button's pressed state).
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace matgo {

struct PictureControl;
class QtCanvasFactory;

class PictureBoxView final : public QWidget {
    Q_OBJECT

  public:
    // The control outlives the view; a canvas it holds is one of the factory's.
    PictureBoxView(PictureControl& control, QtCanvasFactory& canvases, QColor background,
                   QWidget* parent);

    // Follows the control's place, size and visibility.
    void sync();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void canvasRefreshed();
    std::uint64_t canvasRevision() const;

    PictureControl& control_;
    QtCanvasFactory& canvases_;
    QColor background_;
    std::uint64_t paintedRevision_ = 0;
};

}  // namespace matgo
