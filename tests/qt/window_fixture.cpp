/*
 * Builds a game on the Qt services for window tests. The constructor loads fonts and the program
 * folder from the resources, fills the start tables, sets the HTTP timeout and base URL, and
 * attaches the window host. It then runs frmGame_Load and shows the 1000 x 600 owner widget. The
 * helpers open the login window, store a sign-in, or collect the texts of the message boxes.
 */
#include "window_fixture.h"

#include "online/login.h"
#include "online/login_store.h"
#include "platform/qt/game_fonts.h"
#include "shell/start_tables.h"
#include "shell/start_up.h"

namespace matgo::test {

// With MATGO_SOURCE_DIR unset, the empty variable makes this "/resources/".
std::string ResourcesFolder() {
    return qEnvironmentVariable("MATGO_SOURCE_DIR").toStdString() + "/resources/";
}

WindowFixture::WindowFixture(const std::string& baseUrl)
    : pictures(QString::fromStdString(ResourcesFolder())) {
    GameFonts::load(QString::fromStdString(ResourcesFolder() + "fonts"));
    files.setProgramFolder(ResourcesFolder());
    Start_FillTables(game);
    game.Online.HttpTimeout = 2;
    game.Urls.setBase(baseUrl);
    game.windows = &host;
    frmGame_Load(game);
    owner.resize(1000, 600);
    owner.show();
}

void WindowFixture::showLogin() {
    LoginWindow& login = game.LoginForm.emplace(game.platform.canvases);
    frmNet_Activate(game, login);
    host.showLogin(login);
}

void WindowFixture::signIn(const std::string& name) {
    LoginFields fields{"107", name, "M", "1", "T", "100000", "0", "0", "0", "0", "0", "T"};
    game.OnlineMode = true;
    Login_Store(game, fields, name, "secret");
}

std::vector<std::string> WindowFixture::messages() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : dialogs.shown()) {
        texts.push_back(box.text);
    }
    return texts;
}

}  // namespace matgo::test
