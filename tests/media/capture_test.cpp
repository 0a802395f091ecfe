/*
 * Tests the result window's capture button and the capture functions behind it. A left press
 * inside the button plays the click, draws the button's two frames, grabs one screen area, saves a
 * JPEG in a folder per day on the desktop, shows a message and asks whether to open the gallery
 * page. Every test builds its own CaptureTable, so files, dialogs and shell calls never carry over
 * between cases.
 */
#include "media/capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/capture_table.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"

namespace matgo {
namespace {

// Each time field is written without padding: the start time 9:05:07 gives 9, 5 and 7, so "957".
constexpr const char* kCaptureName = "홍길동_957.jpg";
// A point inside the button, whose drawn place starts at 94,164 and is 99 by 40.
constexpr int kCaptureX = 100;
constexpr int kCaptureY = 170;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void pressCapture(CaptureTable& t, MouseButton button = MouseButton::Left, int x = kCaptureX,
                  int y = kCaptureY) {
    picResult_MouseDown(t.game, button, x, y);
}

TEST(CaptureButton, PressedWithTheLeftButtonClicksAndSavesTheBoard) {
    CaptureTable t;
    pressCapture(t);

    EXPECT_EQ(t.sounds.names, std::vector<std::string>{"CLICK"});
    std::vector<Rect> drawn;
    // The headless platform's canvas records its operations; the cast reads it as a
    // RecordingCanvas.
    for (const CanvasOperation& op :
         static_cast<RecordingCanvas&>(*t.game.window.picResult.canvas).operations()) {
        if (op.kind == CanvasOperation::Kind::Picture) {
            EXPECT_EQ(op.picture, "btn_CaptureOK.gif");
            EXPECT_EQ(op.destination, (Rect{94, 164, 99, 40}));
            drawn.push_back(op.source);
        }
    }
    // The button picture is drawn twice to the same place, first from its second 99-pixel frame
    // and then from the first.
    EXPECT_EQ(drawn, (std::vector<Rect>{{99, 0, 99, 40}, {0, 0, 99, 40}}));
    EXPECT_EQ(t.hp.screen.areas(), std::vector<Rect>{kCaptureArea});
    EXPECT_EQ(FolderEntries(t.dayFolder()), std::vector<std::string>{kCaptureName});
    EXPECT_TRUE(t.game.window.picResult.Visible);
}

TEST(CaptureButton, OtherButtonsAndPlacesDoNothing) {
    struct Press {
        MouseButton button;
        int x;
        int y;
    };
    // Right and middle presses miss, as do points one pixel past the left, top and bottom edges: x
    // 93, y 163 and y 205.
    for (const Press press :
         {Press{MouseButton::Right, kCaptureX, kCaptureY},
          Press{MouseButton::Middle, kCaptureX, kCaptureY}, Press{MouseButton::Left, 93, 170},
          Press{MouseButton::Left, 100, 205}, Press{MouseButton::Left, 100, 163}}) {
        CaptureTable t;
        pressCapture(t, press.button, press.x, press.y);
        EXPECT_TRUE(t.hp.screen.areas().empty()) << press.x << "," << press.y;
        EXPECT_TRUE(t.hp.dialogs.shown().empty());
        EXPECT_FALSE(std::filesystem::exists(t.desktop() + "벨모라맞고캡쳐"));
    }
    // The corners of the button are inside it.
    for (const Press press :
         {Press{MouseButton::Left, 94, 164}, Press{MouseButton::Left, 193, 204}}) {
        CaptureTable t;
        pressCapture(t, press.button, press.x, press.y);
        EXPECT_EQ(t.hp.screen.areas().size(), 1u);
    }
}

TEST(CaptureButton, ShowsWhoCapturedAndWhenInTheMessageLabel) {
    // At 21:00:09 the file name gets "2109", with hour, minute and second unpadded, while the
    // caption writes the date with a zero-padded month and day.
    CaptureTable t({2026, 3, 14, 21, 0, 9});
    pressCapture(t);
    EXPECT_TRUE(t.game.window.lblMessage.Visible);
    EXPECT_EQ(t.game.window.lblMessage.Caption, "홍길동님의 화면캡춰2026-03-14  21시 0분 9초");
    EXPECT_EQ(FolderEntries(t.dayFolder()), std::vector<std::string>{"홍길동_2109.jpg"});
}

TEST(CaptureButton, OpensTheDayFolderAndOffersTheGalleryPage) {
    // Whatever the answer, the day folder is opened; the gallery address, built on the base URL
    // the table sets, is opened only after Yes.
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        CaptureTable t;
        t.hp.dialogs.script(answer);
        pressCapture(t);

        ASSERT_EQ(t.hp.dialogs.shown().size(), 1u);
        const MessageBoxRequest& question = t.hp.dialogs.shown()[0];
        EXPECT_EQ(question.caption, "캡춰업로드");
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        EXPECT_EQ(question.text,
                  "바탕화면 [벨모라맞고캡쳐]폴더로 성공적으로 저장되었습니다!!\r\n"
                  "카페에 올리시려면 [벨모라맞고 캡춰자랑] 코너에 올려주세요\r\n"
                  "다양한 이벤트가 제공됩니다\r\n\r\n"
                  "지금 카페에 올리시겠습니까?");
        std::vector<RecordingShell::Opened> expected{{t.dayFolder(), "", false}};
        if (answer == MessageAnswer::Yes) {
            expected.push_back({"http://127.0.0.1:8631/redir.asp?no=7", "", true});
        }
        EXPECT_EQ(t.hp.shell.log(), expected);
    }
}

TEST(CaptureButton, TheFirstCaptureOfADayMakesItsFolderAndTheNextReusesIt) {
    CaptureTable t;
    const CaptureOutcome first = Capture_ResultScreen(t.game);
    ASSERT_TRUE(first.saved) << first.error;
    EXPECT_EQ(first.file, t.dayFolder() + kCaptureName);

    // 61 seconds later the clock reads 9:06:08, so the second file, "968", lies beside the first.
    t.hp.loop.wait(61);
    const CaptureOutcome second = Capture_ResultScreen(t.game);
    ASSERT_TRUE(second.saved) << second.error;
    EXPECT_EQ(FolderEntries(t.dayFolder()),
              (std::vector<std::string>{kCaptureName, "홍길동_968.jpg"}));

    // A day later the same time of day falls on the 15th, so a new day folder holds a file of the
    // same name.
    t.hp.loop.wait(24 * 60 * 60);
    ASSERT_TRUE(Capture_ResultScreen(t.game).saved);
    EXPECT_EQ(FolderEntries(t.desktop() + "벨모라맞고캡쳐"),
              (std::vector<std::string>{"2026-03-14", "2026-03-15"}));
    EXPECT_EQ(FolderEntries(t.dayFolder("2026-03-15")), std::vector<std::string>{"홍길동_968.jpg"});
    // Capture_ResultScreen shows its question each time, so three captures leave three dialogs.
    EXPECT_EQ(t.hp.dialogs.shown().size(), 3u);
}

TEST(CaptureButton, TwoCapturesInOneSecondReplaceTheFileWhichKeepsItsTimesAndPermissions) {
    CaptureTable t;
    pressCapture(t);
    const std::string file = t.dayFolder() + kCaptureName;
    const std::string firstJpeg = contents(file);
    // The first file as a user may have left it: old times, own permissions and owner.
    const struct timespec times[2] = {{1'000'000'000, 123'000'000}, {1'100'000'000, 456'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Changing the owner needs the superuser, so the owner is set and checked only then.
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    }

    // A different board picture makes the second JPEG differ from the first, showing that the file
    // was really replaced.
    t.hp.screen.setPicture({1, 1, {200, 40, 40}});
    pressCapture(t);

    EXPECT_EQ(FolderEntries(t.dayFolder()), std::vector<std::string>{kCaptureName});
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, times[1].tv_nsec);
    EXPECT_EQ(after.st_atim.tv_sec, times[0].tv_sec);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
    }
    // Read last: reading may move the access time.
    EXPECT_NE(contents(file), firstJpeg);
}

