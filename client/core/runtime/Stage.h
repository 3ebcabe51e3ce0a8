#pragma once
// What is on screen: the current scene's nodes and the persistent nodes that survive scene changes, each under
// a full-screen root canvas of the design resolution. The stage starts components, gives the draw order the
// renderer follows, and finds which node a touch lands on.

#include <memory>
#include <string_view>
#include <vector>

#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/StageLook.h"

namespace tarvolo::runtime {

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Node& SceneRoot() { return *sceneRoot_; }
  Node& PersistentRoot() { return *persistentRoot_; }

  // Moves a scene node (with its subtree) to the persistent nodes, keeping where it is on screen.
  void MarkPersistent(Node& node);
  // Destroys every scene node, last first; persistent nodes stay.
  void ClearScene();

  // Runs Start of every enabled component on the stage that has not started (the frame loop calls this at the
  // start of each frame, the scene manager right after a scene loads).
  void RunPendingStarts();

  // How everything on the stage is drawn; a change is drawn in the next frame.
  const StageLook& Look() const { return look_; }
  void SetLook(const StageLook& look) { look_ = look; }

  // "Panel/Button" from the top of the scene, then of the persistent nodes.
  Node* Find(std::string_view path) const;

  // Every active node, back to front: tree order, with canvases that override sorting drawn by their order.
  std::vector<Node*> DrawOrder() const;
  // The front-most node a touch at `point` lands on: an enabled graphic that catches touches, under groups
  // that let touches through, on a canvas that receives them. Null when the touch hits nothing.
  Node* HitTest(Vec2 point) const;
  // The active tagged nodes whose rectangles overlap `node`'s (itself and its subtree excluded), front first:
  // how a dragged copy finds the target it lies on.
  std::vector<Node*> Overlapping(const Node& node) const;

 private:
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> persistentRoot_;
  StageLook look_;
};

}  // namespace tarvolo::runtime
