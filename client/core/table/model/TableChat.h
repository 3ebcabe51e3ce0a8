#pragma once
// The table's chat: a line is sent unless it is blank, and shows only when the server echoes it back, in the
// log and, for another player's line, in a bubble at that player's seat and as a dot while the chat is closed.

#include <array>
#include <string>

#include "client/core/table/model/SeatRing.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"
#include "client/core/table/model/TableEvents.h"

namespace tarvolo::table {

class TableChat {
 public:
  TableChat(TableClock& clock, TableBeats& beats, const SeatRing& seats)
      : clock_(clock), beats_(beats), seats_(seats) {}

  // The message field's text when send is pressed; nothing is sent for an empty or all-blank text.
  void Send(const std::string& text);
  void OnSendAnswered(int statusCode, const std::string& message);
  void SetPanelOpen(bool open) { panelOpen_ = open; }
  void Receive(const ChatMessage& message);

 private:
  TableClock& clock_;
  TableBeats& beats_;
  const SeatRing& seats_;
  bool panelOpen_ = false;
  std::array<TaskHandle, kSeatCount> bubbleClose_{};
};

}  // namespace tarvolo::table
