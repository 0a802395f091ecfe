// Headless Chromium loading one page of a service on this machine, to learn what a browser makes
// of it. It reaches no address but the loopback ones, and starts from an empty profile each time.
#pragma once

#include <optional>
#include <string>

namespace matgo::test {

struct ChromiumVisit {
    std::string log;     // Chromium's own log, the page's console among it
    std::string netLog;  // every request it made, as Chromium's network log (JSON)
};

// The chromium program on the PATH, or "" when it is not installed.
std::string Chromium_Program();

// Loads the address in a window of that width and lets it settle; nothing, with the reason,
// when Chromium could not start or did not finish within a minute.
std::optional<ChromiumVisit> Chromium_Visit(const std::string& url, int width, std::string& whyNot);

// Loads the address in a viewport of that width (as a phone's browser would lay it out), waits
// for its load, then evaluates the JavaScript expression in the page through the DevTools
// protocol (which the page's policy against scripts does not stop) and returns its value, a
// string or a promise of one; nothing, with the reason, when that did not succeed within a
// minute.
std::optional<std::string> Chromium_Evaluate(const std::string& url, int width,
                                             const std::string& expression, std::string& whyNot);

}  // namespace matgo::test
