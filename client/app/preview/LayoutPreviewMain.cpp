// tarvolo-layout-preview: loads a layout file with the core's loader, builds its node tree on a stage and paints
// it, as the window would, into a PNG. Popups and hidden nodes named with --show are drawn open, so that every
// part of a screen can be looked at without running the game.
//
//   tarvolo-layout-preview client/assets/layouts/GameScene.json table.png
//       [--size 1280x720] [--show winPlayerPopup] [--show myPlayer/chatPopup] [--set potAmountText=1.2K]
//       [--with CommonViews.json]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/art/ArtRenderer.h"
#include "client/app/renderer/ArtImageCache.h"
#include "client/app/renderer/StagePainter.h"
#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/ui/common/LeanPopup.h"
#include "client/core/ui/common/PopupLayout.h"

namespace {

using namespace tarvolo;

struct Options {
  std::string layout;
  std::string output;
  std::vector<std::string> extraLayouts;
  std::vector<std::string> shown;
  std::vector<std::pair<std::string, std::string>> settings;
  int width = 1920;
  int height = 1080;
};

constexpr const char* kUsage =
    "usage: tarvolo-layout-preview LAYOUT.json OUTPUT.png [--size WIDTHxHEIGHT] [--show NODE]... [--set NODE=VALUE]...\n"
    "                              [--with LAYOUT.json]...\n"
    "  --size   the picture's size in pixels (default 1920x1080; other shapes are letterboxed)\n"
    "  --show   draws a node (a name or a path A/B) and its hidden ancestors open: active, opaque, popups open\n"
    "  --set    puts a text into a label or a picture into an image, as a controller would (NODE as for --show)\n"
    "  --with   a further layout drawn above the first, as the persistent common views are\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
          options.height < 16 || options.width > 8192 || options.height > 8192) {
        return std::nullopt;
      }
    } else if (arg == "--show" && hasValue) {
      options.shown.emplace_back(argv[++i]);
    } else if (arg == "--set" && hasValue) {
      const std::string setting = argv[++i];
      const auto equals = setting.find('=');
      if (equals == std::string::npos) return std::nullopt;
      options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else if (arg == "--with" && hasValue) {
      options.extraLayouts.emplace_back(argv[++i]);
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return std::nullopt;
  options.layout = positional[0];
  options.output = positional[1];
  return options;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads one layout file onto the stage; prints every fault and returns false when there is any.
bool LoadOnto(const std::string& path, const runtime::ComponentRegistry& registry, runtime::Node& parent) {
  const auto text = ReadFile(path);
  if (!text) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  const std::string scene = std::filesystem::path(path).stem().string();
  runtime::LayoutResult result = runtime::LayoutLoader(&registry).LoadText(*text, scene);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!result.layout) return false;
  result.layout->AttachTo(parent);
  return true;
}

// Opens a node and everything above it that hides it.
void ShowOpen(runtime::Node& node) {
  for (runtime::Node* at = &node; at && at->Parent(); at = at->Parent()) {
    at->SetActive(true);
    if (auto* group = at->GetComponent<runtime::FadeGroup>()) group->SetAlpha(1.0F);
    if (auto* popup = at->GetComponent<LeanPopup>()) popup->SetToOpenPos();
  }
}

// A node by path from the top of the stage, or by a first name found anywhere and what lies below it, by path
// or by name ("myPlayer/avtar", "myPlayer/CardsGo").
runtime::Node* FindShown(runtime::Stage& stage, const std::string& path) {
  if (runtime::Node* node = stage.Find(path)) return node;
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (runtime::Node* root : {&stage.SceneRoot(), &stage.PersistentRoot()}) {
    runtime::Node* node = root->FindDescendant(first);
    if (node && slash != std::string::npos) {
      const std::string rest = path.substr(slash + 1);
      runtime::Node* below = node->Find(rest);
      node = below ? below : node->FindDescendant(rest);
    }
    if (node) return node;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  runtime::Runtime runtime;
  runtime::ComponentRegistry registry;
  RegisterPopupComponents(registry, runtime);
  runtime::Stage& stage = runtime.stage();
  bool loaded = LoadOnto(options->layout, registry, stage.SceneRoot());
  for (const std::string& extra : options->extraLayouts) {
    loaded = LoadOnto(extra, registry, stage.PersistentRoot()) && loaded;
  }
  if (!loaded) return 1;
  // One frame starts the components, so that popups take their closed state before any is shown open.
  runtime.Tick(runtime::kFrameInterval);
  for (const std::string& name : options->shown) {
    runtime::Node* node = FindShown(stage, name);
    if (!node) {
      std::fprintf(stderr, "--show %s: no such node\n", name.c_str());
      return 1;
    }
    ShowOpen(*node);
  }
  for (const auto& [name, value] : options->settings) {
    runtime::Node* node = FindShown(stage, name);
    auto* label = node ? node->GetComponent<runtime::Text>() : nullptr;
    auto* image = node ? node->GetComponent<runtime::Image>() : nullptr;
    if (label) {
      label->text = value;
    } else if (image) {
      image->sprite = value;
    } else {
      std::fprintf(stderr, "--set %s: no such label or image\n", name.c_str());
      return 1;
    }
  }

  QImage picture(options->width, options->height, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  qt::ArtImageCache art([](const QString& id, const QSize& size) { return art::RenderArt(id, size); });
  {
    QPainter painter(&picture);
    qt::StagePainter(art).Paint(painter, stage, QSizeF(options->width, options->height));
  }
  if (!picture.save(QString::fromStdString(options->output), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", options->output.c_str());
    return 1;
  }
  return 0;
}
