/*
 * Adds every contact message as a new row, so the same message saved twice is kept twice; the time
 * is stored as whole milliseconds since the clock's epoch.
 */
#include "server/store/sqlite/SqliteContactStore.h"

namespace tarvolo::server {

void SqliteContactStore::Save(const ContactMessage& message) {
  auto lock = db_.Lock();
  db_.Prepare("INSERT INTO contact_messages (user_id, email, subject, description, sent_at) "
              "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, message.userId)
      .Bind(2, message.email)
      .Bind(3, message.subject)
      .Bind(4, message.description)
      .Bind(5, std::chrono::duration_cast<std::chrono::milliseconds>(message.sentAt.time_since_epoch()).count())
      .Run();
}

}  // namespace tarvolo::server
