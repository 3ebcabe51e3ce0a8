/*
 * Declares the SQLite-backed writer of contact messages; it borrows the database, which has to
 * outlive it.
 */
#pragma once

#include "server/store/ContactStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteContactStore final : public ContactStore {
 public:
  explicit SqliteContactStore(SqliteDatabase& db) : db_(db) {}
  void Save(const ContactMessage& message) override;

 private:
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
