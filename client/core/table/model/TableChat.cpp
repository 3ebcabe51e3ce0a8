/*
 * Turns the user's typed lines into send requests and the lines received from the server into
 * beats for the log, the dot and the seat bubbles. The seat ring tells the user's own echo from
 * another player's line and finds the sender's panel. Each panel has one pending bubble close.
 */
#include "client/core/table/model/TableChat.h"

#include <algorithm>
#include <cctype>

#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {

void TableChat::Send(const std::string& text) {
  // True for an empty text as well. The unsigned char matters, since isspace is undefined for
  // negative char values.
  const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  if (blank) return;
  beats_.Play(ChatSendRequested{text});
}

void TableChat::OnSendAnswered(int statusCode, const std::string& message) {
  if (statusCode != 200) beats_.Play(Toast{"Something went wrong" + message, TableTimings::kToast});
}

void TableChat::Receive(const ChatMessage& message) {
  if (message.text.empty()) return;
  if (message.senderUserId == seats_.OwnUserId()) {
    const Player* own = seats_.OwnPlayer();
    beats_.Play(ChatLineAdded{true, message.text, "", own ? own->ProfileImage : 0});
    return;
  }
  // Played before the seat lookup, so a line from a sender without a panel still sets the dot.
  beats_.Play(ChatDot{!panelOpen_});
  const auto panel = seats_.OpponentPanelOfUser(message.senderUserId);
  if (!panel) return;
  const Player& sender = *seats_.Panel(*panel).player;
  beats_.Play(ChatLineAdded{false, message.text, sender.Name, sender.ProfileImage});
  beats_.Play(SeatChatBubble{*panel, message.text});
  // A later line keeps its bubble for its own four seconds.
  TaskHandle& close = bubbleClose_[static_cast<std::size_t>(*panel)];
  close.Cancel();
  close = clock_.After(TableTimings::kChatBubble, [this, panel = *panel] { beats_.Play(SeatChatBubbleClosed{panel}); });
}

}  // namespace tarvolo::table
