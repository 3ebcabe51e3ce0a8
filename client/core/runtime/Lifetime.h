#pragma once
// Ownership of scheduled work: a Lifetime is held by a screen, a node or a run-long object; tasks and tweens
// carry its token and never run once it has ended.

#include <memory>

namespace tarvolo::runtime {

// A weak view of a Lifetime. A default token belongs to no owner and is never alive.
class LifetimeToken {
 public:
  LifetimeToken() = default;
  bool Alive() const { return alive_ && *alive_; }

 private:
  friend class Lifetime;
  explicit LifetimeToken(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
  std::shared_ptr<const bool> alive_;
};

// Alive from construction until End() or destruction.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  ~Lifetime() { End(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void End() { *alive_ = false; }
  bool Alive() const { return *alive_; }
  LifetimeToken Token() const { return LifetimeToken(alive_); }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace tarvolo::runtime
