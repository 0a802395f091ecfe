// The capture gallery's uploads: what is checked, how often an account may upload, and how many
// captures it keeps. An account keeps its kCapturesKept most recent captures; a new upload
// beyond that drops its oldest, as a player whose gallery is full expects his new capture to
// show rather than to be told to clear space (the site offers no way to delete one). Uploads are
// counted per account in fixed windows, in the store, so that the rate holds across instances.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/calendar.h"
#include "site/capture_image.h"
#include "store/database.h"
#include "store/shared_rate_limit.h"

namespace matgo {

inline constexpr std::int64_t kCapturesKept = 10;
inline constexpr std::int64_t kCaptureUploadsPerWindow = 10;
inline constexpr std::int64_t kCaptureWindowSeconds = 3600;

// Why an upload was refused: the HTTP status and the Korean message for the player.
struct CaptureRefusal {
    int status = 400;
    std::string message;
};

struct CaptureStored {
    std::int64_t id = 0;
    std::int64_t dropped = 0;  // the account's oldest captures dropped to make room
};

class CaptureDesk {
  public:
    CaptureDesk(Database& db, ServiceClock clock, ServiceEvents& events, CaptureLimits limits = {});

    // The cheap first check of an upload's size and header, before the sender is known.
    std::optional<CaptureRefusal> inspect(std::string_view upload) const;
    // Counts an upload of the account, in the transaction that signed him in; a refusal when
    // its window is used up.
    std::optional<CaptureRefusal> admit(SqlTransaction& tx, std::int64_t accountId);
    // Decodes and encodes the upload again, then stores only the new encoding, dropping the
    // account's oldest captures beyond kCapturesKept. Nothing is stored when it is refused.
    std::variant<CaptureStored, CaptureRefusal> store(std::int64_t accountId,
                                                      std::string_view upload);

  private:
    Database& db_;
    ServiceClock clock_;
    CaptureLimits limits_;
    SharedRateLimit uploads_;
};

// What the gallery tells players about what is kept, and what a stored upload is answered with.
std::string Captures_KeptNote();
std::string Captures_StoredMessage(const CaptureStored& stored);

// The stored JPEG of a capture; nothing when there is none of that id.
std::optional<std::string> Captures_Jpeg(SqlTransaction& tx, std::int64_t id);

// Brings captures stored before uploads were limited and encoded again under the same rules:
// each account keeps its kCapturesKept most recent, each is encoded again, and one that cannot
// be read within the limits is dropped.
void Captures_ReencodeStored(SqlTransaction& tx);

}  // namespace matgo
