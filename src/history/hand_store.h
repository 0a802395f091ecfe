// The hands the user played in the window, kept in a SQLite file of his own: each hand's record
// is written in one transaction when it ends (or as unfinished when the program closes during
// it), and the latest are read back newest first. A store that cannot be opened or written
// (a folder without the right to write, a full disk) loses the record it was given and says why;
// it never stops the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/hand_record.h"

struct sqlite3;

namespace matgo {

struct StoredHand {
    std::int64_t id = 0;
    HandRecord record;
};

class HandStore {
  public:
    // The file lies in the folder, which is made when the first hand is kept.
    explicit HandStore(std::string folder);
    ~HandStore();
    HandStore(const HandStore&) = delete;
    HandStore& operator=(const HandStore&) = delete;

    // False when the record could not be kept; problem() then says why.
    bool keep(const HandRecord& record);
    // At most `count` hands, the newest first; a record that no longer reads is left out.
    std::vector<StoredHand> latest(int count);
    const std::string& problem() const { return problem_; }
    std::string path() const;

  private:
    bool open(bool create);
    bool fail(const std::string& what);

    std::string folder_;
    sqlite3* db_ = nullptr;
    std::string problem_;
};

// Where the store lies: "velmora-matgo" in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share). Either variable may be missing (null or empty).
std::string HandStore_Folder(const char* dataHome, const char* home);

}  // namespace matgo
