// Opening and saving a generated drawing as ASCII DXF the way a user does
// it: the real program (tessarine, headless, with a -b script) opens the
// drawing, saves it (_QSAVE) and exits, as a whole process. Two drawings:
// the dense one (lines, circles, arcs, polylines and texts on ten layers),
// the one the other benchmarks share (the same with inserts of a block) and
// a user's mix (lines, circles, arcs, closed polylines and texts of real
// labels in two styles, on ten layers; its peak memory is the one that
// weighs texts and polylines most). The reference is bench_dxf_bare (BarePairRead.c), a bare C
// program that reads the same file with one read and splits it into its
// group-code and value pairs, as a whole process. Each drawing is synced
// to disk before it is timed (a save would otherwise wait on the copy's
// dirty pages); the rounds take turns: the bare read, the program started
// and ended without a drawing, its open and exit, its open, save and exit
// (these two in the other order every second round).
// Each child's wall time and peak memory (getrusage of the child) are
// measured and the medians judged:
//   open, save and exit within 3 times the bare read;
//   the drawing's part of open and exit (less the empty start) within 3
//   times the bare read;
//   the peak memory of open, save and exit within 1.6 times the file;
//   ezdxf (/usr/bin/python3) reading and writing the benchmark's own drawing
//   at least 40 times as long as the program's open, save and exit.
// Each judged line prints figure, reference, ratio and goal; a miss makes
// the status non-zero. Every run also checks what it made: each child ended
// normally, the program's save wrote the drawing with all its entities
// (counted in the file's ENTITIES section), ezdxf read them all.
//
//   bench_dxf [--entities N | --million] [--runs N] [--drawing dense|own|mixed] [--no-ezdxf] [--keep FOLDER]
//             [--program PATH] [--smoke]
//
// A full run: 1,000,000 entities a drawing, five rounds, the three drawings
// (--drawing: that one only; a smaller size prints the goals without
// judging them). --smoke: 2,000
// entities, one round, the same judging with loose bounds (a time 2000
// times the bare read's, a peak 500 times the file, ezdxf at least 0.01
// times as long): at that size the program's own start is nearly all of
// its time and memory, and a loaded machine's process start can take
// hundreds of times a read of a small file, so the brief run proves the
// judging without timing anything.
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdKit.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The drawings measured, in their order.
enum class Kind { Dense, Own, Mixed };

const char* nameOf(Kind kind)
{
  switch (kind) {
  case Kind::Dense: return "dense drawing";
  case Kind::Own: return "benchmark's own drawing";
  default: return "mixed drawing";
  }
}

// One of the drawings, written as DXF.
void generate(OdDbHostAppServices& services, const std::string& path, int entities, Kind kind)
{
  OdDbDatabasePtr db = kind == Kind::Dense ? BenchDrawing::MakeDense(services, entities)
                       : kind == Kind::Own ? BenchDrawing::Make(services, entities)
                                           : BenchDrawing::MakeMixed(services, entities);
  db->writeFile(OdString(path.c_str()), OdDb::kDxf, OdDb::vAC27);
}

