#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "sim/session.h"

namespace matgo::sim {
namespace {

using SoundName = std::pair<std::string, std::string>;  // name, voice folder

struct SoundRequests final : GameEvents {
    void sound(std::string_view name, std::string_view voiceFolder) override {
        requested.emplace(name, voiceFolder);
    }
    std::set<SoundName> requested;
};

std::filesystem::path shippedSounds() {
    const char* dataRoot = std::getenv("MATGO_TEST_DATA");
    return dataRoot == nullptr ? std::filesystem::path()
                               : std::filesystem::path(dataRoot).parent_path().parent_path() /
                                     "resources" / "sounds";
}

// Thousands of hands, both voices of the user, a walking-away and a playing user: every sound
// the game asks for is shipped, in the voice folder it is asked from.
TEST(SoundFiles, EverySoundTheGameRequestsIsShipped) {
    const std::filesystem::path folder = shippedSounds();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;

    SoundRequests requests;
    int seed = 1;
    for (const UserMode user : {UserMode::Robot, UserMode::Timeout}) {
        for (const char* voice : {"M", "F"}) {
            Session session({static_cast<std::uint64_t>(seed++), 2, "100", user, std::nullopt},
                            &requests);
            session.game().Account.Sex = voice;
            for (int hand = 0; hand < 750; ++hand) {
                session.playHand();
            }
        }
    }

    EXPECT_GT(requests.requested.size(), 40u);
    for (const auto& [name, voice] : requests.requested) {
        const std::filesystem::path file =
            (voice.empty() ? folder : folder / voice) / (name + ".wav");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

}  // namespace
}  // namespace matgo::sim
