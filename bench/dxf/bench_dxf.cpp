// Opening and saving a generated drawing of 100,000 entities as ASCII DXF:
// the kit's reader and writer against ezdxf (/usr/bin/python3) on the same
// file in the same run, and against a bare read of the file's group-code
// pairs (the least any reader does). Prints the times and their ratios.
//
//   bench_dxf [--entities N] [--runs N] [--no-ezdxf] [--keep FOLDER]
#include "BenchDrawing.h"
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdKit.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Reads the file and splits it into its group-code pairs, parsing each
// code: what every reader must do at least.
double bareRead(const std::string& path, size_t& pairs)
{
  const auto t = Clock::now();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return 0;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::string data(size_t(size), '\0');
  if (std::fread(&data[0], 1, data.size(), f) != data.size())
    pairs = 0;
  std::fclose(f);
  const char* p = data.data();
  const char* end = p + data.size();
  pairs = 0;
  long checksum = 0;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!nl)
      break;
    const char* q = p;
    while (q < nl && *q == ' ')
      ++q;
    int code = 0;
    while (q < nl && *q >= '0' && *q <= '9')
      code = code * 10 + (*q++ - '0');
    const char* value = nl + 1;
    const char* valueEnd = static_cast<const char*>(std::memchr(value, '\n', size_t(end - value)));
    if (!valueEnd)
      valueEnd = end;
    checksum += code + (valueEnd - value);
    ++pairs;
    p = valueEnd + 1;
  }
  if (checksum == 42)
    std::puts("");
  return secondsSince(t);
}

bool ezdxf(const std::string& in, const std::string& out, double& read, double& save)
{
  const std::string command =
      std::string("/usr/bin/python3 '") + BENCH_DXF_DIR + "/ezdxf_open_save.py' '" + in + "' '" + out + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return false;
  char line[256] = {};
  const bool got = std::fgets(line, sizeof(line), pipe) != nullptr;
  const int rc = pclose(pipe);
  return got && rc == 0 && std::sscanf(line, "read %lf save %lf", &read, &save) == 2;
}

} // namespace

int main(int argc, char** argv)
{
  int entities = 100000;
  int runs = 5;
  bool withEzdxf = true;
  std::string keep;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc) entities = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--no-ezdxf") withEzdxf = false;
    else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--entities N] [--runs N] [--no-ezdxf] [--keep FOLDER]\n", argv[0]);
      return 2;
    }
  }
  const std::filesystem::path dir =
      keep.empty() ? std::filesystem::temp_directory_path() / ("bench_dxf-" + std::to_string(getpid()))
                   : std::filesystem::path(keep);
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "generated.dxf").string();
  const std::string ours = (dir / "saved-by-kit.dxf").string();
  const std::string theirs = (dir / "saved-by-ezdxf.dxf").string();

  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  int rc = 0;
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    try {
      OdDbDatabasePtr generated = BenchDrawing::Make(services, entities);
      generated->writeFile(OdString(source.c_str()), OdDb::kDxf, OdDb::vAC27);
      generated.release();
      const auto bytes = std::filesystem::file_size(source);
      std::printf("file: %d entities, %.1f MB\n", entities, bytes / 1e6);

      std::vector<double> bare, open, save;
      size_t pairs = 0;
      for (int r = 0; r < runs; ++r) {
        bare.push_back(bareRead(source, pairs));
        auto t = Clock::now();
        OdDbDatabasePtr db = services.readFile(OdString(source.c_str()));
        open.push_back(secondsSince(t));
        t = Clock::now();
        db->writeFile(OdString(ours.c_str()), OdDb::kDxf, OdDb::vAC27);
        save.push_back(secondsSince(t));
      }
      const double b = median(bare), o = median(open), s = median(save);
      std::printf("bare pair read: %8.1f ms (%zu pairs)\n", b * 1e3, pairs);
      std::printf("kit open:       %8.1f ms   (%.2f x the bare read)\n", o * 1e3, o / b);
      std::printf("kit save:       %8.1f ms\n", s * 1e3);
      std::printf("kit open+save:  %8.1f ms   (%.2f x the bare read)\n", (o + s) * 1e3, (o + s) / b);
      if (withEzdxf) {
        double er = 0, es = 0;
        if (ezdxf(source, theirs, er, es)) {
          std::printf("ezdxf open:     %8.1f ms\n", er * 1e3);
          std::printf("ezdxf save:     %8.1f ms\n", es * 1e3);
          std::printf("ezdxf open+save:%8.1f ms   (the kit is %.1f x faster; open %.1f x, save %.1f x)\n",
                      (er + es) * 1e3, (er + es) / (o + s), er / o, es / s);
        } else {
          std::printf("ezdxf: could not run /usr/bin/python3 with ezdxf\n");
          rc = 1;
        }
      }
    } catch (const OdError& e) {
      std::fprintf(stderr, "OdError %d: %s\n", int(e.code()), e.description().toUtf8().c_str());
      rc = 1;
    }
  }
  odUninitialize();
  if (keep.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return rc;
}
