#pragma once
// The table's chat panel: the message field and send control, the scrolling log of bubbles (the user's own on
// one side, other players' with their name on the other), and the new-message dot on the chat control. Lines
// are sent through the table's requests and drawn only when the server echoes them back; every text is plain.

#include <functional>
#include <string>

#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/VerticalLayout.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableRound.h"
#include "client/core/table/socket/TableRequests.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo::table {

class TableChatView {
 public:
  // `click` is the table's button sound.
  TableChatView(runtime::WidgetBinder& widgets, TableRound& round, TableRequests& requests,
                runtime::LifetimeToken scene, std::function<void()> click);

  // Wires the controls; the log starts empty and the dot hidden.
  void Prepare();
  void Play(const TableBeat& beat);

 private:
  void Show(const ChatSendRequested& beat);
  void Show(const ChatLineAdded& beat);
  void Show(const ChatDot& beat);
  template <class Beat>
  void Show(const Beat&) {}

  void SendLine();
  void SetPanelOpen(bool open);
  void AddBubble(const ChatLineAdded& line);

  TableRound& round_;
  TableRequests& requests_;
  runtime::LifetimeToken scene_;
  std::function<void()> click_;
  LeanPopup* chatPopup_;
  runtime::Button* chatBtn_;
  runtime::Button* chatCloseBtn_;
  runtime::Node* messageDotGo_;
  runtime::InputField* msgFieldInp_;
  runtime::Button* sendBtn_;
  runtime::ScrollView* scrollRect_;
  runtime::VerticalLayout* content_;
  runtime::Node* myChat_;
  runtime::Node* opponentChat_;
};

}  // namespace tarvolo::table
