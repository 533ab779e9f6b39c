// Opening and saving a generated drawing as ASCII DXF the way the program
// does it: the real program (tessarine, headless, with a -b script) opens
// the drawing, saves it (_QSAVE) and exits, as a whole process. In the same
// run, as whole processes too: the program started and ended without a
// drawing, a bare read of the file's group-code pairs (the least any reader
// does), and ezdxf (/usr/bin/python3) reading and writing the same file.
// Each child's wall time and peak memory (getrusage of the child) are
// measured; the medians and their ratios are printed. Every run checks what
// it made: each child ended normally, the program's save wrote the drawing
// with all its entities (counted in the file's ENTITIES section), ezdxf
// read them all.
//
//   bench_dxf [--entities N | --million] [--runs N] [--no-ezdxf] [--keep FOLDER] [--program PATH] [--smoke]
//   bench_dxf --bare-read FILE      (the bare read, as the child of a run)
//
// --smoke: 1,000 entities, one run.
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

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The drawing shared with the other benchmarks, written as DXF.
void generate(OdDbHostAppServices& services, const std::string& path, int entities)
{
  OdDbDatabasePtr db = BenchDrawing::Make(services, entities);
  db->writeFile(OdString(path.c_str()), OdDb::kDxf, OdDb::vAC27);
}

// Reads the file and splits it into its group-code pairs, parsing each
// code: what every reader must do at least. Runs as a child of the bench.
int bareRead(const char* path)
{
  FILE* f = std::fopen(path, "rb");
  if (!f)
    return 1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::string data(size_t(size), '\0');
  const bool whole = std::fread(&data[0], 1, data.size(), f) == data.size();
  std::fclose(f);
  if (!whole)
    return 1;
  const char* p = data.data();
  const char* end = p + data.size();
  size_t pairs = 0;
  long checksum = 0;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!nl)
      break;
    const char* q = p;
    while (q < nl && *q == ' ')
      ++q;
    int code = 0;
    while (q < nl && *q >= '0' && *q <= '9' && q - p < 8)
      code = code * 10 + (*q++ - '0');
    const char* value = nl + 1;
    const char* valueEnd = static_cast<const char*>(std::memchr(value, '\n', size_t(end - value)));
    if (!valueEnd)
      valueEnd = end;
    checksum += code + (valueEnd - value);
    ++pairs;
    p = valueEnd + 1;
  }
  std::printf("%zu pairs %ld\n", pairs, checksum);
  return 0;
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

