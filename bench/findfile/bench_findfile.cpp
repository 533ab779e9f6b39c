// The cost of the support-file search, in one run of a started application
// (kit and modules, its first profile) in a private home:
//
// - cached hits: 10,000 font names found once (one support folder of
//   10,000 files), then asked for again, each answered from the file-name
//   cache after one existence check, against 10,000 bare stat(2) calls of
//   the same paths. Goal: within 2 times.
// - misses: 200 names found nowhere, over 5 support folders of 5,000 files
//   each (both passes over every folder of the profile: the exact names,
//   then ignoring case), the folder listings read afresh at the start of
//   each round, against one bare listing of the 5 folders (opendir and
//   readdir, the names kept). Goal: within 3 times. The same misses with
//   the listings kept are timed too. A listing is kept only
//   once its folder has not changed for a moment (see CJxFolderListings),
//   so the full run waits for its new folders to settle first, as
//   installed ones have.
//
// Each figure is the median of paired rounds, by the thread's processor
// time. Every round checks what it computed: each hit answers its file's
// path, each miss answers nothing, the bare passes saw every path and name.
//
//   bench_findfile [--rounds N] [--smoke]   (--smoke: 1,000 hits, 20 misses over
//                                            5 folders of 500, one round, no waiting)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxFolderListings.h"
#include "CJxModules.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int g_hits = 10000;
int g_misses = 200;
int g_folders = 5;
int g_filesPerFolder = 5000;

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool makeFiles(const QString& folder, const QString& pattern, int count)
{
  if (!QDir().mkpath(folder))
    return false;
  for (int i = 0; i < count; ++i) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + pattern.arg(i, 5, 10, QLatin1Char('0')));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
      return false;
    ::close(fd);
  }
  return true;
}

// 10,000 hits from the cache; answers the seconds, or -1 after a failed check.
double cachedHits(CJxSystemServicesImpl& hub, const std::vector<CJxString>& names,
                  const std::vector<CJxString>& paths)
{
  const double start = JxBench::ThreadSeconds();
  size_t wrong = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (hub.FindFile(names[i], false, nullptr, 2) != paths[i])
      ++wrong;
  const double seconds = JxBench::ThreadSeconds() - start;
  return JxBench::Check(wrong == 0, "cached hits: " + std::to_string(wrong) + " answered another path") ? seconds
                                                                                                     : -1;
}

double bareStats(const std::vector<std::string>& paths)
{
  const double start = JxBench::ThreadSeconds();
  size_t seen = 0;
  struct stat st;
  for (const std::string& p : paths)
    if (::stat(p.c_str(), &st) == 0)
      ++seen;
  const double seconds = JxBench::ThreadSeconds() - start;
  return JxBench::Check(seen == paths.size(), "bare stat: a path is missing") ? seconds : -1;
}

// The misses; with fresh, the listings are read afresh first.
double misses(CJxSystemServicesImpl& hub, const std::vector<CJxString>& names, bool fresh)
{
  if (fresh)
    hub.ForgetFolderListings();
  const double start = JxBench::ThreadSeconds();
  size_t found = 0;
  for (const CJxString& name : names)
    if (!hub.FindFile(name, false, nullptr, 2).empty())
      ++found;
  const double seconds = JxBench::ThreadSeconds() - start;
  return JxBench::Check(found == 0, "misses: " + std::to_string(found) + " names were found") ? seconds : -1;
}

double bareListing(const std::vector<std::string>& folders, size_t expected)
{
  const double start = JxBench::ThreadSeconds();
  std::vector<std::string> names;
  for (const std::string& folder : folders) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
      continue;
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_type == DT_REG)
        names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  const double seconds = JxBench::ThreadSeconds() - start;
  return JxBench::Check(names.size() == expected, "bare listing: " + std::to_string(names.size()) + " names")
           ? seconds
           : -1;
}

} // namespace

