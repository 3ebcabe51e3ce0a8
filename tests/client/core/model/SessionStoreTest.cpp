/*
 * Checks what a session remembers and where it keeps it. Preferences go through the manager into
 * the settings store, with most names and values encrypted, and read back defaults when nothing is
 * stored. Table state such as the room, the joined table's data and the player's cards lives in
 * memory and is cleared on leaving a room. A decoded user record is copied into both the manager
 * and the game data, and the chip balance is held there as a 64-bit integer. The last tests cover
 * card codes and the picture paths built from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/model/UserData.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using SessionStore = testing::SessionFixture;

TEST_F(SessionStore, PreferencesReadTheirDefaultsWhenNothingIsStored) {
  EXPECT_FALSE(manager().isLogin());
  EXPECT_EQ(manager().UserId(), -1);
  EXPECT_EQ(manager().UserLoginType(), LoginType::Guest);
  EXPECT_EQ(manager().UserName(), "");
  EXPECT_EQ(manager().AccessToken(), "");
  EXPECT_EQ(manager().profileImgType(), ProfileImageType::DefultProfile);
  EXPECT_EQ(manager().profileImgIndex(), 0);
  EXPECT_EQ(manager().UserChipsAmount(), 0.0);
  EXPECT_EQ(manager().NotificationToken(), "_NotificationID_");
  EXPECT_FALSE(manager().SmsPermisssion());
  EXPECT_TRUE(manager().isSmsOn());
  EXPECT_TRUE(manager().isBGMusic());
  EXPECT_TRUE(manager().isSfxEffects());
  EXPECT_EQ(manager().GameSessionEndTime(), "");
  EXPECT_EQ(manager().tableCounter(), 0);
  // Reading a default must not write it, or a later change of the default would not reach the
  // user.
  EXPECT_TRUE(settings.entries.empty());
}

TEST_F(SessionStore, PreferencesKeepWhatIsWrittenUnderEncryptedNames) {
  manager().isLogin(true);
  manager().UserId(42);
  manager().UserLoginType(LoginType::EmailOtp);
  manager().UserEmail("a@b.example");
  manager().AccessToken("token-123");
  manager().profileImgType(ProfileImageType::FBImage);
  manager().profileImgIndex(17);
  manager().NotificationToken("push-1");
  manager().isBGMusic(false);
  manager().LastPlayGameDate("2026-12-22");

  EXPECT_TRUE(manager().isLogin());
  EXPECT_EQ(manager().UserId(), 42);
  EXPECT_EQ(manager().UserLoginType(), LoginType::EmailOtp);
  EXPECT_EQ(manager().UserEmail(), "a@b.example");
  EXPECT_EQ(manager().AccessToken(), "token-123");
  EXPECT_EQ(manager().profileImgType(), ProfileImageType::FBImage);
  EXPECT_EQ(manager().profileImgIndex(), 17);
  EXPECT_EQ(manager().NotificationToken(), "push-1");
  EXPECT_FALSE(manager().isBGMusic());
  EXPECT_EQ(manager().LastPlayGameDate(), "2026-12-22");

  // The token's key keeps its historical spelling, and neither names nor values are stored in the clear.
  EXPECT_TRUE(settings.HasKey(encryptor.Encrypt("_String_NotificationTocken")));
  // Names and values are both searched, as either could give away what is stored.
  for (const auto& [name, value] : settings.entries) {
    EXPECT_EQ(name.find("AccessToken"), std::string::npos);
    EXPECT_EQ(value.find("token-123"), std::string::npos);
  }
}

TEST_F(SessionStore, AFlagIsTrueOnlyWhenItsStoredIntIsOne) {
  // Written past the manager, straight into the encrypted store, because the manager's own setter
  // takes a bool and could not produce a 2.
  encryptor.SetInt("isSmsOn", 2);
  EXPECT_FALSE(manager().isSmsOn());
  encryptor.SetInt("isSmsOn", 1);
  EXPECT_TRUE(manager().isSmsOn());
}

TEST_F(SessionStore, TableCounterIsAPlainEntry) {
  manager().tableCounter(1);
  // Stored under its own name as readable text, unlike the encrypted preferences, so the entry can
  // be looked up directly.
  EXPECT_EQ(settings.entries.at("tableCounter"), "1");
  EXPECT_EQ(manager().tableCounter(), 1);
}

TEST_F(SessionStore, ComputedValuesComeFromTheDeviceAndConfiguration) {
  EXPECT_EQ(manager().DeviceId(), "TestPhone_0123456789abcdef");
  EXPECT_EQ(manager().AppVersion(), "1.0.0");
  EXPECT_EQ(manager().logFilePath, "/tmp/tarvolo-test/logfile.txt");
  EXPECT_EQ(manager().PrivacyPolicyURL(), "https://operator.example/privacy-policy/");
  EXPECT_EQ(manager().TermsConditionURL(), "https://operator.example/terms-conditions/");
  EXPECT_EQ(manager().CurelError, "Unknown Error");
  EXPECT_EQ(manager().SocketPauseIdelTime, 5.0f);
  EXPECT_EQ(GameManager::IV, PayloadCipher::Iv{});
}

TEST_F(SessionStore, SetUserDataCopiesTheUserIntoTheSession) {
  const UserData user = DecodeRecordText<UserData>(
      R"({"UserId": 9, "Name": "Meera", "Mobile": "9876543210", "Email": "m@x.example", "LoginType": 1,
          "ProfileImageType": 1, "ProfileImage": 23, "Level": 4, "VCoins": 125000, "ReferralCode": "MEE9"})");
  // Fills both objects: identity and profile go to the manager, and the coins become the balance.
  SetUserData(user, manager(), data());
  // The token is not part of the user record, so it is set by a separate call.
  SetAcessToken(manager(), "fresh-token");

  EXPECT_EQ(manager().UserId(), 9);
  EXPECT_EQ(manager().UserName(), "Meera");
  EXPECT_EQ(manager().MobileNumber(), "9876543210");
  EXPECT_EQ(manager().UserEmail(), "m@x.example");
  EXPECT_EQ(manager().UserLoginType(), LoginType::MobileOtp);
  EXPECT_EQ(manager().profileImgType(), ProfileImageType::FBImage);
  EXPECT_EQ(manager().profileImgIndex(), 23);
  EXPECT_EQ(manager().Level, 4);
  EXPECT_EQ(manager().UserChipsAmount(), 125000.0);
  EXPECT_EQ(manager().ReffrealCode, "MEE9");
  EXPECT_EQ(manager().AccessToken(), "fresh-token");
}

TEST_F(SessionStore, BalancesKeepAllSixtyFourBits) {
  data().VcoinUpdate(3'000'000'000);
  EXPECT_EQ(data().GetVcoin(), 3'000'000'000);
  // Passing through a double would round this to 9,007,199,254,740,992, one coin less.
  data().VcoinUpdate(9'007'199'254'740'993);  // 2^53 + 1: no double holds it
  EXPECT_EQ(data().GetVcoin(), 9'007'199'254'740'993);

  UserData user;
  // 2^53 + 3 is odd as well and would become ...996 as a double, so the path through the user
  // record must also stay in integers.
  user.VCoins = 9'007'199'254'740'995;
  SetUserData(user, manager(), data());
  EXPECT_EQ(data().GetVcoin(), 9'007'199'254'740'995);
}

TEST_F(SessionStore, SettingTheChipAmountSetsTheBalanceToItsIntegerPart) {
  // The fraction is cut towards zero, not rounded down: 12.9 gives 12 and -2.7 gives -2. The 5e9
  // row needs more than 32 bits.
  for (const auto& [amount, balance] : std::vector<std::pair<double, std::int64_t>>{
           {12.9, 12}, {-2.7, -2}, {0.4, 0}, {5e9, 5'000'000'000}}) {
    manager().UserChipsAmount(amount);
    EXPECT_EQ(data().GetVcoin(), balance) << amount;
    // The amount itself keeps its fraction, but it is compared at float precision only.
    EXPECT_FLOAT_EQ(static_cast<float>(manager().UserChipsAmount()), static_cast<float>(amount));
  }
}

TEST_F(SessionStore, LeavingARoomForgetsTheTableButKeepsTheVariant) {
  // Every value below is moved off its cleared state first, so the checks after the reset cannot
  // pass by accident.
  manager().RoomId = "room-5";
  manager().gameType = GameType::RealMoney;
  manager().gameMode = GameMode::TvJ;
  data().isPrivateGame = true;
  data().roomJoinData.RoomId = "room-5";
  data().roomJoinJsonData = Json{{"RoomId", "room-5"}};
  data().myCardsJson = Json{{"Cards", Json::array()}};
  data().SetCardsToGameDataMyCards({"As", "Kd", "2c"});

  data().ResetGameDataAfterLeavingRoom();

  // "-1" is the mark for being in no room, whereas the joined table's own id goes back to empty
  // text.
  EXPECT_EQ(manager().RoomId, "-1");
  EXPECT_EQ(manager().gameType, GameType::Freemium);
  // The variant survives the reset, so it is still TvJ although the room and its cards are gone.
  EXPECT_EQ(manager().gameMode, GameMode::TvJ);
  EXPECT_FALSE(data().isPrivateGame);
  EXPECT_EQ(data().roomJoinData.RoomId, "");
  EXPECT_TRUE(data().roomJoinJsonData.is_null());
  EXPECT_TRUE(data().myCardsJson.is_null());
  EXPECT_TRUE(data().myCards.empty());
}

TEST_F(SessionStore, ResetLeavesNoStoredSettingAndTheDefaultsReadBack) {
  manager().isLogin(true);
  manager().UserId(42);
  manager().UserName("kept until deleted");
  manager().tableCounter(1);
  // The count is compared before and after, since the setters above may already have saved.
  const int savesBefore = settings.saveCount;

  manager().ResetStoredPreferences();

  // The plain table counter has to go too, not just the encrypted entries.
  EXPECT_TRUE(settings.entries.empty());
  EXPECT_GT(settings.saveCount, savesBefore);
  EXPECT_FALSE(manager().isLogin());
  EXPECT_EQ(manager().UserId(), -1);
  EXPECT_EQ(manager().UserName(), "");
  EXPECT_EQ(manager().tableCounter(), 0);
}

TEST_F(SessionStore, OwnCardsAreKeptInDisplayOrderForTheVariant) {
  manager().gameMode = GameMode::Tv3;
  // The hand is arranged on the way in: 3s As 2s forms A-2-3 and is kept as As 2s 3s. The variant
  // is read from the manager, so it must be set before the cards.
  data().SetCardsToGameDataMyCards({"3s", "As", "2s"});
  EXPECT_EQ(GameData::ConvertCardToString(data().myCards), (std::vector<std::string>{"As", "2s", "3s"}));
  EXPECT_EQ(data().myCards[0].cardValue, u'A');
  EXPECT_EQ(data().myCards[0].cardType, u's');
}

using SessionData = testing::SessionFixture;

TEST_F(SessionData, CardsAndPicturesAreNamedByTheirCodes) {
  Card ten;
  ten.SetCard("Th");
  EXPECT_EQ(ten.cardValue, u'T');
  EXPECT_EQ(ten.cardType, u'h');
  // The lookup tables are keyed by the single characters of a card code. Ten is T, so there is no
  // entry for '1'.
  EXPECT_EQ(data().rankOrder.at(static_cast<char>(ten.cardValue)), 10);
  EXPECT_EQ(data().suitOrder.at(static_cast<char>(ten.cardType)), 2);
  EXPECT_FALSE(data().rankOrder.contains('1'));

  Card odd;
  // A code too short to hold a suit keeps its text, and the suit stays the null character.
  odd.SetCard("X");
  EXPECT_EQ(odd.card, "X");
  EXPECT_EQ(odd.cardType, u'\0');

  // "Zz" names no card but survives the round trip, because the conversion keeps the original
  // text.
  const std::vector<std::string> codes{"Ks", "Zz", "2d"};
  EXPECT_EQ(GameData::ConvertCardToString(GameData::ConvertStringToCard(codes)), codes);
  // The doubled backslash is one character in the path itself.
  EXPECT_EQ(GameData::GetCard("Qc"), "Cards\\Qc");
  EXPECT_EQ(GameData::GetAvtar(7), "Avatars\\7");
  // -1 means that no player has asked for a side show.
  EXPECT_EQ(data().SideShowRequestUserId, -1);
}

}  // namespace
}  // namespace tarvolo
