/*
 * Handles the login window and the sign-in. login reads the two boxes, refuses empty or unsendable
 * input, posts name, password and client version, and sorts the reply. An empty reply ends the
 * program, "N" offers sign-up, an "ER" reply shows the server's message, and anything else is
 * decoded into fields that are checked before Login_Store keeps them and the window unloads. Each
 * step returns an Outcome, and frmNet_Login unloads the game window only for ProgramEnds. Clicks
 * are matched against kLoginAreas, flash that area's button and run its action; Enter in the
 * password box goes through the same path.
 */
#include "online/login.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "online/login_store.h"
#include "online/web_channel.h"
#include "online/whole_number.h"
#include "online/wire_codec.h"
#include "shell/close_down.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

constexpr std::string_view kLoginPath = "home/sub/chk4.asp";
constexpr std::string_view kBannerPath = "ad/login.asp";
constexpr std::string_view kSignUpPath = "redir.asp?no=1";
constexpr std::string_view kLostInformationPath = "redir.asp?no=2";
// A decoded reply must split into exactly one of these counts; any other count signs in offline.
constexpr std::size_t kFullReplyFields = 13;
constexpr std::size_t kShortReplyFields = 7;
// The banner's browser is larger than its area so that its border and scroll bars stay hidden.
constexpr int kBannerOverhang = 22;

// Stay keeps the login window up; SignedIn means Login_Store has run and the window has unloaded;
// ProgramEnds makes frmNet_Login unload the game window.
enum class Outcome { Stay, SignedIn, ProgramEnds };

void inform(Game& game, const std::string& text, std::string_view caption,
            MessageIcon icon = MessageIcon::Information) {
    game.platform.dialogs.messageBox({text, std::string(caption), MessageButtons::Ok, icon});
}

// Empties both boxes and puts the focus back on the name box.
void clearBoxes(LoginWindow& window) {
    window.박스_로그인[kNameBox].Text.clear();
    window.박스_로그인[kPasswordBox].Text.clear();
    frmNet_Focus(window, kNameBox);
}

bool holdsSeparator(std::string_view text) {
    return text.find_first_of("|^") != std::string_view::npos;
}

bool wireCanCarry(const Game& game, std::string_view text) {
    // Text counts as carried when Net_Encode, with the session's shift key, yields a value.
    return Net_Encode(text, game.Online.ShiftKey).has_value();
}

// Fields are joined by "|" and "^" unescaped, so a name or password holding either would forge
// fields of the request; text the wire cannot carry would never reach the server intact. Such
// input is refused before anything is sent, with the box to correct focused.
bool acceptsInput(Game& game, LoginWindow& window, const std::string& name,
                  const std::string& password) {
    // The name is checked before the password, and the separator test before the encoding test, so
    // only the first problem found is shown, with its box focused.
    for (int box : {kNameBox, kPasswordBox}) {
        const std::string& text = box == kNameBox ? name : password;
        std::string problem;
        if (holdsSeparator(text)) {
            problem = "벨모라맞고 [게임명]과 [비밀번호]에는 | 와 ^ 문자를 쓸 수 없습니다   ";
        } else if (!wireCanCarry(game, text)) {
            problem = "벨모라맞고 [게임명]과 [비밀번호]에 쓸 수 없는 문자가 들어 있습니다   ";
        }
        if (!problem.empty()) {
            inform(game, problem + "\r\n다시 입력해 주십시요", game.Program.Title);
            frmNet_Focus(window, box);
            return false;
        }
    }
    return true;
}

Outcome answerUnknownMember(Game& game) {
    const MessageAnswer answer = game.platform.dialogs.messageBox(
        {"접속하신 정보와 일치하는 회원이 존재하지 않습니다\r\n정보분실 및 신규가입은 "
         "홈페이지에서 가능합니다  \r\n\r\n무료가입을 하시겠습니까?",
         game.Program.Title, MessageButtons::YesNo, MessageIcon::Question});
    // Any answer but Yes keeps the window up; Yes opens the sign-up page and ends the program.
    if (answer != MessageAnswer::Yes) {
        return Outcome::Stay;
    }
    Shell_Open(game, game.Urls.url(kSignUpPath));
    return Outcome::ProgramEnds;
}

