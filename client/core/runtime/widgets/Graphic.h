#pragma once
// Something drawn: a text or an image, with a colour, and whether it catches touches.

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Geometry.h"

namespace tarvolo::runtime {

class Graphic : public Component {
 public:
  Color color{};
  // Whether a touch on it lands here (rather than passing to what is drawn below).
  bool raycastTarget = true;
};

}  // namespace tarvolo::runtime
