// Swallows the user's input to every window of the program while it is installed: mouse, keys,
// wheel, touch, tablet and the window manager's close button. Painting and every other event go
// on, so a window keeps drawing itself while the game waits for something it must not be
// interrupted in (a request to the game service).
#pragma once

#include <QObject>

namespace matgo {

class QtInputFilter final : public QObject {
    Q_OBJECT

  public:
    // Starts swallowing input to the whole application; a second call does nothing.
    void install();
    void remove();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool installed_ = false;
};

}  // namespace matgo