// "ER|message|1" ends the program, any other "ER" reply leaves the window up.
Outcome answerRefusal(Game& game, std::string_view reply) {
    // Example: "ER|Closed|1" shows "Closed" and ends the program; "ER|Full|0" shows "Full" and
    // stays; a reply with no second field shows an empty message.
    const std::vector<std::string> fields = Reply_Split(reply, '|');
    inform(game, fields.size() > 1 ? fields[1] : std::string(), game.Program.Title,
           MessageIcon::Critical);
    return fields.size() > 2 && fields[2] == "1" ? Outcome::ProgramEnds : Outcome::Stay;
}

Outcome signIn(Game& game, LoginWindow& window, const LoginFields& fields, const std::string& name,
               const std::string& password) {
    Login_Store(game, fields, name, password);
    frmNet_Unload(game, window);
    return Outcome::SignedIn;
}

Outcome signInOffline(Game& game, LoginWindow& window, const std::string& name,
                      const std::string& password) {
    // Cleared before Login_Store runs, which then takes the account name from the offline fields
    // rather than the typed one.
    game.OnlineMode = false;
    inform(game,
           "벨모라맞고 게임서버가 응답이 없습니다   \r\n오프라인 버젼으로 실행하겠습니다\r\n\r\n"
           "오프라인버젼은 점수저장이 서버로 전송되지 않습니다\r\n"
           "서버확인후 바로 조치하도록 하겠습니다",
           game.Program.Title);
    return signIn(game, window, Login_OfflineFields(), name, password);
}

// True when the server announces a build newer than this one.
bool newerBuild(const Game& game, const std::string& serverBuild) {
    // Both builds must read as numbers, and they are compared after rounding to whole numbers: own
    // 1.4 against server 1.6 rounds to 1 < 2 and counts as newer; own 1.6 against 2.4 rounds to 2
    // and 2, so it is not newer.
    const std::optional<double> server = Text_NumericValue(serverBuild);
    const std::optional<double> own = Text_NumericValue(game.Program.RunVer);
    return server && own && std::round(*own) < std::round(*server);
}

// Starts the updater when it is installed (the program then ends at once); otherwise tells the
// user to reinstall and goes on with this build. True when the program ends.
bool startUpdater(Game& game) {
    // The updater's path is the program's run path joined with the updater's file name.
    const std::string updater = game.Program.RunPath + game.Program.RunUp;
    if (!game.platform.files.exists(updater)) {
        inform(game,
               "죄송합니다~~\r\n벨모라맞고 업데이트파일에 문제가 있습니다\r\n\r\n"
               "홈페이지에서 벨모라맞고를 다운로드하여 재설치 해주십시요  ",
               "벨모라맞고 재설치\"");
        return false;
    }
    inform(game,
           "벨모라맞고가 업데이트 되었습니다\r\n다운로드 및 설치후 접속해 주시기 바랍니다 "
           "\r\n\r\n잠시만 기다려 주십시요",
           "벨모라맞고 업데이트");
    Shell_Open(game, updater, game.Online.UpdaterArgument);
    return true;
}

// The figures of the account are whole decimal numbers: money and counters are kept as such.
bool figuresAreNumbers(const LoginFields& fields) {
    // These are the character, balance, wins, losses, draws and mission wins fields; contest,
    // index score and premium are not checked.
    for (std::size_t f : {3, 5, 6, 7, 8, 9}) {
        if (!Text_IsWholeNumber(fields[f])) {
            return false;
        }
    }
    return true;
}

