/*
 * Sends the result of the user's finished hand to the game service when online, then acts on the
 * decoded answer. Report_HandResult posts the text built by Report_ResultPayload through Net_Post
 * and decodes the reply. It then branches on the reply. An empty reply, or an "SOK" reply with bad
 * figures, shows an information box. An "ER" reply shows the service's own message. A well-formed
 * "SOK" reply copies six figures into the account record and the user's player state.
 */
#include "online/result_report.h"

#include <vector>

#include "online/web_channel.h"
#include "online/whole_number.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

constexpr std::string_view kResultPath = "home/sub/svp2.asp";
// This counts the fields Reply_Split returns, including the empty text after the closing
// separator: "SOK" and six figures, each followed by "|", split into eight.
constexpr std::size_t kAcceptedFields = 8;

void inform(Game& game, const std::string& text, MessageIcon icon) {
    game.platform.dialogs.messageBox({text, game.Program.Title, MessageButtons::Ok, icon});
}

// "SOK", balance, index score, wins, losses, draws, mission wins and the empty closing field.
bool acceptedFiguresValid(const std::vector<std::string>& fields) {
    if (fields.size() != kAcceptedFields) {
        return false;
    }
    // Only indices 1 to 6 are tested. Field 0 is the "SOK" tag and field 7 the trailing empty
    // field.
    for (std::size_t i = 1; i <= 6; ++i) {
        if (!Text_IsWholeNumber(fields[i])) {
            return false;
        }
    }
    return true;
}

// Expects fields already passed by acceptedFiguresValid, because indices 1 to 6 are read
// unchecked. The account takes the figures first, then the user's state copies them from the
// account, so both hold the same texts.
void takeServiceFigures(Game& game, const std::vector<std::string>& fields) {
    AccountRecord& account = game.Account;
    account.Balance = fields[1];
    account.IndexScore = fields[2];
    account.Wins = fields[3];
    account.Losses = fields[4];
    account.Draws = fields[5];
    account.MissionWins = fields[6];
    PlayerState& user = game.Players[kUser];
    user.Money = account.Balance;
    user.Wins = account.Wins;
    user.Losses = account.Losses;
    user.Draws = account.Draws;
    user.MissionWins = account.MissionWins;
}

}  // namespace

std::string Report_ResultPayload(const Game& game, std::string_view result,
                                 std::string_view mission) {
    // The change of balance since the deal, computed by BCals_Subtract on the figures as text.
    const std::string change = BCals_Subtract(game.Account.Balance, game.HandStartBalance);
    // Only a won hand can have met its mission for the user.
    const std::string_view missionFlag = result == "W" && mission == "1" ? "1" : "0";
    // Five fields, each closed by "|": version, name, result, change and mission flag. A lost hand
    // with mission "1" still sends flag "0".
    return game.Program.ClientVersion + "|" + game.Account.Name + "|" + std::string(result) + "|" +
           change + "|" + std::string(missionFlag) + "|";
}

void Report_HandResult(Game& game, std::string_view result, std::string_view mission) {
    // Offline play posts nothing and leaves the local figures untouched.
    if (!game.OnlineMode) {
        return;
    }
    const std::string reply =
        Net_Post(game, game.Urls.url(kResultPath), Report_ResultPayload(game, result, mission));
    // A time-out, a failed send and a payload that cannot be encoded all arrive here as the empty
    // reply.
    if (reply.empty()) {
        inform(game,
               "게임정보가 올바르지 않아 점수저장에 실패하였습니다 \r\n잠시후 다시 게임에 "
               "접속하여 이용해 주시기 바랍니다   ",
               MessageIcon::Information);
        return;
    }
    // A reply that does not decode becomes empty, matches neither prefix and falls through to the
    // event pass.
    const std::string decoded = Net_DecodeReply(game, reply);
    if (decoded.starts_with("ER")) {
        const std::vector<std::string> fields = Reply_Split(decoded, '|');
        // An "ER" reply without a separator shows an empty critical box.
        inform(game, fields.size() > 1 ? fields[1] : std::string(), MessageIcon::Critical);
        return;
    }
    if (decoded.starts_with("SOK")) {
        const std::vector<std::string> fields = Reply_Split(decoded, '|');
        if (!acceptedFiguresValid(fields)) {
            inform(game,
                   "게임정보 저장중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 "
                   "바랍니다   ",
                   MessageIcon::Information);
            return;
        }
        takeServiceFigures(game, fields);
        return;
    }
    // Any other reply changes no figures.
    game.platform.loop.processEvents();
}

}  // namespace matgo
