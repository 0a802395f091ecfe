// A game set up as at start-up, pointed at a given game server, with quick time-outs; and the
// few things the online tests read back from it.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "online/login_store.h"
#include "platform/headless/headless_platform.h"
#include "shell/start_tables.h"

namespace matgo::test {

struct OnlineGame {
    explicit OnlineGame(const std::string& baseUrl) {
        Start_FillTables(game);
        game.Online.HttpTimeout = 1;
        game.Urls.setBase(baseUrl);
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : hp.dialogs.shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    const MessageBoxRequest& lastBox() const { return hp.dialogs.shown().back(); }

    // Signs in as the service's login reply would, without the login window.
    void signIn(const std::string& name, const std::string& balance, bool online = true,
                const std::string& contest = "T") {
        LoginFields fields{"107", name, "M", "1", contest, balance, "0", "0", "0", "0", "0", "T"};
        game.OnlineMode = online;
        Login_Store(game, fields, name, "secret");
        game.HandStartBalance = game.Account.Balance;
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

}  // namespace matgo::test