Outcome answerFigures(Game& game, LoginWindow& window, std::string_view reply,
                      const std::string& name, const std::string& password) {
    // Set first, so a reply the game cannot use falls back to offline sign-in, and a good one
    // signs in under the typed name.
    game.OnlineMode = true;
    const std::vector<std::string> parts = Reply_Split(Net_DecodeReply(game, reply), '|');
    // Counts the parts of the decoded reply, not of the raw one.
    if (parts.size() != kFullReplyFields && parts.size() != kShortReplyFields) {
        return signInOffline(game, window, name, password);
    }
    // Field 1 must repeat the typed name exactly; a mismatch clears both boxes.
    if (parts[1] != name) {
        inform(game, "벨모라맞고 로그인정보가 올바르지 않습니다 \r\n다시 접속해 주시기 바랍니다   ",
               game.Program.Title);
        clearBoxes(window);
        return Outcome::Stay;
    }
    LoginFields fields;
    // LoginFields holds 12 entries, so the 13th part of a full reply is not copied, and a short
    // reply leaves fields 7 onward empty.
    for (std::size_t i = 0; i < fields.size() && i < parts.size(); ++i) {
        fields[i] = parts[i];
    }
    // Field 0 is the server's build number; a value that is not numeric stops here, before the
    // update check.
    if (!Text_NumericValue(fields[0])) {
        inform(game,
               "버젼정보가 올바르지 않습니다 \r\n계속 본 메세지가 나오신다면 벨모라맞고를 "
               "삭제하신후   \r\n다시 설치하신후 접속해주세요",
               game.Program.Title);
        clearBoxes(window);
        return Outcome::Stay;
    }
    // A newer build with a missing updater falls through and signs in with this build.
    if (newerBuild(game, fields[0]) && startUpdater(game)) {
        return Outcome::ProgramEnds;
    }
    if (!figuresAreNumbers(fields)) {
        inform(game,
               "게임정보 로딩중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 바랍니다   ",
               game.Program.Title);
        // Unlike the checks before it, this failure ends the program instead of leaving the window
        // up.
        return Outcome::ProgramEnds;
    }
    return signIn(game, window, fields, name, password);
}

Outcome login(Game& game, LoginWindow& window) {
    const std::string name = window.박스_로그인[kNameBox].Text;
    const std::string password = window.박스_로그인[kPasswordBox].Text;
    // Empty boxes are caught before the separator and encoding checks, and each one focuses its
    // own box.
    if (name.empty()) {
        inform(game, "벨모라맞고 [게임명]을 입력해 주십시요  ", game.Program.Title);
        frmNet_Focus(window, kNameBox);
        return Outcome::Stay;
    }
    if (password.empty()) {
        inform(game, "벨모라맞고 [비밀번호]를 입력해 주십시요 ", game.Program.Title);
        frmNet_Focus(window, kPasswordBox);
        return Outcome::Stay;
    }
    if (!acceptsInput(game, window, name, password)) {
        return Outcome::Stay;
    }
    const std::string reply =
        Net_Post(game, game.Urls.url(kLoginPath),
                 name + "|" + password + "|" + game.Program.ClientVersion + "|");
    // Nothing answered (refused, unreachable or timed out): the program ends. Offline play is
    // for a server that answers with something the game cannot read.
    if (reply.empty()) {
        inform(game,
               "벨모라맞고 로그인중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 "
               "바랍니다   ",
               game.Program.Title);
        return Outcome::ProgramEnds;
    }
    if (reply == "N") {
        return answerUnknownMember(game);
    }
    // Tested before any decoding, so a refusal is read as plain text.
    if (reply.starts_with("ER")) {
        return answerRefusal(game, reply);
    }
    // Any other non-empty reply goes to answerFigures, including one that does not split into a
    // valid field count.
    return answerFigures(game, window, reply, name, password);
}

void performAction(Game& game, LoginWindow& window, LoginAction action) {
    switch (action) {
        case LoginAction::Close:
            GameWindow_Unload(game);
            break;
        case LoginAction::SignUp:
            Shell_Open(game, game.Urls.url(kSignUpPath));
            break;
        case LoginAction::LostInformation:
            Shell_Open(game, game.Urls.url(kLostInformationPath));
            break;
        case LoginAction::Home:
            Shell_Open(game, game.Urls.base());
            break;
        case LoginAction::Login:
            frmNet_Login(game, window);
            break;
    }
}

void showButton(Game& game, LoginWindow& window, const LoginArea& area, bool pressed) {
    // With no canvas nothing is drawn, but the click still runs its action.
    if (!window.Background.canvas) {
        return;
    }
    const Rect& at = area.button;
    // The source rectangle selects one half of the button picture: at rest from x 0, pressed from
    // x width. For the login button, which is 57 wide, the pressed picture is drawn from x 57.
    const Rect half{pressed ? at.width : 0, 0, at.width, at.height};
    window.Background.canvas->drawPicture(game.ImageFiles[static_cast<std::size_t>(area.image)],
                                          half, at);
    window.Background.canvas->refresh();
}

}  // namespace

