// One frame of a still screen, as the front-end runs it about 60 times a second while nothing moves: the
// runtime's tick and the question whether anything must be drawn. A still screen of N shown nodes (panels of
// ten, each node an image or a label) costs this much processor time per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "client/core/runtime/FrameDemand.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::runtime {
namespace {

void FillStage(Runtime& runtime, int shown) {
  Node* panel = nullptr;
  for (int i = 0; i < shown; ++i) {
    if (i % 10 == 0) {
      panel = &runtime.stage().SceneRoot().CreateChild("Panel" + std::to_string(i / 10));
      panel->SetSize({400, 300});
      continue;
    }
    Node& node = panel->CreateChild("Node" + std::to_string(i));
    node.SetSize({80, 40});
    node.SetAnchoredPosition({static_cast<float>(i % 10) * 40.0F, 0, 0});
    if (i % 2 == 0) {
      node.AddComponent<Image>().sprite = "Cards/As";
    } else {
      node.AddComponent<Text>().text = "Seat " + std::to_string(i);
    }
  }
}

void BM_StillFrame(benchmark::State& state) {
  Runtime runtime;
  FillStage(runtime, static_cast<int>(state.range(0)));
  FrameDemand demand(runtime);
  runtime.Advance(kFrameInterval);
  demand.FrameNeeded();
  int drawn = 0;
  for (auto _ : state) {
    runtime.Tick(kFrameInterval);
    if (demand.FrameNeeded()) ++drawn;
  }
  if (drawn != 0) state.SkipWithError("a still stage asked for a frame");
  // At 60 frames a second, a core's share: time per frame × 60.
  state.counters["core_share_at_60fps"] =
      benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StillFrame)->Arg(10)->Arg(100)->Arg(400);

}  // namespace
}  // namespace tarvolo::runtime
