/*
 * Turns chat beats into bubbles and server requests, and the panel's controls into calls on the
 * round. A sent line leaves through SendLine() to the round; the request itself goes out when a
 * ChatSendRequested beat reaches Play(), and a bubble is drawn only for a ChatLineAdded beat.
 * Prepare() must run before the first beat, since it readies the bubble templates and connects the
 * buttons.
 */
#include "client/core/table/screen/TableChatView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "client/core/runtime/Utf8.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/screen/TableSprites.h"

namespace tarvolo::table {
namespace {

constexpr std::string_view kMessageText = "msgText";
constexpr std::string_view kNameText = "Player Name";
constexpr std::string_view kAvatar = "avtar";
// A character is about half as wide as the font is tall; a line is a little taller than the font.
constexpr float kCharacterWidth = 0.5F;
constexpr float kLineHeight = 1.2F;

// The bubble grows with the lines its message wraps into beyond what the template holds.
void FitBubbleToText(runtime::Node& bubble, runtime::Node& messageNode, const runtime::Text& message) {
  const runtime::Vec2 box = messageNode.Size();
  const float lineHeight = message.fontSize * kLineHeight;
  // At least one character a line, so a box narrower than a character can't lead to a division by
  // zero below.
  const float perLine = std::max(1.0F, std::floor(box.x / (message.fontSize * kCharacterWidth)));
  // Counted in decoded characters, not bytes; otherwise text outside ASCII would be measured too
  // long.
  const auto characters = static_cast<float>(runtime::DecodeUtf8(message.text).size());
  const float needed = std::ceil(characters / perLine) * lineHeight;
  if (needed <= box.y) return;
  const float extra = needed - box.y;
  messageNode.SetSize({box.x, needed});
  bubble.SetSize({bubble.Size().x, bubble.Size().y + extra});
}

}  // namespace

TableChatView::TableChatView(runtime::WidgetBinder& widgets, TableRound& round, TableRequests& requests,
                             runtime::LifetimeToken scene, std::function<void()> click)
    : round_(round),
      requests_(requests),
      scene_(std::move(scene)),
      click_(std::move(click)),
      chatPopup_(widgets.Require<LeanPopup>("chatPopup")),
      chatBtn_(widgets.Require<runtime::Button>("chatBtn")),
      chatCloseBtn_(widgets.Require<runtime::Button>("chatCloseBtn")),
      messageDotGo_(widgets.RequireNode("messageDotGo")),
      msgFieldInp_(widgets.Require<runtime::InputField>("msgFieldInp")),
      sendBtn_(widgets.Require<runtime::Button>("sendBtn")),
      scrollRect_(widgets.Require<runtime::ScrollView>("scrollRect")),
      content_(widgets.Require<runtime::VerticalLayout>("content")),
      myChat_(widgets.RequireNode("myChat")),
      opponentChat_(widgets.RequireNode("opponentChat")) {}

void TableChatView::Prepare() {
  // Rich text is switched off on the two templates that AddBubble() clones, so tags typed into a
  // name or message show as plain characters.
  for (runtime::Node* bubble : {myChat_, opponentChat_}) {
    for (std::string_view part : {kMessageText, kNameText}) {
      if (runtime::Node* text = bubble->FindDescendant(part)) {
        if (auto* label = text->GetComponent<runtime::Text>()) label->richText = false;
      }
    }
  }
  messageDotGo_->SetActive(false);
  chatBtn_->onClick.AddListener([this] {
    click_();
    SetPanelOpen(true);
  });
  chatCloseBtn_->onClick.AddListener([this] {
    click_();
    SetPanelOpen(false);
  });
  sendBtn_->onClick.AddListener([this] {
    click_();
    SendLine();
  });
}

void TableChatView::Play(const TableBeat& beat) {
  // Overload resolution picks the handler: the chat beats have their own Show(), and other beat
  // types fall to the header's empty template and do nothing.
  std::visit([this](const auto& played) { Show(played); }, beat);
}

void TableChatView::Show(const ChatSendRequested& beat) {
  // The answer may arrive after the table is gone, so the lambda carries its own copy of the scene
  // token and checks it before it reaches round_ through `this`.
  requests_.SendChat(beat.text, [this, scene = scene_](int statusCode, const std::string& message) {
    if (scene.Alive()) round_.OnChatAnswered(statusCode, message);
  });
}

void TableChatView::Show(const ChatLineAdded& beat) { AddBubble(beat); }

void TableChatView::Show(const ChatDot& beat) { messageDotGo_->SetActive(beat.shown); }

void TableChatView::SendLine() {
  // The text is copied before the field is cleared, because the round still needs it afterwards.
  const std::string text = msgFieldInp_->text();
  msgFieldInp_->SetText({});
  round_.SendChat(text);
}

void TableChatView::SetPanelOpen(bool open) {
  if (open) {
    chatPopup_->Open();
    messageDotGo_->SetActive(false);
  } else {
    chatPopup_->Close();
  }
  // The round is told of both opening and closing, so its own record of the panel follows what is
  // on screen.
  round_.SetChatOpen(open);
}

void TableChatView::AddBubble(const ChatLineAdded& line) {
  const runtime::Node& model = line.own ? *myChat_ : *opponentChat_;
  // Each line gets a fresh clone and the template itself stays unchanged; a part the layout lacks
  // is skipped.
  runtime::Node& bubble = content_->node().AddChild(model.Clone());
  bubble.SetActive(true);
  if (runtime::Node* avatar = bubble.FindDescendant(kAvatar)) {
    if (auto* picture = avatar->GetComponent<runtime::Image>()) picture->sprite = AvatarSprite(line.avatar);
  }
  if (runtime::Node* name = bubble.FindDescendant(kNameText)) {
    if (auto* label = name->GetComponent<runtime::Text>()) label->text = line.name;
  }
  if (runtime::Node* message = bubble.FindDescendant(kMessageText)) {
    if (auto* label = message->GetComponent<runtime::Text>()) {
      label->text = line.text;
      FitBubbleToText(bubble, *message, *label);
    }
  }
  // The order matters: the bubble has its final height before the layout is rebuilt, and the
  // scroll position is set last, against the content that includes the new bubble.
  content_->Rebuild();
  scrollRect_->SetVerticalNormalizedPosition(0.0F);
}

}  // namespace tarvolo::table
