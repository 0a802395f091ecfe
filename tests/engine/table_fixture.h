// The laid-out table of the engine tests, with a log of the notices and sounds the game made.
#pragma once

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

}  // namespace matgo
