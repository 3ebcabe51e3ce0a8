// tarvolo-loadgen: N simulated players over real WebSockets on loopback, each keeping acknowledged
// requests in flight for a bounded time; prints acknowledged requests per second and the
// acknowledgement latency. Run it in its own process (or several), so the load is never the bottleneck.

#include "bench/server/LoadConnection.h"
#include "bench/server/LoadOptions.h"
#include "bench/server/ProcessCpu.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tarvolo::bench::LoadStats;

// Expects `sorted` in ascending order and picks one existing sample, without interpolating. The
// position is cut down to a whole index: with 200 samples, 0.99 gives 0.99 * 199 = 197.01, so
// index 197. A fraction of 1.0 gives the last sample, the maximum, and an empty run gives 0.
double Percentile(const std::vector<std::uint32_t>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = tarvolo::bench::ParseLoadOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "tarvolo-loadgen: " << *error << '\n' << tarvolo::bench::kLoadUsage;
    return 2;
  }
  const auto options = std::get<tarvolo::bench::LoadOptions>(std::move(parsed));

  // Connections arrive over a ramp of 0.1 ms each, all before the measured window opens.
  const auto ramp = std::chrono::microseconds(100) * options.connections;
  // One start time fixes the whole timeline. With 1000 connections the ramp is 100 ms, so a 2 s
  // warm-up and a 10 s duration put measureFrom at 2.1 s, stopAt at 12.1 s and hardStop at 17.1 s
  // after the start.
  const auto start = std::chrono::steady_clock::now();
  tarvolo::bench::LoadWindow window;
  window.measureFrom = start + ramp + options.warmup;
  window.stopAt = window.measureFrom + options.duration;
  // Bounds the run even when acknowledgements stay outstanding: the event loops are left at this
  // moment at the latest.
  const auto hardStop = window.stopAt + 5s;

  std::vector<std::unique_ptr<boost::asio::io_context>> loops;
  // Sized once, because each connection keeps a reference to its element and growing the vector
  // would leave those dangling. One element per loop also lets the threads count without locks.
  std::vector<LoadStats> stats(static_cast<std::size_t>(options.threads));
  for (int t = 0; t < options.threads; ++t) loops.push_back(std::make_unique<boost::asio::io_context>(1));
  for (int i = 0; i < options.connections; ++i) {
    // Round robin over loops and over players: with 2 threads, connections 0, 2, 4 share loop 0. A
    // players file shorter than the connection count is reused from its top.
    const auto thread = static_cast<std::size_t>(i % options.threads);
    const auto& player = options.players[static_cast<std::size_t>(i) % options.players.size()];
    auto connection = std::make_shared<tarvolo::bench::LoadConnection>(*loops[thread], options, player, window,
                                                                       stats[thread]);
    // All connections are set up before a thread runs any loop, so nothing here needs locking. The
    // delays are 100 us apart: connection 50 starts 5 ms in.
    connection->Start(std::chrono::microseconds(100) * i);
  }

  // The server's processor time over exactly the measured window.
  std::optional<std::chrono::microseconds> serverCpu;
  std::thread serverCpuReader;
  if (options.serverPid != 0) {
    // Sleeps on a thread of its own, so the two readings fall on the window's edges whatever the
    // event loops are doing. If either reading fails, serverCpu stays empty and its line is left
    // out of the report.
    serverCpuReader = std::thread([&serverCpu, &window, pid = options.serverPid] {
      std::this_thread::sleep_until(window.measureFrom);
      const auto from = tarvolo::bench::ProcessCpuTime(pid);
      std::this_thread::sleep_until(window.stopAt);
      const auto to = tarvolo::bench::ProcessCpuTime(pid);
      if (from && to) serverCpu = *to - *from;
    });
  }

  std::vector<std::thread> threads;
  for (auto& loop : loops) {
    // Each loop is run by this one thread only, as its concurrency hint of 1 requires. A loop that
    // runs out of work stops, which ends either branch before hardStop; the polling branch has to
    // check the clock itself because poll() returns without waiting.
    threads.emplace_back([&loop, hardStop, busyPoll = options.busyPoll] {
      if (!busyPoll) {
        loop->run_until(hardStop);
        return;
      }
      while (!loop->stopped() && std::chrono::steady_clock::now() < hardStop) loop->poll();
    });
  }
  for (auto& thread : threads) thread.join();
  // serverCpu may be read only after this join. Without a server pid the thread was never started
  // and is not joinable.
  if (serverCpuReader.joinable()) serverCpuReader.join();

  // The loop threads have ended, so their counters can be read plainly. The raw latencies are
  // merged and sorted because percentiles of separate threads cannot be combined into one for the
  // run.
  LoadStats total;
  for (auto& part : stats) {
    total.connected += part.connected;
    total.failed += part.failed;
    total.acknowledged += part.acknowledged;
    total.latencyMicros.insert(total.latencyMicros.end(), part.latencyMicros.begin(), part.latencyMicros.end());
  }
  std::sort(total.latencyMicros.begin(), total.latencyMicros.end());
  const double seconds = std::chrono::duration<double>(options.duration).count();

  std::cout << fmt::format(
      "tarvolo-loadgen: {} connections ({} connected, {} failed) on {} threads, {} in flight each, event {}, "
      "{} cores here{}\n",
      options.connections, total.connected, total.failed, options.threads, options.inFlight, options.event,
      std::thread::hardware_concurrency(), options.busyPoll ? ", threads busy-polling" : "");
  std::cout << fmt::format(
      "measured {:.1f} s: {} acknowledged, {:.0f} per second, latency p50 {:.0f} us, p99 {:.0f} us, max {:.0f} us\n",
      seconds, total.acknowledged, static_cast<double>(total.acknowledged) / seconds,
      Percentile(total.latencyMicros, 0.50), Percentile(total.latencyMicros, 0.99),
      Percentile(total.latencyMicros, 1.0));
  // With no acknowledgements the division has no meaning, so the line is dropped. For example,
  // 4,000,000 us of processor time over 10 s and 200,000 requests gives 20 us per request and 40%
  // of one core.
  if (serverCpu && total.acknowledged > 0) {
    const auto cpuMicros = static_cast<double>(serverCpu->count());
    std::cout << fmt::format("server processor time: {:.2f} us per acknowledged request, {:.0f}% of one core\n",
                             cpuMicros / static_cast<double>(total.acknowledged),
                             100.0 * cpuMicros / (seconds * 1e6));
  }
  // Single failed connections show up only in the report; the exit status is 1 when none connected
  // at all, and 2 is kept for a bad command line.
  return total.connected == 0 ? 1 : 0;
}
