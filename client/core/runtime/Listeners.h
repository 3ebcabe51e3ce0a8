#pragma once
// A list of callbacks, as bound to a widget's event (a button's click, a toggle's change, a popup's end).
// Invoke is safe when a listener removes listeners or destroys the widget that owns the list: it calls a copy
// of the list and stops as soon as the list itself is gone.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvolo::runtime {

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  Listeners() = default;
  ~Listeners() { *alive_ = false; }
  // A copied widget starts with no listeners: listeners are bound in code to one widget.
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) = delete;

  void AddListener(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  void RemoveAllListeners() { callbacks_.clear(); }
  std::size_t Count() const { return callbacks_.size(); }

  void Invoke(Args... args) const {
    const std::shared_ptr<bool> alive = alive_;
    const std::vector<Callback> snapshot = callbacks_;
    for (const Callback& callback : snapshot) {
      if (!*alive) return;
      callback(args...);
    }
  }

 private:
  std::vector<Callback> callbacks_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvolo::runtime
