/*
 * Opens the SQLite database and builds every store on that single connection object. Open reports
 * a failure as text and hands out a ServerStore only once the attempt and token tables are
 * prepared.
 */
#include "server/store/ServerStore.h"

#include "server/store/sqlite/SqliteAccountStore.h"
#include "server/store/sqlite/SqliteAttemptCounterStore.h"
#include "server/store/sqlite/SqliteChipLedger.h"
#include "server/store/sqlite/SqliteContactStore.h"
#include "server/store/sqlite/SqliteDatabase.h"
#include "server/store/sqlite/SqliteGameRecordStore.h"
#include "server/store/sqlite/SqliteOneTimeCodeStore.h"
#include "server/store/sqlite/SqliteTokenStore.h"

namespace tarvolo::server {

std::variant<std::unique_ptr<ServerStore>, std::string> ServerStore::Open(const std::filesystem::path& file,
                                                                           StoreOptions options) {
  auto opened = SqliteDatabase::Open(file, options.log);
  if (auto* error = std::get_if<std::string>(&opened)) return *error;
  if (!SqliteAttemptCounterStore::PrepareTable(*std::get<0>(opened))) {
    return "cannot prepare the attempt counters in " + file.string();
  }
  if (!SqliteTokenStore::PrepareTable(*std::get<0>(opened))) return "cannot prepare the access tokens in " + file.string();
  // make_unique cannot reach the private constructor, hence the plain new, owned at once by the
  // unique_ptr.
  return std::unique_ptr<ServerStore>(new ServerStore(std::move(std::get<0>(opened)), std::move(options)));
}

// Members are initialised in the order the class declares them, so database_ must stay declared
// first: each store is given a reference to it. Destruction runs in reverse, and the database
// outlives the stores.
ServerStore::ServerStore(std::unique_ptr<SqliteDatabase> database, StoreOptions options)
    : database_(std::move(database)),
      accounts_(std::make_unique<SqliteAccountStore>(*database_)),
      tokens_(std::make_unique<SqliteTokenStore>(*database_, options.tokenIdleLimit, std::move(options.clock))),
      chips_(std::make_unique<SqliteChipLedger>(*database_)),
      codes_(std::make_unique<SqliteOneTimeCodeStore>(*database_)),
      games_(std::make_unique<SqliteGameRecordStore>(*database_)),
      contacts_(std::make_unique<SqliteContactStore>(*database_)),
      attempts_(std::make_unique<SqliteAttemptCounterStore>(*database_)) {}

// Defined here because the header only forward-declares SqliteDatabase, and unique_ptr needs the
// complete type to delete it.
ServerStore::~ServerStore() = default;

}  // namespace tarvolo::server
