/*
 * Stores and serves captures through CaptureDesk and a few free functions. An upload goes through
 * three steps. inspect reads only the header. admit counts the upload against the account's rate
 * inside the caller's transaction. store re-encodes the file outside any transaction, then inserts
 * it and trims the account to kCapturesKept in one write transaction. Pictures are kept as base64
 * text in the captures table, and Captures_Jpeg decodes them for serving. Captures_ReencodeStored
 * passes over all stored captures: it trims each account first, then re-encodes or deletes each
 * row.
 */
#include "site/capture_store.h"

#include <sodium.h>

namespace matgo {

namespace {

std::string toBase64(const std::string& bytes) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    // sodium_base64_ENCODED_LEN counts the terminating NUL that sodium writes, and pop_back
    // removes it.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::string> fromBase64(const std::string& text) {
    // Room for the largest decoded length: every 4 text characters give at most 3 bytes, plus 3 to
    // spare. length then gives the actual count.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

CaptureRefusal refusal(CaptureFault fault, const CaptureLimits& limits) {
    switch (fault) {
        case CaptureFault::TooManyBytes:
            // With the default limit of 2 * 1024 * 1024 bytes, this reads "2MB". The integer
            // division would show a limit below 1 MiB as 0.
            return {413, std::to_string(limits.maxBytes / (1024 * 1024)) +
                             "MB 이하의 JPEG 파일만 올릴 수 있습니다."};
        case CaptureFault::TooManyPixels:
            // maxPixels is shown in units of ten thousand, so 8,000,000 becomes "800만".
            return {413, "가로와 세로가 " + std::to_string(limits.maxSide) + "화소 이하이고 모두 " +
                             std::to_string(limits.maxPixels / 10000) +
                             "만 화소 이하인 그림만 올릴 수 있습니다."};
        case CaptureFault::NotJpeg:
            break;
    }
    // NotJpeg breaks out of the switch to this 400 reply, and so would any value outside the enum.
    return {400, "JPEG 그림 파일만 올릴 수 있습니다. 파일이 손상되지 않았는지 확인해 주십시오."};
}

std::optional<std::string> reencoded(std::string_view bytes, const CaptureLimits& limits) {
    auto picture = CaptureImage_Reencode(bytes, limits);
    if (auto* kept = std::get_if<CapturePicture>(&picture)) {
        // Only the JPEG is kept. The fault is dropped, because the caller deletes the row on any
        // failure.
        return std::move(kept->jpeg);
    }
    return std::nullopt;
}

// Drops the account's oldest captures beyond what it keeps; returns how many.
std::int64_t dropBeyondKept(SqlTransaction& tx, std::int64_t accountId) {
    // The subquery keeps the account's kCapturesKept highest ids, and RETURNING yields one row per
    // deleted capture, so its size is the count. With K kept and K + 2 stored, the two lowest ids
    // are deleted and 2 is returned.
    return static_cast<std::int64_t>(
        tx.run("DELETE FROM captures WHERE account_id = $1 AND id NOT IN (SELECT id FROM "
               "captures WHERE account_id = $1 ORDER BY id DESC LIMIT $2) RETURNING id",
               {accountId, kCapturesKept})
            .size());
}

// Adds the capture and drops the account's oldest beyond what it keeps. The account row is
// locked first, so that two uploads of one account at once cannot both keep one too many.
CaptureStored addCapture(SqlTransaction& tx, SqlDialect dialect, std::int64_t accountId,
                         const std::string& jpeg, std::int64_t now) {
    // Sql_ForUpdate supplies the dialect's row-lock clause. The selected value is unused; only the
    // lock matters.
    tx.run("SELECT id FROM accounts WHERE id = $1" + std::string(Sql_ForUpdate(dialect)),
           {accountId});
    CaptureStored stored;
    stored.id = Sql_Int(tx.run("INSERT INTO captures (account_id, uploaded_at, jpeg_base64) "
                               "VALUES ($1, $2, $3) RETURNING id",
                               {accountId, now, toBase64(jpeg)})
                            .at(0),
                        0);
    // Runs after the insert, so the new capture counts among those kept.
    stored.dropped = dropBeyondKept(tx, accountId);
    return stored;
}

}  // namespace

CaptureDesk::CaptureDesk(Database& db, ServiceClock clock, ServiceEvents& events,
                         CaptureLimits limits)
    : db_(db),
      clock_(std::move(clock)),
      limits_(limits),
      uploads_("uploads per account", kCaptureUploadsPerWindow, kCaptureWindowSeconds, events) {}

std::optional<CaptureRefusal> CaptureDesk::inspect(std::string_view upload) const {
    if (const auto fault = CaptureImage_Inspect(upload, limits_)) {
        return refusal(*fault, limits_);
    }
    return std::nullopt;
}

std::optional<CaptureRefusal> CaptureDesk::admit(SqlTransaction& tx, std::int64_t accountId) {
    // The account id as text is the key. A false answer from uploads_ becomes a 429 refusal.
    if (uploads_.admit(tx, std::to_string(accountId), clock_())) {
        return std::nullopt;
    }
    return CaptureRefusal{429, "캡처는 한 시간에 " + std::to_string(kCaptureUploadsPerWindow) +
                                   "장까지 올릴 수 있습니다. 잠시 후 다시 올려 주십시오."};
}

std::variant<CaptureStored, CaptureRefusal> CaptureDesk::store(std::int64_t accountId,
                                                               std::string_view upload) {
    // The slow part runs before the transaction, so no lock waits for it.
    const auto picture = CaptureImage_Reencode(upload, limits_);
    if (const CaptureFault* fault = std::get_if<CaptureFault>(&picture)) {
        return refusal(*fault, limits_);
    }
    const std::string& jpeg = std::get<CapturePicture>(picture).jpeg;
    // The time is taken after re-encoding, so uploaded_at records when the row is written.
    const std::int64_t now = clock_();
    return Database_Transact(db_, TxMode::Write, [&](SqlTransaction& tx) {
        return addCapture(tx, db_.dialect(), accountId, jpeg, now);
    });
}

std::string Captures_KeptNote() {
    return "게임명마다 최근 캡처 " + std::to_string(kCapturesKept) +
           "장을 보관하며, 더 올리면 가장 오래된 캡처부터 지워집니다. 캡처는 한 시간에 " +
           std::to_string(kCaptureUploadsPerWindow) + "장까지 올릴 수 있습니다.";
}

std::string Captures_StoredMessage(const CaptureStored& stored) {
    if (stored.dropped == 0) {
        return "캡처를 올렸습니다.";
    }
    return "캡처를 올렸습니다. 최근 " + std::to_string(kCapturesKept) +
           "장만 보관하므로 가장 오래된 캡처 " + std::to_string(stored.dropped) +
           "장을 지웠습니다.";
}

std::optional<std::string> Captures_Jpeg(SqlTransaction& tx, std::int64_t id) {
    const auto rows = tx.run("SELECT jpeg_base64 FROM captures WHERE id = $1", {id});
    // A missing row and stored text that does not decode both give nullopt.
    return rows.empty() ? std::nullopt : fromBase64(Sql_Text(rows.front(), 0));
}

void Captures_ReencodeStored(SqlTransaction& tx) {
    // Trimming comes first, so the loop below re-encodes only captures that are kept.
    for (const SqlRow& row : tx.run("SELECT DISTINCT account_id FROM captures")) {
        dropBeyondKept(tx, Sql_Int(row, 0));
    }
    // One capture at a time: the stored ones may be many and large.
    const CaptureLimits limits;
    std::int64_t last = 0;
    for (;;) {
        // One row per query, keyed on the last id seen, so only one picture is in memory at a
        // time, and rows already updated or deleted stay behind the cursor.
        const auto rows = tx.run(
            "SELECT id, jpeg_base64 FROM captures WHERE id > $1 ORDER BY id LIMIT 1", {last});
        if (rows.empty()) {
            return;
        }
        last = Sql_Int(rows.front(), 0);
        const std::optional<std::string> bytes = fromBase64(Sql_Text(rows.front(), 1));
        const std::optional<std::string> jpeg = bytes ? reencoded(*bytes, limits) : std::nullopt;
        if (jpeg) {
            tx.run("UPDATE captures SET jpeg_base64 = $2 WHERE id = $1", {last, toBase64(*jpeg)});
        } else {
            // A capture whose text does not decode, or whose picture fails the limits, is deleted
            // rather than kept as it was.
            tx.run("DELETE FROM captures WHERE id = $1", {last});
        }
    }
}

}  // namespace matgo
