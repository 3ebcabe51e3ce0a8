/*
 * Keeps at most one pending code per address, as a digest and not as the code itself. Save
 * replaces the address's row, attempts included. Check reads the row under the lock and then
 * either deletes it, when the code is accepted, expired or out of attempts, or lowers its attempts
 * by one. An accepted code is thus used up, and the next Check finds none until another Save.
 */
#include "server/store/sqlite/SqliteOneTimeCodeStore.h"

#include <openssl/crypto.h>

#include "common/crypto/Digest.h"
#include "server/store/Secrets.h"

namespace tarvolo::server {
namespace {

std::int64_t Millis(StoreTime time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The address is part of the digest, so equal codes for two addresses are stored differently.
std::string CodeHash(std::string_view address, std::string_view code) {
  std::string salted(address);
  // The line break keeps address ab with code c apart from address a with code bc.
  salted.push_back('\n');
  salted.append(code);
  return Sha256Hex(salted);
}

bool SameDigest(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the digests differ, but it needs equal lengths, so
  // the sizes are compared first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

void SqliteOneTimeCodeStore::Save(std::string_view address, std::string_view code, StoreTime sentAt,
                                  StoreTime expiresAt, int allowedAttempts) {
  auto lock = db_.Lock();
  db_.Prepare(
         "INSERT INTO one_time_codes (address, code_hash, sent_at, expires_at, attempts_left) "
         "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(address) DO UPDATE SET code_hash = excluded.code_hash, "
         "sent_at = excluded.sent_at, expires_at = excluded.expires_at, attempts_left = excluded.attempts_left")
      .Bind(1, address)
      .Bind(2, CodeHash(address, code))
      .Bind(3, Millis(sentAt))
      .Bind(4, Millis(expiresAt))
      .Bind(5, allowedAttempts)
      .Run();
}

std::optional<StoreTime> SqliteOneTimeCodeStore::SentAt(std::string_view address) {
  auto lock = db_.Lock();
  auto query = db_.Prepare("SELECT sent_at FROM one_time_codes WHERE address = ?1");
  query.Bind(1, address);
  if (!query.Step()) return std::nullopt;
  return StoreTime{} + std::chrono::milliseconds(query.Int(0));
}

CodeCheck SqliteOneTimeCodeStore::Check(std::string_view address, std::string_view code, StoreTime now) {
  auto lock = db_.Lock();
  auto query = db_.Prepare("SELECT code_hash, expires_at, attempts_left FROM one_time_codes WHERE address = ?1");
  query.Bind(1, address);
  if (!query.Step()) return CodeCheck::NoCode;
  const std::string storedHash = query.Text(0);
  const std::int64_t expiresAt = query.Int(1);
  const std::int64_t attemptsLeft = query.Int(2);
  // A code counts as expired from the very millisecond of expiresAt.
  if (Millis(now) >= expiresAt) {
    Forget(address);
    return CodeCheck::Expired;
  }
  if (attemptsLeft <= 0) {
    Forget(address);
    return CodeCheck::TooManyAttempts;
  }
  if (SameDigest(storedHash, CodeHash(address, code))) {
    Forget(address);
    return CodeCheck::Accepted;
  }
  // This wrong code used up the last attempt. With 3 allowed, two wrong codes return Wrong and
  // leave 2, then 1; a third returns TooManyAttempts and deletes the row, so a fourth gets NoCode.
  if (attemptsLeft <= 1) {
    Forget(address);
    return CodeCheck::TooManyAttempts;
  }
  db_.Prepare("UPDATE one_time_codes SET attempts_left = attempts_left - 1 WHERE address = ?1").Bind(1, address).Run();
  return CodeCheck::Wrong;
}

void SqliteOneTimeCodeStore::Forget(std::string_view address) {
  db_.Prepare("DELETE FROM one_time_codes WHERE address = ?1").Bind(1, address).Run();
}

}  // namespace tarvolo::server
