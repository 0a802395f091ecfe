// Password hashes (libsodium argon2id at its interactive cost: 64 MiB each, and slow on purpose;
// its time is in docs/SERVICE.md). Only these hashes are stored. At most one hash per processor is computed at a time, so a burst of logins
// queues instead of exhausting memory.
#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace matgo {

class PasswordHasher {
  public:
    PasswordHasher();
    // Throws std::runtime_error when libsodium cannot run or memory runs out.
    std::string hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);

  private:
    std::counting_semaphore<64> slots_;
};

}  // namespace matgo
