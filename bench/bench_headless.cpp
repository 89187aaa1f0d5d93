// Whole-program timings of the game binary, each beside its baseline in the same run:
// - start: `game --headless --level 1 --max-seconds 0` (start, load level 1, no frame,
//   the JSON summary, exit) minus an empty C program's start, run in turns;
// - level 1 played headless by its committed input, process start included, as a
//   multiple of real time (game seconds over wall seconds);
// - a flat map with 500 mixed map objects (coins, blocks, enemies) left idle for 20 game
//   seconds, the same way;
// - level 1 in a window (software drawing) standing still for 20 s with sound (SDL's
//   dummy audio driver: the whole mixer, no sound card) beside the same run with no
//   audio device: peak resident memory and threads. It needs a display (xvfb-run gives
//   one).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameRate = 60.0;  // headless runs step 60 frames a game second

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("bench-headless-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

/// Runs `args` with stdout to `out`; the wall time in seconds, or a negative number when
/// the program could not run or failed.
double Run(const std::vector<std::string>& args, const fs::path& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

/// The "frames" field of a JSON summary, or 0.
long FramesIn(const fs::path& summary) {
  std::ifstream in(summary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  const std::size_t at = s.find("\"frames\":");
  return at == std::string::npos ? 0 : std::strtol(s.c_str() + at + 9, nullptr, 10);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// The fastest run: on a machine busy with other work, the closest to the program's own cost.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

std::vector<std::string> Headless(std::vector<std::string> more) {
  std::vector<std::string> args{GAME_BINARY, "--headless"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void BM_HeadlessStartOverEmptyProgram(benchmark::State& state) {
  const fs::path out = WorkDir() / "start.json";
  const std::vector<std::string> empty{EMPTY_PROGRAM};
  const std::vector<std::string> game = Headless({"--level", "1", "--max-seconds", "0"});
  std::vector<double> emptyTimes, gameTimes;
  for (auto _ : state) {
    const double e = Run(empty, out);
    const double g = Run(game, out);
    if (e < 0 || g < 0) {
      state.SkipWithError("a program failed to run");
      return;
    }
    emptyTimes.push_back(e);
    gameTimes.push_back(g);
  }
  const double e = Median(emptyTimes) * 1e3, g = Median(gameTimes) * 1e3;
  state.counters["empty_ms"] = e;
  state.counters["game_ms"] = g;
  state.counters["delta_ms"] = g - e;
  state.counters["delta_fastest_ms"] = (Fastest(gameTimes) - Fastest(emptyTimes)) * 1e3;
}
BENCHMARK(BM_HeadlessStartOverEmptyProgram)->Iterations(60)->Unit(benchmark::kMillisecond);

/// Plays `args` again and again; the game seconds played over the wall seconds taken.
void TimesRealTime(benchmark::State& state, const std::vector<std::string>& args) {
  const fs::path out = WorkDir() / "play.json";
  std::vector<double> times;
  long frames = 0;
  for (auto _ : state) {
    const double s = Run(args, out);
    if (s < 0) {
      state.SkipWithError("the game failed");
      return;
    }
    times.push_back(s);
    frames = FramesIn(out);
  }
  const double wall = Median(times);
  const double gameSeconds = static_cast<double>(frames) / kFrameRate;
  state.counters["game_s"] = gameSeconds;
  state.counters["wall_ms"] = wall * 1e3;
  state.counters["x_real_time"] = gameSeconds / wall;
  state.counters["x_real_time_fastest"] = gameSeconds / Fastest(times);
}

void BM_HeadlessLevel1(benchmark::State& state) {
  TimesRealTime(state, Headless({"--level", "1", "--input", GAME_SOURCE_DIR "/tests/game/scenarios/level01_to_flag.txt"}));
}
BENCHMARK(BM_HeadlessLevel1)->Iterations(30)->Unit(benchmark::kMillisecond);

/// A flat ground 600 tiles long with 500 map objects over it: coins in the air, blocks,
/// snails on the ground and saws.
fs::path WriteIdleMap() {
  const fs::path map = WorkDir() / "idle500.tmx";
  constexpr int kWidth = 600, kHeight = 16;
  std::ofstream f(map);
  f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kWidth
    << "\" height=\"" << kHeight << "\" tilewidth=\"64\" tileheight=\"64\" infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"1000\">\n"
    << " <tileset firstgid=\"1\" source=\"" << GAME_SOURCE_DIR << "/assets/tilesets/world1.tsx\"/>\n"
    << " <layer id=\"1\" name=\"ground\" width=\"" << kWidth << "\" height=\"" << kHeight << "\">\n  <data encoding=\"csv\">\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) f << (y == 14 ? 2 : y == 15 ? 6 : 0) << (y == kHeight - 1 && x == kWidth - 1 ? "\n" : ",");
  f << "</data>\n </layer>\n";
  int id = 1;
  auto group = [&](const char* name, int count, int firstX, int step, int y, const char* property) {
    f << " <objectgroup id=\"" << id++ << "\" name=\"" << name << "\">\n";
    for (int i = 0; i < count; ++i) {
      f << "  <object id=\"" << id++ << "\" x=\"" << (firstX + i * step) * 64 << "\" y=\"" << y * 64
        << "\" width=\"64\" height=\"64\"";
      if (property) f << ">\n   <properties><property name=\"1\" value=\"" << property << "\"/></properties>\n  </object>\n";
      else f << "/>\n";
    }
    f << " </objectgroup>\n";
  };
  const int groupId = id++, groundId = id++;
  f << " <objectgroup id=\"" << groupId << "\" name=\"physics\">\n  <object id=\"" << groundId
    << "\" x=\"0\" y=\"896\" width=\"" << kWidth * 64 << "\" height=\"128\"/>\n </objectgroup>\n";
  group("player", 1, 3, 1, 13, nullptr);
  group("coins", 200, 10, 2, 11, nullptr);
  group("destroyable_blocks", 150, 12, 3, 9, "1");
  group("enemies", 100, 20, 5, 13, "snail");
  group("enemies", 50, 22, 10, 10, "saw");
  f << "</map>\n";
  return map;
}

void BM_HeadlessIdleMap500(benchmark::State& state) {
  const fs::path map = WriteIdleMap();
  TimesRealTime(state, Headless({"--map", map.string(), "--max-seconds", "20"}));
}
BENCHMARK(BM_HeadlessIdleMap500)->Iterations(10)->Unit(benchmark::kMillisecond);

/// What a run of the game took at its peak.
struct Peak {
  bool ok = false;
  double rssMib = 0;
  int threads = 0;
};

/// Runs `args` with `env` added to the environment, output to /dev/null; its peak
/// resident memory (from the kernel's account at exit) and the most threads seen
/// (looked at ten times a second).
Peak RunWatched(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(env);
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('=') + 1);
    if (std::none_of(env.begin(), env.end(), [&](const std::string& x) { return x.rfind(key, 0) == 0; }))
      envStrings.push_back(kv);
  }
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  Peak peak;
  if (rc != 0) return peak;
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  int exitStatus = 0;
  rusage usage{};
  for (;;) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Threads:", 0) == 0) peak.threads = std::max(peak.threads, std::atoi(line.c_str() + 8));
    const pid_t done = wait4(pid, &exitStatus, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) return peak;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  peak.ok = WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
  peak.rssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return peak;
}

void BM_WindowIdleWithSoundBesideNoAudioDevice(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("needs a display: run it under xvfb-run");
    return;
  }
  const fs::path prefs = WorkDir() / "window-prefs";
  fs::create_directories(prefs);
  const std::vector<std::string> args{GAME_BINARY, "--level", "1", "--quit-after", "20", "--set", "renderer=software",
                                      "--prefs-dir", prefs.string()};
  Peak sound, silent;
  for (auto _ : state) {
    sound = RunWatched(args, {"SDL_AUDIODRIVER=dummy"});
    silent = RunWatched(args, {"SDL_AUDIODRIVER=no-audio-device"});
    if (!sound.ok || !silent.ok) {
      state.SkipWithError("the windowed game failed to run");
      return;
    }
  }
  state.counters["sound_rss_mib"] = sound.rssMib;
  state.counters["silent_rss_mib"] = silent.rssMib;
  state.counters["sound_extra_rss_mib"] = sound.rssMib - silent.rssMib;
  state.counters["sound_threads"] = sound.threads;
  state.counters["silent_threads"] = silent.threads;
}
BENCHMARK(BM_WindowIdleWithSoundBesideNoAudioDevice)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(WorkDir(), ec);
  return 0;
}
