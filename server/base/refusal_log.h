// The log of refused requests and of account locks. Anyone can make the service refuse a
// request, so at most so many such lines a minute reach the log; the next line that does tells
// how many were left out, so every refusal is at least counted.
#pragma once

#include <string>

#include "base/rate_limit.h"
#include "service_settings.h"

namespace matgo {

class RefusalLog {
  public:
    explicit RefusalLog(const ServiceSettings& settings);

    void write(const std::string& line);

  private:
    const ServiceSettings& settings_;
    RateLimit lines_;
};

}  // namespace matgo
