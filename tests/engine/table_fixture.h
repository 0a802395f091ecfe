// The laid-out table of the engine tests, with a log of the notices and sounds the game made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/game_events.h"
#include "support/laid_table.h"

namespace matgo {

struct EventLog final : GameEvents {
    struct Notice {
        std::string text;
        Colour colour;
    };
    struct Sound {
        std::string name;
        std::string voice;
    };

    void notice(std::string_view text, Colour colour, bool) override {
        notices.push_back({std::string(text), colour});
    }
    void sound(std::string_view name, std::string_view voice) override {
        sounds.push_back({std::string(name), std::string(voice)});
    }

    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> texts;
        for (const Notice& n : notices) {
            texts.push_back(n.text);
        }
        return texts;
    }
    std::vector<std::string> soundNames() const {
        std::vector<std::string> names;
        for (const Sound& s : sounds) {
            names.push_back(s.name);
        }
        return names;
    }
    int count(std::string_view soundName) const {
        int found = 0;
        for (const Sound& s : sounds) {
            found += s.name == soundName ? 1 : 0;
        }
        return found;
    }
    void clear() {
        notices.clear();
        sounds.clear();
    }

    std::vector<Notice> notices;
    std::vector<Sound> sounds;
};

class TableFixture : public LaidTable {
  public:
    explicit TableFixture(int servicePi = 1, std::uint64_t seed = 1)
        : LaidTable(servicePi, seed, false) {
        game.events = &log;
    }

    EventLog log;
};

// The same play in a game nobody watches leaves every card where, as large and as visible as the
// watched game does: the work it skips is only what the window reads.
inline void ExpectCardsAsWatched(TableFixture& unwatched, TableFixture& watched) {
    for (int card = 0; card < kCardTableSize; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(unwatched.card(card).Location, watched.card(card).Location);
        EXPECT_EQ(unwatched.card(card).Slot, watched.card(card).Slot);
        EXPECT_EQ(unwatched.card(card).X, watched.card(card).X);
        EXPECT_EQ(unwatched.card(card).Y, watched.card(card).Y);
        const PictureControl& image = unwatched.image(card);
        EXPECT_EQ(image.Left, watched.image(card).Left);
        EXPECT_EQ(image.Top, watched.image(card).Top);
        EXPECT_EQ(image.Width, watched.image(card).Width);
        EXPECT_EQ(image.Visible, watched.image(card).Visible);
        EXPECT_EQ(image.Tag, watched.image(card).Tag);
    }
}

}  // namespace matgo
