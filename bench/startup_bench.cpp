// Start-up of the whole viewer process to its first page on screen, for
// generated books of 2,000 and 20,000 topics, against an empty Qt window
// started the same way in the same run. Each iteration starts the empty
// window, a plain window of the same kinds of widgets, and the viewer once;
// `vs_empty` and `vs_plain` are the viewer's time over theirs. Set
// QT_QPA_PLATFORM=xcb (with a display) for a real window; the default is
// offscreen.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench_books.h"
#include "engine_env.h"

extern char** environ;

namespace {

// Runs the probe to its end; the wall time in seconds, or a negative value on failure.
double RunProbe(const std::string& argument) {
  const std::string probe = SPRAVKA_STARTUP_PROBE;
  char* const args[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every benchmark reports the same counters: the csv output takes its columns
// from the first one and refuses a run with others.
void SetCounters(benchmark::State& state, double topics, double vsEmpty, double vsPlain) {
  state.counters["topics"] = topics;
  state.counters["vs_empty"] = vsEmpty;
  state.counters["vs_plain"] = vsPlain;
}

void BM_StartupEmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = RunProbe("--empty");
    if (seconds < 0) return state.SkipWithError("the probe failed");
    state.SetIterationTime(seconds);
  }
  SetCounters(state, 0, 1, 0);
}

void BM_StartupPlainWindow(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = RunProbe("--plain");
    if (seconds < 0) return state.SkipWithError("the probe failed");
    state.SetIterationTime(seconds);
  }
  SetCounters(state, 0, 0, 1);
}

void BM_StartupToFirstPage(benchmark::State& state) {
  const std::string book = spravka::bench::ScratchNestedBook(static_cast<std::int32_t>(state.range(0)), 2048).string();
  double viewer = 0, empty = 0, plain = 0;
  for (auto _ : state) {
    const double e = RunProbe("--empty");
    const double p = RunProbe("--plain");
    const double v = RunProbe(book);
    if (e < 0 || p < 0 || v < 0) return state.SkipWithError("the probe failed");
    empty += e;
    plain += p;
    viewer += v;
    state.SetIterationTime(v);
  }
  SetCounters(
      state,
      spravka::bench::ContentsLines(spravka::bench::NestedShape(static_cast<std::int32_t>(state.range(0)), 2048)),
      empty > 0 ? viewer / empty : 0, plain > 0 ? viewer / plain : 0);
}

BENCHMARK(BM_StartupEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupPlainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupToFirstPage)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  // The generated books go at every end of the run, an error's included.
  std::atexit(spravka::bench::RemoveScratchBooks);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  spravka::bench::RemoveScratchBooks();
  return 0;
}