TEST(CaptureButton, AnAccountNameNeverLeadsOutOfTheDayFolder) {
    // Names with path separators and dot parts; each must still land as one file directly in the
    // day folder, with nothing else made on the desktop.
    for (const char* name : {"../../escape", "a/b", "..", "/etc/passwd", "x\\..\\y"}) {
        CaptureTable t;
        t.game.Account.Name = name;
        const CaptureOutcome outcome = Capture_ResultScreen(t.game);
        ASSERT_TRUE(outcome.saved) << name << ": " << outcome.error;
        EXPECT_EQ(std::filesystem::path(outcome.file).parent_path().string() + "/", t.dayFolder());
        EXPECT_EQ(FolderEntries(t.dayFolder()).size(), 1u) << name;
        EXPECT_EQ(FolderEntries(t.desktop()),
                  (std::vector<std::string>{".keep", "벨모라맞고캡쳐"}));
        EXPECT_EQ(FolderEntries(t.desktop() + "벨모라맞고캡쳐"),
                  std::vector<std::string>{"2026-03-14"});
    }
}

// Slash, backslash, colon, the wildcard and quote signs, control characters and DEL become
// underscores, as do every dot of a ".." run and a leading dot. A lone inner dot stays, so "a.b"
// is kept and "a..b" gives "a__b".
TEST(CaptureName, UnsafeCharactersOfTheAccountNameAreReplaced) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"홍길동", "홍길동"},
        {"a/b", "a_b"},
        {"../../etc", "______etc"},
        {"a..b", "a__b"},
        {"a.b", "a.b"},
        {".hidden", "_hidden"},
        {"tab\there\x7f", "tab_here_"},
        {"x\\y:z*?\"<>|", "x_y_z______"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Capture_SafeName(c.name), c.safe) << c.name;
    }
    // The length is given so the zero byte stays part of the name instead of ending it.
    EXPECT_EQ(Capture_SafeName(std::string("a\0b", 3)), "a_b");
    EXPECT_EQ(Capture_FileName("홍길동", {2026, 1, 1, 0, 0, 0}), "홍길동_000.jpg");
    EXPECT_EQ(Capture_FileName("홍길동", {2026, 1, 1, 23, 59, 59}), "홍길동_235959.jpg");
    EXPECT_EQ(Capture_DayFolderName({2026, 1, 5, 0, 0, 0}), "2026-01-05");
}

