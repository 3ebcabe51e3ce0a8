/*
 * Turns the JSON settings of layout components into popup and menu components. Registration gives
 * each component name a factory; a popup factory adds the component to the node, reads the
 * settings shared by the popups, then those of its own kind. The readers return an error text or
 * nothing, and the first error ends the factory. A key that is left out keeps the value the
 * component was built with.
 */
#include "client/core/ui/common/PopupLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/Node.h"
#include "client/core/ui/common/LeanCanvasGroupPopup.h"
#include "client/core/ui/common/LeanMenu.h"
#include "client/core/ui/common/LeanMovePopup.h"
#include "client/core/ui/common/LeanScalePopup.h"

namespace tarvolo {
namespace {

using nlohmann::json;
using Error = std::optional<std::string>;

// The finite test matters for NaN: comparisons such as < 0.0 and > 60.0 are both false for it, so
// it would slip through the range checks below.
bool IsNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

Error ReadVector(const json& settings, const char* key, runtime::Vec3& out) {
  auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  if (!it->is_array() || it->size() < 2 || it->size() > 3 ||
      !std::all_of(it->begin(), it->end(), [](const json& v) { return IsNumber(v); })) {
    return std::string("\"") + key + "\" must be a list of 2 or 3 numbers";
  }
  // A list of two keeps the z that was there: [0, -1200] sets x to 0 and y to -1200 and leaves z
  // alone.
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : out.z};
  return std::nullopt;
}

Error ReadAlpha(const json& settings, const char* key, float& out) {
  auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  // Both ends are allowed, so 0 and 1 pass. The test is made on the double, before the value is
  // narrowed to float.
  if (!IsNumber(*it) || it->get<double>() < 0.0 || it->get<double>() > 1.0) {
    return std::string("\"") + key + "\" must be a number in 0..1";
  }
  out = it->get<float>();
  return std::nullopt;
}

// Fields are written as they are read, so those before a faulty one are already set when the error
// is returned.
Error ReadCommon(const json& settings, LeanPopup& popup) {
  if (auto it = settings.find("isOpen"); it != settings.end()) {
    if (!it->is_boolean()) return "\"isOpen\" must be true or false";
    popup.isOpen = it->get<bool>();
  }
  if (auto it = settings.find("animTime"); it != settings.end()) {
    if (!IsNumber(*it) || it->get<double>() < 0.0 || it->get<double>() > 60.0) {
      return "\"animTime\" must be a number of seconds from 0 to 60";
    }
    popup.animTime = it->get<float>();
  }
  if (auto it = settings.find("curveType"); it != settings.end()) {
    // A value that is not a string and a name ParseEase does not know both end up as an empty
    // optional, so one message covers them.
    const auto ease = it->is_string() ? runtime::ParseEase(it->get<std::string>()) : std::nullopt;
    if (!ease) return "\"curveType\" must name an easing curve";
    popup.curveType = *ease;
  }
  return std::nullopt;
}

Error ReadMoveType(const json& settings, LeanMovePopup& popup) {
  auto it = settings.find("movePosType");
  if (it == settings.end()) return std::nullopt;
  // The position in this table is also the number a layout may use, so reordering the rows changes
  // what 0, 1 and 2 mean in existing layouts. A new row needs the loop bound and the message
  // changed too.
  constexpr std::pair<const char*, LeanMovePosType> kTypes[] = {{"Anchored_UI", LeanMovePosType::Anchored_UI},
                                                                {"WorldPos", LeanMovePosType::WorldPos},
                                                                {"LocalPos", LeanMovePosType::LocalPos}};
  for (int i = 0; i < 3; ++i) {
    const bool byName = it->is_string() && it->get<std::string>() == kTypes[i].first;
    const bool byNumber = it->is_number_integer() && it->get<int>() == i;
    if (byName || byNumber) {
      popup.movePosType = kTypes[i].second;
      return std::nullopt;
    }
  }
  return "\"movePosType\" must be Anchored_UI, WorldPos or LocalPos (or 0, 1, 2)";
}

template <class Popup, class ReadOwn>
runtime::ComponentRegistry::Factory PopupFactory(runtime::Runtime& runtime, ReadOwn readOwn) {
  // The runtime is captured by reference and must outlive the registered factory; the reader is
  // copied into it.
  return [&runtime, readOwn](runtime::Node& node, const json& settings) -> Error {
    if (!settings.is_object()) return "settings must be an object";
    // The component joins the node before its settings are read, so an error returned below leaves
    // it there.
    auto& popup = node.AddComponent<Popup>(runtime);
    if (auto error = ReadCommon(settings, popup)) return error;
    return readOwn(settings, popup);
  };
}

}  // namespace

void RegisterPopupComponents(runtime::ComponentRegistry& registry, runtime::Runtime& runtime) {
  // The plain popup has no settings of its own, so its reader accepts whatever ReadCommon let
  // through.
  registry.Register("leanPopup",
                    PopupFactory<LeanPopup>(runtime, [](const json&, LeanPopup&) -> Error { return std::nullopt; }));
  registry.Register("leanMovePopup",
                    PopupFactory<LeanMovePopup>(runtime, [](const json& settings, LeanMovePopup& popup) -> Error {
                      if (auto error = ReadMoveType(settings, popup)) return error;
                      if (auto error = ReadVector(settings, "openPos", popup.openPos)) return error;
                      return ReadVector(settings, "closePos", popup.closePos);
                    }));
  registry.Register("leanScalePopup",
                    PopupFactory<LeanScalePopup>(runtime, [](const json& settings, LeanScalePopup& popup) -> Error {
                      if (auto error = ReadVector(settings, "openSize", popup.openSize)) return error;
                      return ReadVector(settings, "closeSize", popup.closeSize);
                    }));
  registry.Register(
      "leanCanvasGroupPopup",
      PopupFactory<LeanCanvasGroupPopup>(runtime, [](const json& settings, LeanCanvasGroupPopup& popup) -> Error {
        if (auto error = ReadAlpha(settings, "openAlpha", popup.openAlpha)) return error;
        return ReadAlpha(settings, "closeAlpha", popup.closeAlpha);
      }));
  registry.Register("leanMenu", [](runtime::Node& node, const json& settings) -> Error {
    if (!settings.is_object()) return "settings must be an object";
    auto& menu = node.AddComponent<LeanMenu>();
    auto it = settings.find("popup");
    if (it == settings.end()) return std::nullopt;
    // The popup is looked up while the factory runs, so the target node must already carry its
    // popup component by then. A value that is not a string, a path that finds no node and a node
    // without a popup all give the same error.
    runtime::Node* target = it->is_string() ? node.Find(it->get<std::string>()) : nullptr;
    LeanPopup* popup = target ? target->GetComponent<LeanPopup>() : nullptr;
    if (!popup) return "\"popup\" must name a popup below the menu";
    menu.SetPopup(popup);
    return std::nullopt;
  });
}

}  // namespace tarvolo
