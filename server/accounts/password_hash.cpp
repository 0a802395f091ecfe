/*
 * Hashes and checks passwords in libsodium's argon2id string format. Each call holds one slot of a
 * counting semaphore sized to the processor count, so at most that many run at once. The
 * constructor initialises libsodium before any hash or verify can run.
 */
#include "accounts/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace matgo {

namespace {

std::ptrdiff_t processorCount() {
    // hardware_concurrency() gives 0 when the count is unknown, so the result is at least 1; the
    // cap of 64 keeps it within the semaphore's maximum.
    return std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 64);
}

class SlotGuard {
  public:
    explicit SlotGuard(std::counting_semaphore<64>& slots) : slots_(slots) { slots_.acquire(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;
    ~SlotGuard() { slots_.release(); }

  private:
    std::counting_semaphore<64>& slots_;
};

}  // namespace

PasswordHasher::PasswordHasher() : slots_(processorCount()) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

std::string PasswordHasher::hash(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    SlotGuard slot(slots_);
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
    SlotGuard slot(slots_);
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace matgo
