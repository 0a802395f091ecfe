/*
 * Checks one fuzz input against the WAV reader's rules, reading the bytes through an in-memory
 * ByteReader. A refusal must carry one of the reader's known messages. An acceptance must carry no
 * message and no more sample bytes than the input held. The accepted format and data, written
 * again with Wave_Bytes, must then read back identical.
 */
#include "media/wav_fuzz_entry.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "media/wav_bytes.h"
#include "media/wav_reader.h"

namespace matgo {

namespace {

// Fixed messages must match exactly. The short-format message must also hold something between its
// prefix and ", wanted 16", such as "14".
bool isKnownMessage(std::string_view message) {
    static constexpr std::array<std::string_view, 7> kFixed = {"Cannot descend",
                                                               "Incorrect format",
                                                               "Could not find fmt chunk",
                                                               "Not enough data read",
                                                               "Could not seek",
                                                               "Could not descend into data",
                                                               "Could not read full buffer"};
    if (std::find(kFixed.begin(), kFixed.end(), message) != kFixed.end()) {
        return true;
    }
    constexpr std::string_view kShort = "Not enough data, only ";
    constexpr std::string_view kWanted = ", wanted 16";
    return message.starts_with(kShort) && message.ends_with(kWanted) &&
           message.size() > kShort.size() + kWanted.size();
}

// Takes the bytes by value and moves them into the shared buffer the reader reads from.
WaveReadResult readBytes(Bytes bytes) {
    auto input = ByteReader_FromBytes(std::make_shared<const Bytes>(std::move(bytes)));
    return Wave_Read(*input);
}

}  // namespace

std::string WavReader_FuzzOne(const std::uint8_t* data, std::size_t size) {
    const WaveReadResult result = readBytes(Bytes(data, data + size));
    if (!result.sound) {
        return isKnownMessage(result.error) ? "" : "unknown message: " + result.error;
    }
    if (!result.error.empty()) {
        return "accepted with a message: " + result.error;
    }
    // The samples can only come from the input, so more sample bytes than input bytes means the
    // reader produced data that was not there.
    if (result.sound->data.size() > size) {
        return "more samples than bytes in the file";
    }
    const WaveReadResult again = readBytes(Wave_Bytes(result.sound->format, result.sound->data));
    if (!again.sound || !(again.sound->format == result.sound->format) ||
        again.sound->data != result.sound->data) {
        return "the sound written again reads back otherwise";
    }
    return "";
}

}  // namespace matgo
