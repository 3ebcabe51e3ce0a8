#pragma once
// A behaviour or widget attached to a node. The node owns it; its hooks follow the node's life:
// OnEnable / OnDisable as the node becomes active or inactive in the hierarchy, Start once before its first
// frame on the stage (see Stage::RunPendingStarts), OnDestroy when the node is destroyed.

#include <memory>

namespace tarvolo::runtime {

class DrawnState;
class Node;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  // A copy for a copied node (Node::Clone), or null for a component that is not copied. Widgets copy their
  // settings; a behaviour that rows of a list or copied cards need overrides this to be copied too.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  bool IsEnabled() const { return enabled_; }
  bool HasStarted() const { return started_; }
  // Adds whatever of this component the renderer draws (see FrameDemand); nothing for one that draws nothing.
  virtual void AddDrawnState(DrawnState&) const {}

 protected:
  // Copies the settings only: the copy belongs to no node yet and has not started.
  Component(const Component&) {}

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Stage;
  Node* node_ = nullptr;
  bool enabled_ = false;
  bool started_ = false;
};

}  // namespace tarvolo::runtime