// Writes the file's data to disk; false when it cannot be.
bool syncFile(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The goals are set for drawings of a million entities (at a tenth of
// that the program's own start and memory weigh as much as the drawing):
// other sizes of a full run print them without judging.
const int kGoalEntities = 1000000;
bool g_judged = true;

// Judges a ratio at most (or at least) the goal. A brief run keeps the
// bound the first comment gives: at 2,000 entities the program's own start
// is nearly all of its time and memory, far beyond the shared ten times.
void judge(const std::string& what, double figure, const std::string& reference, double referenceFigure,
           const char* unit, JxBench::Sense sense, double goal, double brief)
{
  const std::string unjudged = g_judged ? "" : "below " + std::to_string(kGoalEntities) + " entities";
  JxBench::Judge({what, figure, reference, referenceFigure, goal, sense, unit, std::nan(""), brief, unjudged});
}

// The entities of a DXF file's ENTITIES section, by its pairs: the
// entities' own, not the vertices, attributes and ends of sequences that
// follow some of them; -1 when the file does not open.
long countEntities(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return -1;
  auto trimmed = [](std::string s) {
    const size_t first = s.find_first_not_of(" \t\r");
    const size_t last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  std::string code, value, previous;
  bool inEntities = false;
  long count = 0;
  while (std::getline(in, code) && std::getline(in, value)) {
    code = trimmed(code);
    value = trimmed(value);
    if (code == "2" && previous == "SECTION")
      inEntities = value == "ENTITIES";
    previous = code == "0" ? value : std::string();
    if (code == "0" && value == "ENDSEC")
      inEntities = false;
    else if (inEntities && code == "0" && value != "SEQEND" && value != "VERTEX" && value != "ATTRIB")
      ++count;
  }
  return count;
}

// One child process: its wall time, peak memory and how it ended.
struct Child {
  double seconds = 0;
  double peakMb = 0;
  bool ok = false;
  std::string why;
};

// Runs the program with the arguments and extra environment, its output
// to the log; ends it after the time-out (no run waits for ever).
Child runChild(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& dir,
               const std::string& log, int timeoutSeconds)
{
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = name == "NimbrelArgs";
    for (const std::string& v : env)
      replaced = replaced || v.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced)
      environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  Child c;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    c.why = "fork failed";
    return c;
  }
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0)
      _exit(126);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0)
      dup2(in, 0);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid)
      break;
    if (std::chrono::duration<double>(Clock::now() - start).count() > timeoutSeconds) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      c.why = "timed out";
      return c;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  c.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  c.peakMb = double(usage.ru_maxrss) / 1024.0 * 1.048576;   // kB to MB (10^6 bytes)
  c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!c.ok)
    c.why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : "killed by a signal";
  return c;
}

