#pragma once
// Messages players send through the contact form.

#include <chrono>
#include <string>

namespace tarvolo::server {

struct ContactMessage {
  int userId = 0;
  std::string email;
  std::string subject;
  std::string description;
  std::chrono::system_clock::time_point sentAt;
};

class ContactStore {
 public:
  virtual ~ContactStore() = default;
  virtual void Save(const ContactMessage& message) = 0;
};

}  // namespace tarvolo::server
