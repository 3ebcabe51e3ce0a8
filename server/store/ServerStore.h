#pragma once
// All persistent stores of the server over one SQLite database in the data folder.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "server/store/AccountStore.h"
#include "server/store/AttemptCounterStore.h"
#include "server/store/ChipLedger.h"
#include "server/store/ContactStore.h"
#include "server/store/GameRecordStore.h"
#include "server/store/OneTimeCodeStore.h"
#include "server/store/TokenStore.h"

namespace tarvolo::server {

class SqliteDatabase;

struct StoreOptions {
  // An access token not used for this long stops being live.
  std::chrono::seconds tokenIdleLimit = std::chrono::hours(24 * 30);
  // The time tokens are issued and used at.
  std::function<StoreTime()> clock = [] { return std::chrono::system_clock::now(); };
  // Where a failed statement or transaction is written, one line each; the server gives its own log, so that
  // these lines carry the same stamp as the rest. Standard error, unstamped, when no log is given.
  std::function<void(std::string_view line)> log = [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
};

class ServerStore {
 public:
  // Opens (creating when missing) the database file; an error text when it cannot be opened.
  static std::variant<std::unique_ptr<ServerStore>, std::string> Open(const std::filesystem::path& file,
                                                                      StoreOptions options = {});
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  AccountStore& Accounts() { return *accounts_; }
  TokenStore& Tokens() { return *tokens_; }
  ChipLedger& Chips() { return *chips_; }
  OneTimeCodeStore& Codes() { return *codes_; }
  GameRecordStore& Games() { return *games_; }
  ContactStore& Contacts() { return *contacts_; }
  AttemptCounterStore& Attempts() { return *attempts_; }

 private:
  ServerStore(std::unique_ptr<SqliteDatabase> database, StoreOptions options);

  std::unique_ptr<SqliteDatabase> database_;
  std::unique_ptr<AccountStore> accounts_;
  std::unique_ptr<TokenStore> tokens_;
  std::unique_ptr<ChipLedger> chips_;
  std::unique_ptr<OneTimeCodeStore> codes_;
  std::unique_ptr<GameRecordStore> games_;
  std::unique_ptr<ContactStore> contacts_;
  std::unique_ptr<AttemptCounterStore> attempts_;
};

}  // namespace tarvolo::server
