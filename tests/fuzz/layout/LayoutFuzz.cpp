// Layout files as the client reads them from its resources. A layout either builds or lists its faults, never
// both; one that builds is put on a stage and runs a frame, as a scene does when it loads.

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/Runtime.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// A component of another library, as the popups register theirs.
class Badge : public tarvolo::runtime::Component {
 public:
  std::string label;
};

const tarvolo::runtime::ComponentRegistry& Registry() {
  static const tarvolo::runtime::ComponentRegistry registry = [] {
    tarvolo::runtime::ComponentRegistry made;
    made.Register("badge", [](tarvolo::runtime::Node& node, const nlohmann::json& settings) -> std::optional<std::string> {
      const auto label = settings.is_object() ? settings.find("label") : settings.end();
      if (!settings.is_object() || label == settings.end() || !label->is_string()) return "needs a label";
      node.AddComponent<Badge>().label = label->get<std::string>();
      return std::nullopt;
    });
    return made;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  runtime::Runtime runtime;
  const runtime::LayoutLoader loader(&Registry());
  runtime::LayoutResult result = loader.LoadText(fuzz::TextOf(data, size), "FuzzScene");
  fuzz::Require(result.layout.has_value() == result.errors.empty(), "a layout builds exactly when it has no fault");
  if (result.layout) {
    result.layout->AttachTo(runtime.stage().SceneRoot());
    runtime.Tick(runtime::Duration{});
  }
  return 0;
}
