#pragma once
// What the table's models say to the screen: each beat is a change the view draws (the state behind it is read
// from the model) or a moment it plays (a flight, a toast, a sound). Seat panels are numbered 0 to 5 round the
// screen: 0 is the user's own panel, 1 to 5 the opponents in screen order. Every text is plain text, drawn as it
// stands: names and chat lines are typed by players and never read as markup.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "client/core/runtime/Time.h"
#include "client/core/table/model/TableEvents.h"

namespace tarvolo::table {

using runtime::Duration;

inline constexpr int kSeatCount = 6;
inline constexpr int kOwnPanel = 0;

// Sounds of the table's moments; the sounds of flights and deals go with their animations.
enum class TableSound { PlaceBet, ReachMax, Winner, ButtonClick };
enum class ExchangeTarget { OpenCard, CloseCard };
enum class HomeReason { GameCancelled, LeftTable, TourneyOver, TableUnusable };

// Status line of the table and the app's common toast.
struct StatusShown {
  std::string text;
  friend bool operator==(const StatusShown&, const StatusShown&) = default;
};
struct StatusClosed {
  friend bool operator==(const StatusClosed&, const StatusClosed&) = default;
};
struct Toast {
  std::string text;
  Duration duration{};
  friend bool operator==(const Toast&, const Toast&) = default;
};

// Seats.
struct SeatChanged {
  int panel = 0;
  friend bool operator==(const SeatChanged&, const SeatChanged&) = default;
};
// A stack of chips flies from the seat to the pot; the pot text shows the model's pot when it lands.
struct ChipsToPot {
  int panel = 0;
  std::int64_t amount = 0;
  friend bool operator==(const ChipsToPot&, const ChipsToPot&) = default;
};
struct SeatDealt {
  int panel = 0;
  friend bool operator==(const SeatDealt&, const SeatDealt&) = default;
};
// The seat's win effect (and on the own panel the screen's).
struct SeatWon {
  int panel = 0;
  friend bool operator==(const SeatWon&, const SeatWon&) = default;
};

// Turn timer: one ring runs at a time, so a start empties every other ring. The ring's fill at any moment is
// TableRound::TurnFill(); `startFill` may pass 1 (a full turn), and the ring shows it clamped to 0..1.
struct TurnTimerStarted {
  int panel = 0;
  double startFill = 0;
  Duration duration{};
  friend bool operator==(const TurnTimerStarted&, const TurnTimerStarted&) = default;
};
struct TurnRingRed {
  int panel = 0;
  friend bool operator==(const TurnRingRed&, const TurnRingRed&) = default;
};
struct TurnRunningLow {
  int panel = 0;
  friend bool operator==(const TurnRunningLow&, const TurnRunningLow&) = default;
};
struct TurnTimerEnded {
  int panel = 0;
  friend bool operator==(const TurnTimerEnded&, const TurnTimerEnded&) = default;
};
struct TurnTimersReset {
  friend bool operator==(const TurnTimersReset&, const TurnTimersReset&) = default;
};
// The own turn's tick sound: on or off, and its volume.
struct TurnTick {
  bool on = false;
  float volume = 0;
  friend bool operator==(const TurnTick&, const TurnTick&) = default;
};

// Action bar and pot.
struct ActionBarChanged {
  friend bool operator==(const ActionBarChanged&, const ActionBarChanged&) = default;
};
// The own cards grow and the exchange targets light up (on), then go back (off).
struct TurnPulse {
  bool on = false;
  friend bool operator==(const TurnPulse&, const TurnPulse&) = default;
};
struct MoveRequested {
  MoveRequest move;
  friend bool operator==(const MoveRequested&, const MoveRequested&) = default;
};
// The user's free chips changed; the session store keeps them.
struct FreeChipsChanged {
  std::int64_t balance = 0;
  friend bool operator==(const FreeChipsChanged&, const FreeChipsChanged&) = default;
};
struct PotChanged {
  std::int64_t pot = 0;
  friend bool operator==(const PotChanged&, const PotChanged&) = default;
};
struct SideShowPopupOpened {
  std::string requesterName;
  int requesterAvatar = 0;
  friend bool operator==(const SideShowPopupOpened&, const SideShowPopupOpened&) = default;
};
struct SideShowCountdown {
  std::string text;
  friend bool operator==(const SideShowCountdown&, const SideShowCountdown&) = default;
};
struct SideShowPopupClosed {
  friend bool operator==(const SideShowPopupClosed&, const SideShowPopupClosed&) = default;
};

// Own cards and the middle cards.
struct OwnCardsChanged {
  friend bool operator==(const OwnCardsChanged&, const OwnCardsChanged&) = default;
};
// The chosen card, its lights and its dragged copy changed.
struct OwnChoiceChanged {
  friend bool operator==(const OwnChoiceChanged&, const OwnChoiceChanged&) = default;
};
// The user's exchange: the given card flies to the middle and the taken one into `position` (none: the own
// cards did not hold the given card, and the server's own-card update sets them). An empty taken card is a
// face-down closed card whose code arrives with the own cards.
struct OwnExchange {
  ExchangeTarget target = ExchangeTarget::OpenCard;
  std::optional<int> position;
  std::string taken;
  std::string given;
  friend bool operator==(const OwnExchange&, const OwnExchange&) = default;
};
// An opponent's exchange; `given` is the new open card (empty for the closed card, which stays face down).
struct OpponentExchange {
  int panel = 0;
  ExchangeTarget target = ExchangeTarget::OpenCard;
  std::string given;
  friend bool operator==(const OpponentExchange&, const OpponentExchange&) = default;
};
struct MiddleCardsShown {
  friend bool operator==(const MiddleCardsShown&, const MiddleCardsShown&) = default;
};

// The round and the table screen.
struct TableReset {
  friend bool operator==(const TableReset&, const TableReset&) = default;
};
struct WaitingBanner {
  bool shown = false;
  friend bool operator==(const WaitingBanner&, const WaitingBanner&) = default;
};
struct MenuUsable {
  bool usable = false;
  friend bool operator==(const MenuUsable&, const MenuUsable&) = default;
};
struct TableDetailsShown {
  std::string roomLabel;
  std::string modeLabel;
  std::string bootText;
  std::string maxChaalText;
  std::string potLimitText;
  bool open = false;
  friend bool operator==(const TableDetailsShown&, const TableDetailsShown&) = default;
};
struct TableDetailsClosed {
  friend bool operator==(const TableDetailsClosed&, const TableDetailsClosed&) = default;
};
// The room code shows; the popup itself (with the start button for the table's creator) opens only before the
// first game is set up.
struct PrivatePopupShown {
  std::string roomCode;
  bool isOwner = false;
  bool open = false;
  friend bool operator==(const PrivatePopupShown&, const PrivatePopupShown&) = default;
};
struct PrivateStartUsable {
  bool usable = false;
  friend bool operator==(const PrivateStartUsable&, const PrivateStartUsable&) = default;
};
struct PrivatePopupClosed {
  friend bool operator==(const PrivatePopupClosed&, const PrivatePopupClosed&) = default;
};
// The last game of a real-money bundle: the prize pool's winner (an empty player when nobody won it).
struct WinnerPopup {
  int userId = 0;
  std::string name;
  int avatar = 0;
  int amount = 0;
  bool isOwn = false;
  bool canContinue = false;
  friend bool operator==(const WinnerPopup&, const WinnerPopup&) = default;
};
// The round's shuffle proof, checked at the round end.
struct ShuffleChecked {
  bool verified = false;
  std::string detail;
  friend bool operator==(const ShuffleChecked&, const ShuffleChecked&) = default;
};
// The table is over for the user: load the home screen, with a toast when there is one.
struct TakeHome {
  HomeReason reason = HomeReason::LeftTable;
  std::string toast;
  std::optional<std::int64_t> wonLostAmount;
  friend bool operator==(const TakeHome&, const TakeHome&) = default;
};
struct TourneyWaitingRoom {
  bool open = false;
  friend bool operator==(const TourneyWaitingRoom&, const TourneyWaitingRoom&) = default;
};
// The tournament clock's text ("mm:ss"); it shows from its first text.
struct TourneyClockShown {
  std::string text;
  friend bool operator==(const TourneyClockShown&, const TourneyClockShown&) = default;
};

// Chat. User text is plain text, never markup.
struct ChatSendRequested {
  std::string text;
  friend bool operator==(const ChatSendRequested&, const ChatSendRequested&) = default;
};
// A bubble at the end of the chat log: the user's own (no name) or another player's.
struct ChatLineAdded {
  bool own = false;
  std::string text;
  std::string name;
  int avatar = 0;
  friend bool operator==(const ChatLineAdded&, const ChatLineAdded&) = default;
};
struct ChatDot {
  bool shown = false;
  friend bool operator==(const ChatDot&, const ChatDot&) = default;
};
struct SeatChatBubble {
  int panel = 0;
  std::string text;
  friend bool operator==(const SeatChatBubble&, const SeatChatBubble&) = default;
};
struct SeatChatBubbleClosed {
  int panel = 0;
  friend bool operator==(const SeatChatBubbleClosed&, const SeatChatBubbleClosed&) = default;
};
struct SoundPlayed {
  TableSound sound = TableSound::ButtonClick;
  friend bool operator==(const SoundPlayed&, const SoundPlayed&) = default;
};

using TableBeat =
    std::variant<StatusShown, StatusClosed, Toast, SeatChanged, ChipsToPot, SeatDealt, SeatWon, TurnTimerStarted,
                 TurnRingRed, TurnRunningLow, TurnTimerEnded, TurnTimersReset, TurnTick, ActionBarChanged, TurnPulse,
                 MoveRequested, FreeChipsChanged, PotChanged, SideShowPopupOpened, SideShowCountdown,
                 SideShowPopupClosed, OwnCardsChanged, OwnChoiceChanged, OwnExchange, OpponentExchange,
                 MiddleCardsShown, TableReset, WaitingBanner, MenuUsable, TableDetailsShown, TableDetailsClosed,
                 PrivatePopupShown, PrivateStartUsable, PrivatePopupClosed, WinnerPopup, ShuffleChecked, TakeHome,
                 TourneyWaitingRoom, TourneyClockShown, ChatSendRequested, ChatLineAdded, ChatDot, SeatChatBubble,
                 SeatChatBubbleClosed, SoundPlayed>;

// Where the models' beats go: the table controller plays them, tests record them.
class TableBeats {
 public:
  virtual ~TableBeats() = default;
  virtual void Play(const TableBeat& beat) = 0;
};

}  // namespace tarvolo::table
