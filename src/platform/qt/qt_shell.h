// The desktop shell: web addresses open in the user's browser and folders and documents in their
// default application, through the desktop's opener ("xdg-open"; for web addresses Debian's
// "sensible-browser" where there is none); a program is started directly with the parameters as
// its one argument, never through a command interpreter. Only http and https addresses and paths
// that exist are opened; anything else is refused.
//
// The opener runs detached with its output dropped: what it or the browser says is nothing the
// player should read in his terminal. Where no opener is installed, nothing is opened, written or
// said.
//
// An address to open with an empty form post goes to the browser as a small page that submits an
// empty form to it at once. The page is a private file of this user in the runtime folder (or the
// temporary folder); it is left there for the browser to read after the game has ended.
#pragma once

#include <QString>

#include "platform/shell.h"

namespace matgo {

class QtShell final : public Shell {
  public:
    // Folder for the form-post pages; by default the user's runtime folder.
    explicit QtShell(QString pageFolder = defaultPageFolder());

    static QString defaultPageFolder();

    using Shell::open;
    bool open(const std::string& target, const std::string& parameters) override;
    bool openPost(const std::string& address) override;

  private:
    QString pageFolder_;
};

// The page that posts an empty form to the address as soon as the browser shows it.
QString FormPostPage(const QString& address);

}  // namespace matgo
