// The chat window of the game window: a read-only text view that shows the game's chat box with
// each run's colour and boldness, keeping the newest line in view.
#pragma once

#include <QTextBrowser>
#include <cstdint>

namespace matgo {

class ChatBox;

class ChatView : public QTextBrowser {
    Q_OBJECT

  public:
    explicit ChatView(QWidget* parent = nullptr);
    // Shows the box's text when it changed since the last call.
    void follow(const ChatBox& box);

  private:
    std::uint64_t shownRevision_ = 0;
    bool shownOnce_ = false;
};

}  // namespace matgo
