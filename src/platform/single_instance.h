// One running copy of the game per user: a second copy started while one runs asks the running one
// to come to the front and ends without opening a window.
#pragma once

namespace matgo {

class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when another copy of the program is already running for this user.
    virtual bool anotherIsRunning() = 0;
    // Asks the running copy to bring its main window to the front, restored if it is minimised.
    // False when the running copy could not be reached.
    virtual bool activateRunning() = 0;
};

}  // namespace matgo