LoginWindow::LoginWindow(CanvasFactory& canvases) {
    Background.Name = "frmNet";
    Background.move(0, 0, kLoginWidth, kLoginHeight);
    // The canvas covers the whole window so the button pictures can be drawn at any area.
    Background.canvas = canvases.makeCanvas("frmNet", kLoginWidth, kLoginHeight);
    picLogin.Name = "picLogin";
    picLogin.Visible = false;
}

void frmNet_Activate(Game& game, LoginWindow& window) {
    window.Background.Picture = game.ImageFiles[kLoginBackgroundImage];
    // The background need not carry the buttons: each is drawn at rest over its place.
    for (const LoginArea& area : kLoginAreas) {
        showButton(game, window, area, false);
    }
    window.picLogin.move(11, 42, 328, 62);
    window.picLogin.Visible = false;
    // The browser starts one pixel up and left of the panel and is kBannerOverhang larger on each
    // axis, so its edges fall outside the panel's area.
    window.webLogin.Left = -1;
    window.webLogin.Top = -1;
    window.webLogin.Width = window.picLogin.Width + kBannerOverhang;
    window.webLogin.Height = window.picLogin.Height + kBannerOverhang;
    // Reset so the panel stays hidden until webLogin_DocumentComplete reports this page load.
    window.webLogin.DocumentComplete = false;
    window.webLogin.Address = game.Urls.url(kBannerPath);
    game.platform.loop.processEvents();
    frmNet_Focus(window, kNameBox);
}

void webLogin_DocumentComplete(LoginWindow& window) {
    window.webLogin.DocumentComplete = true;
    window.picLogin.Visible = true;
}

void frmNet_Focus(LoginWindow& window, int box) {
    for (int i : {kNameBox, kPasswordBox}) {
        TextBox& textBox = window.박스_로그인[static_cast<std::size_t>(i)];
        // Exactly one box is focused and tinted; a box value matching neither leaves both
        // unfocused and white.
        textBox.HasFocus = i == box;
        textBox.BackColor = textBox.HasFocus ? kFocusedBoxColour : kBoxColour;
    }
}

bool 박스_로그인_KeyPress(Game& game, LoginWindow& window, int box, int key) {
    if (key != kEnterKey) {
        return false;
    }
    // Enter in the password box acts as a left click at the login area's top-left corner, which
    // lies inside its inclusive bounds, so the sound, the button flash and the login all run.
    if (box == kPasswordBox) {
        const LoginArea& login = kLoginAreas.back();
        frmNet_MouseDown(game, window, MouseButton::Left, login.left, login.top);
        return true;
    }
    // Enter in the name box is left unconsumed when a password is already typed; with the password
    // box empty it moves the focus there.
    if (!window.박스_로그인[kPasswordBox].Text.empty()) {
        return false;
    }
    frmNet_Focus(window, kPasswordBox);
    return true;
}

void frmNet_MouseDown(Game& game, LoginWindow& window, MouseButton button, int x, int y) {
    // Only the right button is ignored; any other button counts as a press.
    if (button == MouseButton::Right) {
        return;
    }
    for (const LoginArea& area : kLoginAreas) {
        // Bounds are inclusive and areas are tried in kLoginAreas order; the first one hit acts,
        // and a click outside all of them does nothing.
        if (x < area.left || x > area.right || y < area.top || y > area.bottom) {
            continue;
        }
        소리_재생하기(game, "CLICK", 2, false);
        showButton(game, window, area, true);
        // The pressed picture stays for a tenth of a second; the action runs only after the rest
        // picture is back and pending events have run.
        Util_Wait(game, 0.1f);
        showButton(game, window, area, false);
        game.platform.loop.processEvents();
        performAction(game, window, area.action);
        return;
    }
}

void frmNet_Unload(Game& game, LoginWindow& window) {
    // Guarded so the window manager is told of the unload only once.
    if (!window.Loaded) {
        return;
    }
    window.Loaded = false;
    game.windows->unloaded(FormId::Login);
}

void frmNet_Closed(Game& game, LoginWindow& window) {
    // After a sign-in, frmNet_Unload has already cleared Loaded, so closing the window then does
    // not end the program.
    if (window.Loaded) {
        GameWindow_Unload(game);
    }
}

void frmNet_Login(Game& game, LoginWindow& window) {
    // Only ProgramEnds closes the game window; Stay and SignedIn leave it open.
    if (login(game, window) == Outcome::ProgramEnds) {
        GameWindow_Unload(game);
    }
}

}  // namespace matgo
