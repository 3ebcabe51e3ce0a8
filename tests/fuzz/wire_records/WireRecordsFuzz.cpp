// Wire records as the client decodes them from the server's replies and pushed events: the first byte picks the
// record, the rest is its JSON text. Whatever a decoding takes survives the trip back: the record encoded and
// decoded again gives no fault and encodes the same.

#include "common/wire/RecordDecoder.h"
#include "common/wire/RecordEncoder.h"
#include "common/wire/WireRecords.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
  using namespace tarvolo;
  DecodeFaults faults;
  const Record record = DecodeRecordText<Record>(text, faults);
  const Json written = EncodeRecord(record);
  DecodeFaults again;
  const Record reread = DecodeRecord<Record>(written, again);
  fuzz::Require(again.empty(), "an encoded record decodes without a fault");
  fuzz::Require(fuzz::SameJson(EncodeRecord(reread), written), "an encoded record decodes to itself");
}

template <class... Records>
struct RecordList {
  static void RoundTripAt(std::size_t index, std::string_view text) {
    std::size_t at = 0;
    ((at++ == index ? RoundTrip<Records>(text) : void()), ...);
  }
  static constexpr std::size_t kCount = sizeof...(Records);
};

using Decoded = RecordList<tarvolo::UserLoginData, tarvolo::UserData, tarvolo::JoinData, tarvolo::CardShowData,
                           tarvolo::SideShowsPlayers, tarvolo::LobbyList, tarvolo::PrivateLobbyFreemiumList,
                           tarvolo::RealMoneyPrivateLobbyList, tarvolo::TournyLobbyList, tarvolo::TourneyJoinData,
                           tarvolo::TournyDetails, tarvolo::ScoreboardPlayerList, tarvolo::GetFriendsList,
                           tarvolo::FriendRequestList, tarvolo::InviteFriendPlayerList, tarvolo::PeerProfilePlayerContent,
                           tarvolo::LeaderboardPlayerList, tarvolo::Statistics, tarvolo::ShopItemDataList,
                           tarvolo::Verifications, tarvolo::LatestAppVersionInfo, tarvolo::UserVerification,
                           tarvolo::DailyRewardDataList, tarvolo::ReferAndEarnBonusDataList,
                           tarvolo::LeaderbordRewardsDataList, tarvolo::LeaveRoomData, tarvolo::PlayerCardsData,
                           tarvolo::TurnChangeData, tarvolo::PlayerActionPush, tarvolo::ReceivedMessage>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Decoded::RoundTripAt(data[0] % Decoded::kCount, tarvolo::fuzz::TextOf(data + 1, size - 1));
  return 0;
}