int main(int argc, char** argv)
{
  std::unique_ptr<QTemporaryDir> home(JxTest::UsePrivateHome());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setOrganizationName(QStringLiteral("NimbrelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("TessarineBench"));
  int rounds = 7;
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  if (smoke) {
    rounds = 1;
    g_hits = 1000;
    g_misses = 20;
    g_filesPerFolder = 500;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);

  static char arg0[] = TS_BIN_DIR "/bench_findfile";
  static char* args[] = {arg0, nullptr};
  static int count = 1;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
  auto* app = new CJxApplication(count, args);
  SetApp(app);
  auto* resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
  SetJxResources(resources);
  app->InitializeDWGDirect(&extended, &ui, &lisp);
  // As the program does at its start.
  SetApplicationDirPath(CJxString(QCoreApplication::applicationDirPath()));
  CJxSystemServicesImpl& hub = *app->GetJxSystemServicesImpl();
  CJxProfileImpl* profile = hub.GetJxProfileManagerImpl()->ProfileGetCurrent();

  int status = 0;
  QTemporaryDir data;
  std::vector<CJxString> hitNames, hitPaths, missNames;
  std::vector<std::string> hitBare, missFolders;
  std::vector<CJxString> supportFolders;
  if (!profile || !data.isValid()) {
    JxBench::Fail("no profile or no folder for the files");
    status = 1;
  } else {
    const QString hits = data.filePath(QStringLiteral("hits"));
    bool made = makeFiles(hits, QStringLiteral("font%1.shx"), g_hits);
    supportFolders.push_back(CJxString(hits));
    for (int f = 0; f < g_folders && made; ++f) {
      const QString folder = data.filePath(QStringLiteral("support%1").arg(f));
      made = makeFiles(folder, QStringLiteral("file%1.shx"), g_filesPerFolder);
      supportFolders.push_back(CJxString(folder));
      missFolders.push_back(QFile::encodeName(folder).toStdString());
    }
    if (!JxBench::Check(made, "the support folders could not be made"))
      status = 1;
    profile->GetSystemFiles()->SetSupportPath(supportFolders);
    for (int i = 0; i < g_hits; ++i) {
      hitNames.push_back(CJxString(QStringLiteral("font%1.shx").arg(i, 5, 10, QLatin1Char('0'))));
      hitPaths.push_back(CJxString(hits + QLatin1Char('/') + hitNames.back().toQString()));
      hitBare.push_back(QFile::encodeName(hitPaths.back().toQString()).toStdString());
    }
    for (int i = 0; i < g_misses; ++i)
      missNames.push_back(CJxString(QStringLiteral("missing%1.shx").arg(i)));
    // New folders settle before their listings are kept, as installed ones have.
    if (!smoke && status == 0)
      ::sleep(unsigned(CJxFolderListings::kSettledSeconds) + 1);
    // Found once: the cache holds every name.
    size_t primed = 0;
    for (size_t i = 0; i < hitNames.size() && status == 0; ++i)
      if (hub.FindFile(hitNames[i], false, nullptr, 2) == hitPaths[i])
        ++primed;
    if (status == 0 && !JxBench::Check(primed == hitNames.size(), "the first search missed " +
                                                                      std::to_string(hitNames.size() - primed)))
      status = 1;
    // The misses search the five folders (the cache answers the hits).
    supportFolders.erase(supportFolders.begin());
    profile->GetSystemFiles()->SetSupportPath(supportFolders);
  }

  std::vector<double> hitRatios, missRatios, hitTimes, statTimes, missTimes, listTimes, warmTimes;
  for (int r = 0; r < rounds && status == 0; ++r) {
    // Alternating order, so that neither pass always runs first.
    double h, s, m, l, w;
    if (r % 2) {
      s = bareStats(hitBare);
      h = cachedHits(hub, hitNames, hitPaths);
      l = bareListing(missFolders, size_t(g_folders) * size_t(g_filesPerFolder));
      m = misses(hub, missNames, true);
      w = misses(hub, missNames, false);
    } else {
      h = cachedHits(hub, hitNames, hitPaths);
      s = bareStats(hitBare);
      m = misses(hub, missNames, true);
      w = misses(hub, missNames, false);
      l = bareListing(missFolders, size_t(g_folders) * size_t(g_filesPerFolder));
    }
    if (h < 0 || s < 0 || m < 0 || l < 0 || w < 0) {
      status = 1;
      break;
    }
    hitTimes.push_back(h);
    statTimes.push_back(s);
    missTimes.push_back(m);
    listTimes.push_back(l);
    warmTimes.push_back(w);
    hitRatios.push_back(h / s);
    missRatios.push_back(m / l);
  }
  if (status == 0) {
    JxBench::AtMost(std::to_string(g_hits) + " cached hits", median(hitTimes) * 1e3, "bare stat calls",
                    median(statTimes) * 1e3, 2, median(hitRatios));
    JxBench::AtMost(std::to_string(g_misses) + " misses over " + std::to_string(g_folders) + " folders of " +
                      std::to_string(g_filesPerFolder) + " files",
                    median(missTimes) * 1e3, "one bare listing", median(listTimes) * 1e3, 3, median(missRatios));
    std::printf("the same misses with the listings kept from before: %.2f ms (%.1f us each)\n",
                median(warmTimes) * 1e3, median(warmTimes) * 1e6 / g_misses);
  }
  hub.GetJxDocumentManagerImpl()->Destroy();
  app->UninitializeDWGDirect();
  delete app;
  SetJxResources(nullptr);
  delete resources;
  return status ? status : JxBench::Status();
}