std::string selfPath()
{
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::string(argv[1]) == "--bare-read")
    return bareRead(argv[2]);

  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int entities = smoke ? 1000 : 100000;
  int runs = smoke ? 1 : 3;
  bool withEzdxf = true;
  std::string keep;
  std::string program = BENCH_PROGRAM;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc) entities = std::max(1, std::atoi(argv[++i]));
    else if (a == "--million") entities = 1000000;
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--no-ezdxf") withEzdxf = false;
    else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else if (a == "--program" && i + 1 < argc) program = argv[++i];
    else {
      std::fprintf(stderr,
                   "usage: %s [--entities N | --million] [--runs N] [--no-ezdxf] [--keep FOLDER] [--program PATH] [--smoke]\n",
                   argv[0]);
      return 2;
    }
  }
  const fs::path dir = keep.empty() ? fs::temp_directory_path() / ("bench_dxf-" + std::to_string(getpid()))
                                    : fs::absolute(fs::path(keep));
  fs::create_directories(dir);
  const std::string source = (dir / "generated.dxf").string();
  const std::string work = (dir / "drawing.dxf").string();
  const std::string theirs = (dir / "saved-by-ezdxf.dxf").string();
  const std::string log = (dir / "children.log").string();
  // The program runs in a home of its own, as a user who never ran it.
  const fs::path home = dir / "home";
  const fs::path runtime = dir / "run";
  const fs::path temporary = dir / "tmp";
  fs::create_directories(home / ".config");
  fs::create_directories(runtime);
  fs::create_directories(temporary);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  const std::vector<std::string> env = {
      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
      "XDG_CACHE_HOME=" + (home / ".cache").string(), "XDG_DATA_HOME=" + (home / ".local/share").string(),
      "XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + temporary.string(), "QT_QPA_PLATFORM=offscreen"};
  writeText((dir / "exit.scr").string(), "_EXIT\n");
  writeText((dir / "save.scr").string(), "_QSAVE\n_EXIT\n");

  int rc = 0;
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    try {
      generate(services, source, entities);
    } catch (const OdError& e) {
      JxBench::Fail("generating the drawing: OdError " + std::to_string(int(e.code())) + ": "
                    + e.description().toUtf8());
      rc = 1;
    }
  }
  odUninitialize();
  if (rc == 0 && countEntities(source) != entities)
    JxBench::Fail("the generated drawing holds " + std::to_string(countEntities(source)) + " entities, not "
                  + std::to_string(entities));
  if (JxBench::Failed())
    return JxBench::Status();
  const double fileMb = double(fs::file_size(source)) / 1e6;
  std::printf("file: %d entities, %.1f MB; %d runs, medians; program %s\n", entities, fileMb, runs, program.c_str());

  const int timeout = 120 + entities / 1000;
  std::vector<double> bare, bareMb, start, open, openMb, save, saveMb;
  auto failed = [&](const char* what, const Child& c) {
    JxBench::Fail(std::string(what) + ": " + c.why + " (see " + log + ")");
    rc = 1;
  };
  const std::string self = selfPath();
  for (int r = 0; r < runs && rc == 0; ++r) {
    Child c = runChild({self, "--bare-read", source}, {}, dir.string(), log, timeout);
    if (!c.ok) { failed("the bare read", c); break; }
    bare.push_back(c.seconds);
    bareMb.push_back(c.peakMb);

    c = runChild({program, "-nologo", "-b", "exit.scr"}, env, dir.string(), log, timeout);
    if (!c.ok) { failed("the program without a drawing", c); break; }
    start.push_back(c.seconds);

    copyFile(source, work);
    c = runChild({program, "-nologo", "-b", "exit.scr", work}, env, dir.string(), log, timeout);
    if (!c.ok) { failed("the program's open and exit", c); break; }
    open.push_back(c.seconds);
    openMb.push_back(c.peakMb);

    copyFile(source, work);
    std::error_code ec;
    const fs::path backup = dir / "drawing.bak";
    fs::remove(backup, ec);
    c = runChild({program, "-nologo", "-b", "save.scr", work}, env, dir.string(), log, timeout);
    if (!c.ok) { failed("the program's open, save and exit", c); break; }
    // The save must have written the drawing (the old one kept as .bak),
    // every entity in it.
    if (!fs::exists(backup) || fs::file_size(work) < fs::file_size(source) / 2) {
      JxBench::Fail("the program's open, save and exit: the drawing was not saved (see " + log + ")");
      rc = 1;
      break;
    }
    const long saved = countEntities(work);
    if (saved != entities) {
      JxBench::Fail("the program's open, save and exit: the saved drawing holds " + std::to_string(saved)
                    + " entities, not " + std::to_string(entities));
      rc = 1;
      break;
    }
    save.push_back(c.seconds);
    saveMb.push_back(c.peakMb);
  }
  if (rc != 0)
    return JxBench::Status();

  const double b = median(bare), s0 = median(start), o = median(open), s = median(save);
  const double peak = median(saveMb);
  std::printf("bare pair read:             %8.0f ms   peak %6.0f MB\n", b * 1e3, median(bareMb));
  std::printf("program, no drawing:        %8.0f ms   (start and exit)\n", s0 * 1e3);
  std::printf("program open+exit:          %8.0f ms   peak %6.0f MB   drawing's part %.0f ms = %.2f x the bare read\n",
              o * 1e3, median(openMb), (o - s0) * 1e3, (o - s0) / b);
  std::printf("program open+save+exit:     %8.0f ms   peak %6.0f MB = %.2f x the file   drawing's part %.0f ms = %.2f x the bare read\n",
              s * 1e3, peak, peak / fileMb, (s - s0) * 1e3, (s - s0) / b);
  std::printf("  of which the save:        %8.0f ms\n", (s - o) * 1e3);
  double ezdxfSeconds = 0;
  if (withEzdxf) {
    const std::string script = std::string(BENCH_DXF_DIR) + "/ezdxf_open_save.py";
    const std::string ezlog = (dir / "ezdxf.out").string();
    std::error_code ec;
    fs::remove(ezlog, ec);
    const Child c = runChild({"/usr/bin/python3", script, source, theirs}, {}, dir.string(), ezlog, timeout * 20);
    double er = 0, es = 0;
    long read = -1;
    std::ifstream out(ezlog);
    std::string line;
    std::getline(out, line);
    if (!c.ok || std::sscanf(line.c_str(), "read %lf save %lf entities %ld", &er, &es, &read) != 3) {
      JxBench::Fail("ezdxf: could not run /usr/bin/python3 with ezdxf (" + (c.ok ? line : c.why) + ")");
      rc = 1;
    } else if (read != entities) {
      JxBench::Fail("ezdxf: it read " + std::to_string(read) + " entities, not " + std::to_string(entities));
      rc = 1;
    } else {
      ezdxfSeconds = c.seconds;
      std::printf("ezdxf read+write (process): %8.0f ms   peak %6.0f MB   (read %.0f ms, write %.0f ms)\n",
                  c.seconds * 1e3, c.peakMb, er * 1e3, es * 1e3);
      std::printf("  the program's open+save+exit is %.1f x faster (ezdxf's read takes %.1f x the drawing's part of\n"
                  "  the program's open+exit, its write %.1f x the program's save)\n",
                  c.seconds / s, er / std::max(1e-9, o - s0), es / std::max(1e-9, s - o));
    }
  }
  // The goals are set for the drawing of a million entities (at a tenth of
  // that the program's own start and memory weigh as much as the drawing).
  if (entities >= 1000000) {
    std::printf("goals: drawing's part of open+exit within 3 x the bare read: %s; open+save+exit as a whole process "
                "within 3 x the bare read (%.2f): %s; peak at most 1.6 x the file (%.2f): %s",
                (o - s0) / b <= 3 ? "met" : "NOT met", s / b, s / b <= 3 ? "met" : "NOT met", peak / fileMb,
                peak / fileMb <= 1.6 ? "met" : "NOT met");
    if (ezdxfSeconds > 0)
      std::printf("; at least 40 x faster than ezdxf: %s", ezdxfSeconds / s >= 40 ? "met" : "NOT met");
    std::printf("\n");
    // A goal missed fails the run (the default size does not judge them).
    if ((o - s0) / b > 3)
      JxBench::Fail("the drawing's part of open and exit is not within 3 times the bare read");
    if (s / b > 3)
      JxBench::Fail("open, save and exit as a whole process is not within 3 times the bare read");
    if (peak / fileMb > 1.6)
      JxBench::Fail("the peak memory is more than 1.6 times the file");
    if (ezdxfSeconds > 0 && ezdxfSeconds / s < 40)
      JxBench::Fail("the program is not 40 times as fast as ezdxf");
  }
  if (keep.empty()) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return JxBench::Status();
}