bool copyFile(const std::string& from, const std::string& to)
{
  std::error_code ec;
  fs::remove(to, ec);
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

void writeText(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}


// What a run needs to know of its setting.
struct Setting {
  fs::path dir;
  std::string program;
  std::string log;
  std::vector<std::string> env;
  int entities = 0;
  int runs = 0;
  int timeout = 0;
};

// The medians of one drawing's rounds.
struct Figures {
  double bare = 0, bareMb = 0, start = 0, open = 0, openMb = 0, save = 0, saveMb = 0, fileMb = 0;
};

// Generates the drawing, syncs it and times its rounds; false (after
// recording why) when something failed.
bool measure(const Setting& setting, Kind kind, const std::string& source, Figures& figures)
{
  const char* name = nameOf(kind);
  {
    odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
    bool made = true;
    {
      OdStaticRxObject<OdDbHostAppServices> services;
      try {
        generate(services, source, setting.entities, kind);
      } catch (const OdError& e) {
        JxBench::Fail(std::string("generating the ") + name + ": OdError " + std::to_string(int(e.code())) + ": "
                      + e.description().toUtf8());
        made = false;
      }
    }
    odUninitialize();
    if (!made)
      return false;
  }
  const long count = countEntities(source);
  if (!JxBench::Check(count == setting.entities, std::string("the generated ") + name + " holds "
                                                   + std::to_string(count) + " entities, not "
                                                   + std::to_string(setting.entities)))
    return false;
  if (!JxBench::Check(syncFile(source), std::string("syncing the ") + name + " to disk"))
    return false;
  figures.fileMb = double(fs::file_size(source)) / 1e6;
  std::printf("%s: %d entities, %.1f MB; %d rounds, medians\n", name, setting.entities, figures.fileMb, setting.runs);
  std::fflush(stdout);

  const std::string dirText = setting.dir.string();
  const std::string work = (setting.dir / "drawing.dxf").string();
  const fs::path backup = setting.dir / "drawing.bak";
  auto ran = [&](const char* what, const Child& c) {
    return JxBench::Check(c.ok, std::string(name) + ", " + what + ": " + c.why + " (see " + setting.log + ")");
  };
  // The working copy, on disk before it is timed.
  auto freshCopy = [&]() {
    std::error_code ec;
    fs::remove(backup, ec);
    return JxBench::Check(copyFile(source, work) && syncFile(work), std::string(name) + ": copying the drawing");
  };
  // The rounds are a user's later starts: the first one makes the user's
  // files.
  if (!ran("the program's first start", runChild({setting.program, "-nologo", "-b", "exit.scr"}, setting.env, dirText,
                                                   setting.log, setting.timeout)))
    return false;
  // The program with the script on a fresh copy of the drawing.
  auto onCopy = [&](const char* script, const char* what, Child& c) {
    if (!freshCopy())
      return false;
    c = runChild({setting.program, "-nologo", "-b", script, work}, setting.env, dirText, setting.log, setting.timeout);
    return ran(what, c);
  };
  std::vector<double> bare, bareMb, start, open, openMb, save, saveMb;
  for (int r = 0; r < setting.runs; ++r) {
    Child c = runChild({BENCH_BARE, source}, {}, dirText, setting.log, setting.timeout);
    if (!ran("the bare pair read", c))
      return false;
    bare.push_back(c.seconds);
    bareMb.push_back(c.peakMb);

    c = runChild({setting.program, "-nologo", "-b", "exit.scr"}, setting.env, dirText, setting.log, setting.timeout);
    if (!ran("the program without a drawing", c))
      return false;
    start.push_back(c.seconds);

    // The two runs on the drawing take turns at going first: the first
    // process after the bare read and the empty start is the one that
    // meets the system's coldest memory.
    auto openAndExit = [&]() {
      Child o;
      if (!onCopy("exit.scr", "the program's open and exit", o))
        return false;
      open.push_back(o.seconds);
      openMb.push_back(o.peakMb);
      return true;
    };
    auto openSaveAndExit = [&]() {
      Child o;
      if (!onCopy("save.scr", "the program's open, save and exit", o))
        return false;
      // The save must have written the drawing (the old one kept as .bak),
      // every entity in it.
      if (!JxBench::Check(fs::exists(backup) && fs::file_size(work) >= fs::file_size(source) / 2,
                          std::string(name) + ": the program's open, save and exit did not save the drawing (see "
                            + setting.log + ")"))
        return false;
      const long saved = countEntities(work);
      if (!JxBench::Check(saved == setting.entities, std::string(name) + ": the saved drawing holds "
                                                       + std::to_string(saved) + " entities, not "
                                                       + std::to_string(setting.entities)))
        return false;
      save.push_back(o.seconds);
      saveMb.push_back(o.peakMb);
      return true;
    };
    const bool saveFirst = r % 2 == 1;
    if (!(saveFirst ? openSaveAndExit() && openAndExit() : openAndExit() && openSaveAndExit()))
      return false;
  }
  figures.bare = JxBench::Median(bare);
  figures.bareMb = JxBench::Median(bareMb);
  figures.start = JxBench::Median(start);
  figures.open = JxBench::Median(open);
  figures.openMb = JxBench::Median(openMb);
  figures.save = JxBench::Median(save);
  figures.saveMb = JxBench::Median(saveMb);
  const Figures& f = figures;
  std::printf("  bare pair read (bench_dxf_bare):   %8.0f ms   peak %6.0f MB\n", f.bare * 1e3, f.bareMb);
  std::printf("  program, no drawing:               %8.0f ms   (start and exit)\n", f.start * 1e3);
  std::printf("  program open+exit:                 %8.0f ms   peak %6.0f MB\n", f.open * 1e3, f.openMb);
  std::printf("  program open+save+exit:            %8.0f ms   peak %6.0f MB   (the save %.0f ms)\n", f.save * 1e3,
              f.saveMb, (f.save - f.open) * 1e3);
  using JxBench::Sense;
  judge("open, save and exit, whole process", f.save * 1e3, "the bare pair read", f.bare * 1e3, "ms", Sense::AtMost, 3,
        2000);
  judge("the drawing's part of open and exit", (f.open - f.start) * 1e3, "the bare pair read", f.bare * 1e3, "ms",
        Sense::AtMost, 3, 2000);
#ifdef TS_SANITIZED_BUILD
  // The sanitizers' shadow memory and quarantine are most of the peak there.
  std::printf("peak memory of open, save and exit: %.0f MB; not judged in the sanitised build\n", f.saveMb);
#else
  judge("peak memory of open, save and exit", f.saveMb, "the file", f.fileMb, "MB", Sense::AtMost, 1.6, 500);
#endif
  std::fflush(stdout);
  return true;
}

// ezdxf reading and writing the drawing, as a whole process, against the
// program's open, save and exit of it.
void againstEzdxf(const Setting& setting, const std::string& source, const Figures& f)
{
  const std::string script = std::string(BENCH_DXF_DIR) + "/ezdxf_open_save.py";
  const std::string theirs = (setting.dir / "saved-by-ezdxf.dxf").string();
  const std::string out = (setting.dir / "ezdxf.out").string();
  std::error_code ec;
  fs::remove(out, ec);
  const Child c = runChild({"/usr/bin/python3", script, source, theirs}, {}, setting.dir.string(), out,
                           setting.timeout * 20);
  double read = 0, write = 0;
  long entities = -1;
  std::ifstream in(out);
  std::string line;
  std::getline(in, line);
  if (!JxBench::Check(c.ok && std::sscanf(line.c_str(), "read %lf save %lf entities %ld", &read, &write, &entities) == 3,
                      "ezdxf: could not run /usr/bin/python3 with ezdxf (" + (c.ok ? line : c.why) + ")"))
    return;
  if (!JxBench::Check(entities == setting.entities, "ezdxf: it read " + std::to_string(entities) + " entities, not "
                                                      + std::to_string(setting.entities)))
    return;
  std::printf("  ezdxf read+write (process):        %8.0f ms   peak %6.0f MB   (read %.0f ms, write %.0f ms)\n",
              c.seconds * 1e3, c.peakMb, read * 1e3, write * 1e3);
  judge("ezdxf's read and write, against the program", c.seconds * 1e3, "open, save and exit", f.save * 1e3, "ms",
        JxBench::Sense::AtLeast, 40, 0.01);
}

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  Setting setting;
  setting.entities = smoke ? 2000 : kGoalEntities;
  setting.runs = smoke ? 1 : 5;
  setting.program = BENCH_PROGRAM;
  bool withEzdxf = true;
  std::string keep, only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc) setting.entities = std::max(1, std::atoi(argv[++i]));
    else if (a == "--million") setting.entities = 1000000;   // the full run's size, as before
    else if (a == "--runs" && i + 1 < argc) setting.runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--drawing" && i + 1 < argc) only = argv[++i];
    else if (a == "--no-ezdxf") withEzdxf = false;
    else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else if (a == "--program" && i + 1 < argc) setting.program = argv[++i];
    else {
      std::fprintf(stderr,
                   "usage: %s [--entities N | --million] [--runs N] [--drawing dense|own|mixed] [--no-ezdxf] [--keep FOLDER] "
                   "[--program PATH] [--smoke]\n",
                   argv[0]);
      return 2;
    }
  }
  if (!only.empty() && only != "dense" && only != "own" && only != "mixed") {
    std::fprintf(stderr, "%s: --drawing names dense, own or mixed, not %s\n", argv[0], only.c_str());
    return 2;
  }
  g_judged = smoke || setting.entities >= kGoalEntities;
  setting.dir = keep.empty() ? fs::temp_directory_path() / ("bench_dxf-" + std::to_string(getpid()))
                             : fs::absolute(fs::path(keep));
  const fs::path& dir = setting.dir;
  fs::create_directories(dir);
  setting.log = (dir / "children.log").string();
  // The program runs in a home of its own, as a user who never ran it.
  const fs::path home = dir / "home";
  const fs::path runtime = dir / "run";
  const fs::path temporary = dir / "tmp";
  fs::create_directories(home / ".config");
  fs::create_directories(runtime);
  fs::create_directories(temporary);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  setting.env = {
      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
      "XDG_CACHE_HOME=" + (home / ".cache").string(), "XDG_DATA_HOME=" + (home / ".local/share").string(),
      "XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + temporary.string(), "QT_QPA_PLATFORM=offscreen"};
  writeText((dir / "exit.scr").string(), "_EXIT\n");
  writeText((dir / "save.scr").string(), "_QSAVE\n_EXIT\n");
  setting.timeout = 120 + setting.entities / 1000;
  std::printf("program %s%s\n", setting.program.c_str(), smoke ? " (brief run: loose bounds)" : "");

  for (const Kind kind : {Kind::Dense, Kind::Own, Kind::Mixed}) {
    const std::string file = kind == Kind::Dense ? "dense" : kind == Kind::Own ? "own" : "mixed";
    if (!only.empty() && only != file)
      continue;
    const std::string source = (dir / (file + ".dxf")).string();
    Figures figures;
    if (!measure(setting, kind, source, figures))
      break;
    if (kind == Kind::Own && withEzdxf)
      againstEzdxf(setting, source, figures);
    std::error_code ec;
    if (keep.empty())
      fs::remove(source, ec);
  }
  if (keep.empty()) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return JxBench::Status();
}
