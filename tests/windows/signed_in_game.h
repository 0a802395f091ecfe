// A game started without its windows, its game window loaded and the user signed in offline,
// showing its windows through the recording host.
#pragma once

#include <optional>
#include <string>

#include "online/login_store.h"
#include "platform/headless/headless_platform.h"
#include "shell/settings_scope.h"
#include "shell/start_tables.h"
#include "shell/start_up.h"

namespace matgo::test {

constexpr const char* kBase = "https://game.example/";

struct SignedInGame {
    explicit SignedInGame(std::string name = "김철수") {
        Start_FillTables(game);
        game.Urls.setBase(kBase);
        frmGame_Load(game);
        game.windows = &hp.windows;
        LoginFields fields = Login_OfflineFields();
        fields[1] = name;
        fields[2] = "M";
        fields[3] = "2";
        fields[4] = "T";  // no contest question
        game.OnlineMode = true;
        Login_Store(game, fields, name, "pw");
    }

    std::optional<std::string> stored(std::string_view key) const {
        return hp.settings.stored(kSettingsApplication, kSettingsSection, key);
    }
    RecordingCanvas& board() {
        return static_cast<RecordingCanvas&>(*game.window.픽쳐_게임판.canvas);
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

}  // namespace matgo::test
