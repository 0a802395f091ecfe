#include "shell/program_tables.h"

namespace matgo {

namespace {

// Every path the game addresses on its server. "/today/gostop.asp" begins with "/" and is still
// appended to the base unchanged.
constexpr std::string_view kPaths[] = {
    "home/sub/chk4.asp", "ad/login.asp",     "home/sub/lgo.asp",      "home/sub/svp2.asp",
    "redir.asp?no=1",    "redir.asp?no=2",   "redir.asp?no=3",        "redir.asp?no=4",
    "redir.asp?no=6",    "redir.asp?no=7",   "redir.asp?no=9",        "ad/ad.asp",
    "ad/web3.asp?sid=",  "ad/result2.asp?sflag=", "/today/gostop.asp", "home/sub/item.asp",
    "home/sub/itemuse.asp",
};

}  // namespace

void UrlTable::setBase(std::string base) {
    base_ = std::move(base);
    entries_.clear();
    for (std::string_view path : kPaths) {
        entries_.emplace(std::string(path), base_ + std::string(path));
    }
}

std::string UrlTable::url(std::string_view path) const {
    if (path.empty()) {
        return base_;
    }
    const auto it = entries_.find(path);
    return it == entries_.end() ? std::string() : it->second;
}

void UrlTable::setUrl(std::string_view path, std::string address) {
    entries_.insert_or_assign(std::string(path), std::move(address));
}

}  // namespace matgo
