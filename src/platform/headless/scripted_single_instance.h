// The single-instance check without a desktop: whether another copy runs is set by the test, and
// every request to bring that copy forward is counted.
#pragma once

#include "platform/single_instance.h"

namespace matgo {

class ScriptedSingleInstance final : public SingleInstance {
  public:
    bool anotherIsRunning() override { return running; }
    bool activateRunning() override {
        ++activations;
        return running && reachable;
    }

    bool running = false;
    bool reachable = true;
    int activations = 0;
};

}  // namespace matgo
