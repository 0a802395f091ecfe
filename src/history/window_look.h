// What the game window shows beyond its controls' data: the pictures the game has drawn on its
// picture boxes. A replay that deals its hand again keeps them as they were before the first deal
// and puts them back before the next, so that the board looks as it did then, pixel for pixel.
#pragma once

namespace matgo {

class WindowLook {
  public:
    virtual ~WindowLook() = default;
    virtual void keep() = 0;
    virtual void putBack() = 0;
};

}  // namespace matgo