TEST(CaptureButton, AFailureIsReportedAndNothingIsOpened) {
    const struct {
        const char* what;
        void (*arrange)(CaptureTable&);
    } cases[] = {
        // Permissions do not stop root, a regular file in the way does.
        {"desktop under a file",
         [](CaptureTable& t) {
             // scratch.file gives the path of a plain file it made, so no Desktop folder can be
             // made beneath it, even by the superuser.
             t.game.Program.DesktopPath = t.scratch.file("plain") + "/Desktop/";
         }},
        {"capture folder is a file",
         [](CaptureTable& t) { t.scratch.file("Desktop/벨모라맞고캡쳐"); }},
        {"day folder is a file",
         [](CaptureTable& t) { t.scratch.file("Desktop/벨모라맞고캡쳐/2026-03-14"); }},
        {"board cannot be grabbed", [](CaptureTable& t) { t.hp.screen.setFailing(true); }},
    };
    for (const auto& c : cases) {
        CaptureTable t;
        c.arrange(t);
        pressCapture(t);

        // Each failure shows one warning with an OK button, opens nothing in the shell and still
        // shows the message label.
        ASSERT_EQ(t.hp.dialogs.shown().size(), 1u) << c.what;
        const MessageBoxRequest& shown = t.hp.dialogs.shown()[0];
        EXPECT_EQ(shown.text, "벨모라맞고 캡춰에 실패하였습니다.\r\n잠시후 다시 시도해 주십시요 ");
        EXPECT_EQ(shown.caption, "벨모라맞고");
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        EXPECT_TRUE(t.hp.shell.log().empty()) << c.what;
        EXPECT_TRUE(t.game.window.lblMessage.Visible);
    }
}

}  // namespace
}  // namespace matgo
