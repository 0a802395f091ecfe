// Saving the result screen: the capture button of the result window grabs the top-left 800 x 600
// of the game board and writes it as a JPEG file into a folder of the day under the capture
// folder on the desktop, opens that folder and offers the page where captures are shared.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

constexpr std::string_view kCaptureFolderName = "벨모라맞고캡쳐/";
constexpr std::string_view kCaptureGalleryPath = "redir.asp?no=7";
constexpr Rect kCaptureArea{0, 0, 800, 600};
constexpr int kCaptureQuality = 90;

struct CaptureOutcome {
    bool saved = false;
    std::string file;   // the file written, or the one that could not be
    std::string error;  // why it failed
};

// The capture button's work after its click feedback: folders, message label, grab, save, and
// the question or the failure message that follows.
CaptureOutcome Capture_ResultScreen(Game& game);

// The name of the day's folder: the ISO date, "2026-01-31".
std::string Capture_DayFolderName(const TimeOfDay& time);
// The account name made safe as part of a file name: separators, "..", control characters and
// characters that file systems refuse become "_", and a leading "." too (it would hide the file).
std::string Capture_SafeName(std::string_view name);
// Safe account name + "_" + hour, minute and second without leading zeros + ".jpg".
std::string Capture_FileName(std::string_view accountName, const TimeOfDay& time);

}  // namespace matgo
