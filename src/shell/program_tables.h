// The program's identity record, its picture-file table, its web-address table and the roster of
// computer opponents: filled once at start-up and read everywhere afterwards.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace matgo {

struct ProgramInfo {
    std::string ClientVersion;
    std::string AppName;
    std::string Title;
    std::string RunVer;
    std::string RunExe;
    std::string RunUp;
    std::string RunPath;
    std::string DesktopPath;
};

constexpr int kImageFileCount = 41;
using ImageFileTable = std::array<std::string, kImageFileCount>;

// Web addresses: the game server base URL (ending in "/") and every fixed path appended to it.
class UrlTable {
public:
    void setBase(std::string base);
    const std::string& base() const { return base_; }
    // The full address of a path of the table ("home/sub/chk4.asp"); the empty text for a path
    // the table does not hold.
    std::string url(std::string_view path) const;
    // Replaces the address of a path (the ranking panel gets the user's name appended).
    void setUrl(std::string_view path, std::string address);

private:
    std::string base_;
    std::map<std::string, std::string, std::less<>> entries_;
};

struct Opponent {
    std::string Name;
    std::string Sex;
};

constexpr int kOpponents = 5;
using OpponentRosterTable = std::array<Opponent, kOpponents>;

}  // namespace matgo
