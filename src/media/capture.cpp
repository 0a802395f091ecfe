/*
 * Saves the game board as a JPEG in a dated folder under a capture folder on the desktop, then
 * tells the user how it went. Capture_ResultScreen makes the two folders, shows a caption with the
 * account name and time, grabs the board area into a DIB and writes it. On success it opens the
 * day folder and asks whether to open the sharing page; otherwise it shows a failure box. The file
 * name comes from Capture_FileName, whose account part passes through Capture_SafeName.
 */
#include "media/capture.h"

#include <cstdio>
#include <optional>

#include "media/dib_section.h"
#include "media/jpeg_writer.h"
#include "online/web_channel.h"
#include "shell/paths.h"

namespace matgo {

namespace {

constexpr std::string_view kUploadCaption = "캡춰업로드";
constexpr std::string_view kUnsafeCharacters = "/\\:*?\"<>|";

std::string uploadQuestion() {
    return std::string("바탕화면 [벨모라맞고캡쳐]폴더로 성공적으로 저장되었습니다!!") + "\r\n" +
           "카페에 올리시려면 [벨모라맞고 캡춰자랑] 코너에 올려주세요" + "\r\n" +
           "다양한 이벤트가 제공됩니다" + "\r\n" + "\r\n" + "지금 카페에 올리시겠습니까?";
}

std::string failureMessage() {
    return std::string("벨모라맞고 캡춰에 실패하였습니다.") + "\r\n" +
           "잠시후 다시 시도해 주십시요 ";
}

// Bytes 0x80 and above pass, so multi-byte UTF-8 characters in a name are kept intact.
bool unsafeByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || kUnsafeCharacters.find(c) != std::string_view::npos;
}

void showMessage(Game& game, const TimeOfDay& now) {
    Label& label = game.window.lblMessage;
    label.Caption = game.Account.Name + "님의 화면캡춰" + Capture_DayFolderName(now) + "  " +
                    std::to_string(now.hour) + "시 " + std::to_string(now.minute) + "분 " +
                    std::to_string(now.second) + "초";
    label.Visible = true;
    // Pending events are processed so that the label can be drawn before the grab that follows.
    game.platform.loop.processEvents();
}

JpegSaveResult saveGrab(Game& game, const std::string& file) {
    const std::optional<RgbImage> picture = game.platform.screen.grabBoard(kCaptureArea);
    cDIBSection dib;
    // A failed grab or a failed DIB conversion both end here, without writing a file.
    if (!picture || !dib.CreateFromPicture(*picture)) {
        return {false, "Cannot grab the game board"};
    }
    return Jpeg_SaveDib(dib, file, kCaptureQuality);
}

void reportSaved(Game& game, const std::string& dayFolder) {
    Shell_Open(game, dayFolder);
    const MessageAnswer answer =
        game.platform.dialogs.messageBox({uploadQuestion(), std::string(kUploadCaption),
                                          MessageButtons::YesNo, MessageIcon::Question});
    if (answer == MessageAnswer::Yes) {
        Web_OpenPost(game, game.Urls.url(kCaptureGalleryPath));
    }
}

void reportFailed(Game& game) {
    game.platform.dialogs.messageBox(
        {failureMessage(), game.Program.Title, MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace

std::string Capture_DayFolderName(const TimeOfDay& time) {
    char text[16];
    // The modulo keeps each field to its width, so the text fits in 16 bytes: ten characters and
    // the terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year % 10000, time.month % 100,
                  time.day % 100);
    return text;
}

std::string Capture_SafeName(std::string_view name) {
    std::string safe(name);
    for (std::size_t i = 0; i < safe.size(); ++i) {
        // The test reads the original name, so a byte already replaced does not break a run.
        // "a..b" becomes "a__b" and ".x" becomes "_x", while "a.b" stays as it is.
        const bool dotRun = name[i] == '.' && ((i > 0 && name[i - 1] == '.') ||
                                               (i + 1 < name.size() && name[i + 1] == '.'));
        if (unsafeByte(name[i]) || dotRun || (i == 0 && name[i] == '.')) {
            safe[i] = '_';
        }
    }
    return safe;
}

std::string Capture_FileName(std::string_view accountName, const TimeOfDay& time) {
    // There is no padding: 9:05:30 gives "name_9530.jpg".
    return Capture_SafeName(accountName) + "_" + std::to_string(time.hour) +
           std::to_string(time.minute) + std::to_string(time.second) + ".jpg";
}

CaptureOutcome Capture_ResultScreen(Game& game) {
    Files& files = game.platform.files;
    const std::string captureFolder =
        Path_WithSeparator(game.Program.DesktopPath) + std::string(kCaptureFolderName);
    const std::string dayFolder =
        captureFolder + Capture_DayFolderName(game.platform.clock.localTime()) + "/";
    // The day folder is made only if its parent was made. A failure still shows the message and
    // then ends in the failure box.
    const bool foldersReady = files.createFolder(captureFolder) && files.createFolder(dayFolder);
    showMessage(game, game.platform.clock.localTime());

    // The file is named by the time of saving, read afresh.
    CaptureOutcome outcome;
    outcome.file = dayFolder + Capture_FileName(game.Account.Name, game.platform.clock.localTime());
    const JpegSaveResult saved = foldersReady
                                     ? saveGrab(game, outcome.file)
                                     : JpegSaveResult{false, "Cannot make the folder " + dayFolder};
    outcome.saved = saved.saved;
    outcome.error = saved.error;
    if (outcome.saved) {
        reportSaved(game, dayFolder);
    } else {
        reportFailed(game);
    }
    return outcome;
}

}  // namespace matgo
