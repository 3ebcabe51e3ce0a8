/*
 * Answers the sign-in, sign-up, sign-out and profile requests. Each handler that takes input reads
 * it through RequestFields, turns a noted problem into a 422 reply and only then uses the values.
 * Signing in by code takes two requests: PreLogin or PreRegister sends a code through SendCode,
 * and Login or Register checks it through CheckCode. The two requests share nothing but the store,
 * where the code and its counters are filed under the login key's value, so both must name the
 * same address. Guests go straight to the second request, and both ways end in SignedIn, which
 * issues the token.
 */
#include "server/rest/AccountRoutes.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "common/wire/APIName.h"
#include "server/rest/UserRecord.h"
#include "server/store/Secrets.h"

namespace tarvolo::server {
namespace {

constexpr std::size_t kMaxIdChars = 200;
constexpr std::size_t kMinNameChars = 3;
constexpr std::size_t kMaxNameChars = 30;
constexpr std::string_view kMarkupCharacters = "<>";
constexpr const char* kLedgerNotWriting = "Sign-up is paused because chips cannot be recorded just now. Please try again later.";
constexpr int kMaxProfileImage = 999;
constexpr const char* kUnknownAccount = "User not found";

// Digits only, so a leading plus sign, a space or a dash fails the number even when its length
// fits.
bool IsMobileNumber(const std::string& text) {
  return text.size() >= 10 && text.size() <= 15 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsEmailAddress(const std::string& text) {
  const auto at = text.find('@');
  if (text.size() > 254 || at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) {
    return false;
  }
  const auto dot = text.find('.', at + 2);
  return dot != std::string::npos && dot + 1 < text.size() &&
         std::none_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// An empty result can mean a name left out or a name refused, and only fields.Problem() tells the
// two apart, so callers look there before they use the name.
std::optional<std::string> ReadName(RequestFields& fields, bool required) {
  auto name = required ? fields.Text("Name", kMaxNameChars) : fields.OptionalText("Name", kMaxNameChars);
  // Counts characters and not bytes by leaving out UTF-8 continuation bytes (binary 10xxxxxx):
  // "Zoë" is four bytes but three characters and passes, while "éa" is three bytes but two
  // characters and is refused.
  const auto characters = name ? std::count_if(name->begin(), name->end(),
                                                [](unsigned char c) { return (c & 0xC0) != 0x80; })
                                 : 0;
  if (name && static_cast<std::size_t>(characters) < kMinNameChars) {
    fields.Reject("Enter valid name. Minimum 3 character needed");
    return std::nullopt;
  }
  // A name is shown at every seat and in the lists; markup in it would be drawn in the others' screens.
  if (name && name->find_first_of(kMarkupCharacters) != std::string::npos) {
    fields.Reject("A name cannot contain < or >");
    return std::nullopt;
  }
  return name;
}

// Fills just the one field that belongs to the login type; the other two keep their defaults.
NewAccount NewAccountFor(const LoginKey& key) {
  NewAccount account;
  account.loginType = key.type;
  switch (key.type) {
    case LoginType::MobileOtp: account.mobile = key.value; break;
    case LoginType::EmailOtp: account.email = key.value; break;
    case LoginType::Guest: account.guestId = key.value; break;
  }
  return account;
}

// Has no word for a guest, who would come out as "mobile number". Register therefore picks
// "device" itself, and the code paths that use this word are not reached by guests.
const char* AddressWord(LoginType type) { return type == LoginType::EmailOtp ? "email" : "mobile number"; }

// A pause is a request made too early (as it always was); the other limits are the caller's too many requests.
ApiReply Refused(const CodeRefusal& refusal, LoginType type) {
  return Failure(refusal.limit == CodeLimit::ResendPause ? 422 : 429, RefusalMessage(refusal, AddressWord(type)));
}

}  // namespace

// The limiter is built from config_ and store_, so those members must stay declared ahead of it.
// The references are kept, so the config, store and outbox must outlive this object.
AccountRoutes::AccountRoutes(const ServerConfig& config, ServerStore& store, CodeOutbox& outbox, WallClock now)
    : config_(config),
      store_(store),
      outbox_(outbox),
      now_(std::move(now)),
      limiter_(config_.accounts, store_.Attempts()) {}

// The handlers capture this object, so it must stay alive and in place for as long as the routes
// are in use. The flag is true for the handlers that use call.user without checking it for null.
std::vector<Route> AccountRoutes::Routes() {
  return {
      {std::string(APIName::LoginPreURL), false, [this](const RouteCall& call) { return PreLogin(call); }},
      {std::string(APIName::SignUpPreURL), false, [this](const RouteCall& call) { return PreRegister(call); }},
      {std::string(APIName::LoginURL), false, [this](const RouteCall& call) { return Login(call); }},
      {std::string(APIName::SignUpURL), false, [this](const RouteCall& call) { return Register(call); }},
      {std::string(APIName::LogoutURL), true, [this](const RouteCall& call) { return Logout(call); }},
      {std::string(APIName::GetProfileURL), true, [this](const RouteCall& call) { return Profile(call); }},
      {std::string(APIName::UpdateProfile), true, [this](const RouteCall& call) { return UpdateProfile(call); }},
  };
}

// An empty key must go with a problem noted in fields: the callers dereference fields.Problem(),
// or the key itself, on the strength of that.
std::optional<LoginKey> AccountRoutes::ReadLoginKey(RequestFields& fields, bool guestAllowed) {
  // A further login type needs this range widened as well as a case below, since a value without a
  // case ends in an empty key with no problem noted.
  const auto type = fields.Int("LoginType", 0, 2);
  if (!type) return std::nullopt;
  LoginKey key{static_cast<LoginType>(*type), {}};
  switch (key.type) {
    case LoginType::Guest: {
      if (!guestAllowed) {
        fields.Reject("A guest needs no verification code");
        return std::nullopt;
      }
      auto guestId = fields.Text("GuestId", kMaxIdChars);
      if (!guestId) return std::nullopt;
      key.value = std::move(*guestId);
      return key;
    }
    case LoginType::MobileOtp: {
      auto mobile = fields.Text("Mobile", 32);
      if (!mobile) return std::nullopt;
      if (!IsMobileNumber(*mobile)) {
        fields.Reject("Please enter valid mobile number.");
        return std::nullopt;
      }
      key.value = std::move(*mobile);
      return key;
    }
    case LoginType::EmailOtp: {
      auto email = fields.Text("Email", 254);
      if (!email) return std::nullopt;
      // Lower case is applied before the key is made, so spellings that differ only in the case of
      // their letters lead to one account, one code and one set of counters. The unsigned char
      // matters because tolower is undefined for negative values.
      std::transform(email->begin(), email->end(), email->begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (!IsEmailAddress(*email)) {
        fields.Reject("Please enter valid email.");
        return std::nullopt;
      }
      key.value = std::move(*email);
      return key;
    }
  }
  return std::nullopt;
}

std::optional<ApiReply> AccountRoutes::SendCode(const LoginKey& key, std::string_view source) {
  // Without limits on new codes, asking again and again would undo the limit on wrong tries per code.
  const auto now = now_();
  if (const auto refusal = limiter_.MaySendCode(key.value, source, now)) return Refused(*refusal, key.type);
  const std::string code = RandomDigits(static_cast<std::size_t>(config_.accounts.codeDigits));
  // The code is stored before it goes out, so it can already be checked when it reaches the
  // player. The same instant serves the limit, the lifetime and the count.
  store_.Codes().Save(key.value, code, now, now + std::chrono::seconds(config_.accounts.codeLifetimeSeconds),
                      config_.accounts.codeAttempts);
  outbox_.Send(key.type, key.value, code);
  // Send reports no result, so a code that failed to go out counts like one that arrived.
  limiter_.CodeSent(key.value, now);
  return std::nullopt;
}

std::optional<ApiReply> AccountRoutes::CheckCode(const LoginKey& key, RequestFields& fields, std::string_view source) {
  // A guest has no address that could receive a code, so there is nothing to check and
  // "VerificationCode" is not even read.
  if (key.type == LoginType::Guest) return std::nullopt;
  const auto code = fields.Text("VerificationCode", 16);
  if (!code) return Failure(422, *fields.Problem());
  const auto now = now_();
  // Asked before the store looks at the code, so a caller over a limit gets the same refusal for a
  // right code as for a wrong one, and the stored code's own tries are not touched.
  if (const auto refusal = limiter_.MayCheckCode(key.value, source, now)) return Refused(*refusal, key.type);
  switch (store_.Codes().Check(key.value, *code, now)) {
    case CodeCheck::Accepted:
      limiter_.RightCode(key.value);
      return std::nullopt;
    case CodeCheck::Wrong:
      // Wrong and TooManyAttempts count toward the limits across codes. Expired and NoCode do not.
      limiter_.WrongCode(key.value, source, now);
      return Failure(422, "Invalid verification code. Please try again.");
    case CodeCheck::Expired: return Failure(422, "The verification code has expired. Please request a new one.");
    case CodeCheck::NoCode: return Failure(422, "Please request a verification code first.");
    case CodeCheck::TooManyAttempts:
      limiter_.WrongCode(key.value, source, now);
      return Failure(422, "Too many wrong attempts. Please request a new verification code.");
  }
  return Failure(422, "Invalid verification code. Please try again.");
}

// Register calls this after creating the account, so that the new friend can be in the count. A
// missing owner or a missing or misshapen setting ends it without payment, and the sign-up still
// succeeds.
void AccountRoutes::PayReferralBonus(const std::string& referralCode) {
  const auto owner = store_.Accounts().FindByReferralCode(referralCode);
  const auto freemium = config_.settings.find("Freemium");
  if (!owner || freemium == config_.settings.end() || !freemium->is_object()) return;
  const auto ladder = freemium->find("ReferAndEarnBonuses");
  if (ladder == freemium->end() || !ladder->is_array() || ladder->empty()) return;
  // At least 1, because a count of 0 would make the index below wrap around to a huge number.
  const auto friends = static_cast<std::size_t>(std::max(1, store_.Accounts().CountReferrals(referralCode)));
  // Friends beyond the end of the ladder earn its last step: with three steps, friend 1 takes
  // index 0, and friend 5 takes min(5, 3) - 1 = 2.
  const auto& step = (*ladder)[std::min(friends, ladder->size()) - 1];
  // A step that is not an object gives end(), so it drops out in the same test as a step without
  // "VCoins". A fractional amount is not an integer and pays nothing.
  const auto coins = step.is_object() ? step.find("VCoins") : step.end();
  if (coins == step.end() || !coins->is_number_integer()) return;
  store_.Chips().Credit(owner->userId, Currency::VCoins, coins->get<std::int64_t>(),
                        fmt::format("referral bonus, friend {}", friends));
}

// The balances are read here, after Register has made its credits, so the reply to a sign-up
// already shows the signup bonus. If no token can be issued after a sign-up, the new account stays
// in place.
ApiReply AccountRoutes::SignedIn(const Account& account, std::string_view deviceId, std::string message) {
  const auto token = store_.Tokens().Issue(account.userId, deviceId);
  if (!token) return Failure(500, "Could not sign in. Please try again.");
  auto content = BuildUserRecord(account, store_.Chips().AllBalances(account.userId));
  content["AccessToken"] = *token;
  return Ok(std::move(message), std::move(content));
}

ApiReply AccountRoutes::PreLogin(const RouteCall& call) {
  RequestFields fields(call.payload);
  const auto key = ReadLoginKey(fields, false);
  if (!key) return Failure(422, *fields.Problem());
  // Looked up before SendCode, so an address without an account is sent no code and uses up none
  // of its hourly codes.
  if (!store_.Accounts().FindByLogin(*key)) return Failure(404, kUnknownAccount);
  if (auto refused = SendCode(*key, call.source)) return *refused;
  return Ok("Verification code sent successfully");
}

ApiReply AccountRoutes::PreRegister(const RouteCall& call) {
  RequestFields fields(call.payload);
  const auto key = ReadLoginKey(fields, false);
  // The name and the image numbers are checked and thrown away. Register reads them again from its
  // own request; reading them here reports a bad value before a code is sent.
  ReadName(fields, true);
  fields.Int("ProfileImageType", 0, 1);
  fields.Int("ProfileImage", 0, kMaxProfileImage);
  const auto referral = fields.OptionalText("ReferralCode", 32);
  // This check must come before the key is dereferenced below. It covers all the fields read so
  // far.
  if (fields.Problem()) return Failure(422, *fields.Problem());
  if (store_.Accounts().FindByLogin(*key)) {
    return Failure(422, fmt::format("An account with this {} already exists. Please log in.", AddressWord(key->type)));
  }
  if (referral && !store_.Accounts().FindByReferralCode(*referral)) return Failure(422, "Invalid referral code.");
  if (auto refused = SendCode(*key, call.source)) return *refused;
  return Ok("Verification code sent successfully");
}

ApiReply AccountRoutes::Login(const RouteCall& call) {
  RequestFields fields(call.payload);
  const auto key = ReadLoginKey(fields, true);
  const auto deviceId = fields.Text("DeviceId", kMaxIdChars);
  if (fields.Problem()) return Failure(422, *fields.Problem());
  const auto account = store_.Accounts().FindByLogin(*key);
  if (!account) return Failure(404, kUnknownAccount);
  // CheckCode reads one more field after the problem check above, and so answers for that field
  // itself. It comes after the account lookup, so a login for an unknown account costs no try.
  if (auto refused = CheckCode(*key, fields, call.source)) return *refused;
  return SignedIn(*account, *deviceId, "Login successfully");
}

ApiReply AccountRoutes::Register(const RouteCall& call) {
  RequestFields fields(call.payload);
  const auto key = ReadLoginKey(fields, true);
  const auto name = ReadName(fields, true);
  const auto imageType = fields.Int("ProfileImageType", 0, 1);
  const auto image = fields.Int("ProfileImage", 0, kMaxProfileImage);
  const auto deviceId = fields.Text("DeviceId", kMaxIdChars);
  const auto referral = fields.OptionalText("ReferralCode", 32);
  if (fields.Problem()) return Failure(422, *fields.Problem());
  if (store_.Accounts().FindByLogin(*key)) {
    return Failure(422, fmt::format("An account with this {} already exists. Please log in.",
                                    key->type == LoginType::Guest ? "device" : AddressWord(key->type)));
  }
  // This and the duplicate check stand before CheckCode, so a request that would fail on them
  // leaves the code and its tries alone.
  if (referral && !store_.Accounts().FindByReferralCode(*referral)) return Failure(422, "Invalid referral code.");
  if (auto refused = CheckCode(*key, fields, call.source)) return *refused;

  // A new account starts with chips: none is opened while the ledger cannot record them.
  if (!store_.Chips().CanWrite()) return Failure(503, kLedgerNotWriting);

  NewAccount fresh = NewAccountFor(*key);
  fresh.name = *name;
  fresh.profileImageType = *imageType;
  fresh.profileImage = *image;
  fresh.referredBy = referral.value_or("");
  const auto account = store_.Accounts().Create(fresh);
  if (!account) return Failure(500, "The account could not be created. Please try again.");
  // The credit needs the new user id, so it follows Create. A configured amount of zero or less
  // writes no ledger entry.
  if (config_.accounts.newAccountVCoins > 0) {
    store_.Chips().Credit(account->userId, Currency::VCoins, config_.accounts.newAccountVCoins, "signup bonus");
  }
  if (referral) PayReferralBonus(*referral);
  return SignedIn(*account, *deviceId, "Registered successfully");
}

ApiReply AccountRoutes::Logout(const RouteCall& call) {
  // The token is revoked before the listener runs, so a client whose links are then let go finds
  // its old token already withdrawn. The listener may be unset, and it learns the user, not which
  // token ended.
  store_.Tokens().Revoke(call.token);
  if (sessionEnded_) sessionEnded_(call.user->userId);
  return Ok("Logout successfully");
}

ApiReply AccountRoutes::Profile(const RouteCall& call) {
  return Ok("Success", BuildUserRecord(*call.user, store_.Chips().AllBalances(call.user->userId)));
}

// Each field is optional, and one that was left out stays empty in the change.
ApiReply AccountRoutes::UpdateProfile(const RouteCall& call) {
  RequestFields fields(call.payload);
  ProfileChange change;
  change.name = ReadName(fields, false);
  change.profileImageType = fields.OptionalInt("ProfileImageType", 0, 1);
  change.profileImage = fields.OptionalInt("ProfileImage", 0, kMaxProfileImage);
  change.isSelfDeclared = fields.OptionalInt("IsSelfDeclared", 0, 1);
  change.isSmsNotify = fields.OptionalInt("IsSmsNotify", 0, 1);
  if (fields.Problem()) return Failure(422, *fields.Problem());
  const auto updated = store_.Accounts().UpdateProfile(call.user->userId, change);
  if (!updated) return Failure(401, "Unauthenticated request");
  // Built from the updated account, since call.user still holds the values from before the change.
  return Ok("Profile Updated Successfully", BuildUserRecord(*updated, store_.Chips().AllBalances(updated->userId)));
}

}  // namespace tarvolo::server
