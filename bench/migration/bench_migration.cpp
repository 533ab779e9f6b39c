// Carrying an earlier version's settings into the running version, against
// copying the same files, in one process and a private home:
//
// - the earlier folder holds the fixed profile and N profiles (each file
//   about 700 settings, 20 of them changed by the user against its backup
//   copy), an interface group of about 2 MB with its base copy (the user
//   added definitions and keys), a workspace and an alias file;
// - the migration ports every profile, the group, the workspace and the
//   aliases into a running folder restored before each round;
// - the reference does the file work the migration cannot do without, bare:
//   every file it reads (the earlier version's and the running version's
//   targets) read through with QXmlStreamReader, and every file it writes
//   written with the same bytes through QSaveFile;
// - beside it, not judged, copying every file of the earlier folder with
//   QFile::copy.
// Goal: the migration within 3 times its bare file work (it also builds
// each group's model, three of them, writes the patch and reads it again,
// and formats the target). Each figure is the
// median of rounds in wall-clock time, the file system synced before each
// timed pass; every round checks that a changed setting, a migrated
// definition and an alias arrived.
//
//   bench_migration [--profiles N] [--rounds N] [--smoke]   (--smoke: 2 profiles, one round)
#include "CJxMigration.h"
#include "CJxMigrationUIHook.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIMigrationPort.h"
#include "JxBenchCheck.h"
#include "JxBenchXml.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(bytes);
}

void writeSettings(const QString& path, const QSettings::SettingsMap& map)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    CJxSettingsImpl::WriteXmlFile(file, map);
}

// A profile of about 700 settings in 20 groups; changed gives the user's
// values to 20 of them.
QSettings::SettingsMap profile(bool changed)
{
  QSettings::SettingsMap map;
  for (int g = 0; g < 20; ++g)
    for (int k = 0; k < 35; ++k)
      map.insert(QStringLiteral("group%1/key%2").arg(g).arg(k), QStringLiteral("value %1 %2").arg(g).arg(k));
  map.insert(QStringLiteral("variables/aperture"), changed ? 7 : 10);
  if (changed)
    for (int k = 0; k < 19; ++k)
      map.insert(QStringLiteral("group3/key%1").arg(k), QStringLiteral("mine %1").arg(k));
  return map;
}

// An interface group of definitions, toolbars and keys of about the size
// given; extra adds the user's definitions and keys.
QByteArray group(int definitions, bool extra)
{
  QByteArray text = "<ui><partial_file_list/><group name=\"G\" id=\"{0b3f0e4e-0000-4000-8000-000000000001}\">"
                    "<menus/><toolbars>";
  for (int t = 0; t < definitions / 20; ++t) {
    text += "<toolbar UID=\"TB_" + QByteArray::number(t) + "\" name=\"Bar " + QByteArray::number(t) +
            "\" definition_ref=\"\" on_by_default=\"true\" movable=\"true\" orientation=\"4\">";
    for (int b = 0; b < 20; ++b)
      text += "<toolbar UID=\"B_" + QByteArray::number(t * 20 + b) + "\" name=\"b\" definition_ref=\"ID_" +
              QByteArray::number(t * 20 + b) + "\"/>";
    text += "</toolbar>";
  }
  text += "</toolbars><context_menus/><shortcut_keys>";
  if (extra)
    for (int k = 0; k < 50; ++k)
      text += "<shortcut uid=\"MINE_" + QByteArray::number(k) + "\" definition_ref=\"ID_MINE_" + QByteArray::number(k) +
              "\" name=\"m\" accelerator=\"Ctrl+Shift+F" + QByteArray::number(k % 12 + 1) + "\"/>";
  text += "</shortcut_keys><definitions>";
  for (int d = 0; d < definitions; ++d)
    text += "<definition id=\"ID_" + QByteArray::number(d) + "\" name=\"Command " + QByteArray::number(d) +
            "\" command=\"^C^C_CMD" + QByteArray::number(d) + "\" description=\"Runs command number " +
            QByteArray::number(d) + " of the generated group\"/>";
  if (extra)
    for (int k = 0; k < 50; ++k)
      text += "<definition id=\"ID_MINE_" + QByteArray::number(k) + "\" name=\"Mine\" command=\"^C^C_LINE\"/>";
  text += "</definitions></group></ui>\n";
  return text;
}

QByteArray aliases(bool mine)
{
  QByteArray text = "<aliases>";
  for (int a = 0; a < 300; ++a)
    text += "<record alias=\"A" + QByteArray::number(a) + "\" command=\"CMD" + QByteArray::number(a) + "\"/>";
  if (mine)
    text += "<record alias=\"LL\" command=\"LINE\"/>";
  return text + "</aliases>\n";
}

QByteArray workspace(const char* name)
{
  return "<workspace><workspace name=\"" + QByteArray(name) +
         "\" description=\"\" status_bar=\"1\"><menus/><toolbars/><windows/></workspace></workspace>\n";
}

// The files of a folder and those below it.
QStringList filesOf(const QString& folder)
{
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << it.next();
  return files;
}

// The bare part of a migration: every file it reads read through, each
// token taken by QXmlStreamReader (the attributes' texts kept), and every
// file it writes written with the same bytes through QSaveFile into the
// folder given. Answers the tokens read.
long bareReadWrite(const QStringList& reads, const std::vector<std::pair<QString, QByteArray>>& writes,
                   const QString& into)
{
  long tokens = 0;
  for (const QString& path : reads)
    tokens += JxBench::ReadXmlTokens(path);
  for (size_t i = 0; i < writes.size(); ++i) {
    QSaveFile file(into + QStringLiteral("/%1.xml").arg(i));
    if (file.open(QIODevice::WriteOnly) && file.write(writes[i].second) == writes[i].second.size())
      file.commit();
  }
  return tokens;
}

void copyTree(const QString& from, const QString& to)
{
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + path.mid(from.size());
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    QFile::copy(path, target);
  }
}

} // namespace

int main(int argc, char** argv)
{
  JxBench::TakeSmoke(argc, argv);
  int profiles = 10, rounds = 7;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--profiles")
      profiles = std::atoi(argv[++i]);
    else if (std::string(argv[i]) == "--rounds")
      rounds = std::atoi(argv[++i]);
  }
  if (JxBench::Smoke()) {
    profiles = 2;
    rounds = 1;
  }
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
  QCoreApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("NimbrelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("TessarineBench"));
  CJxSettingsImpl::OnCreate();
  CJxMigrationUIHook::Register(&JxPortUIGroupFile, &JxPortUIWorkspaceFile);

  const QString root = CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, false, true, false).toQString();
  const QString earlier = root + QStringLiteral("/0.0.9"), pristine = home.path() + QStringLiteral("/pristine");
  const QString running = root + QStringLiteral("/0.1.0"), copies = home.path() + QStringLiteral("/copies");
  // The earlier folder and the running folder as a new version leaves it.
  writeSettings(earlier + QStringLiteral("/Profiles/profile_fixed.xml"), profile(true));
  writeSettings(earlier + QStringLiteral("/Profiles/profile_fixed_copy.xml"), profile(false));
  writeSettings(pristine + QStringLiteral("/Profiles/profile_fixed.xml"), profile(false));
  for (int p = 0; p < profiles; ++p) {
    const QString name = p == 0 ? QStringLiteral("Default") : QStringLiteral("Profile%1").arg(p);
    writeSettings(earlier + QStringLiteral("/Profiles/%1/profile.xml").arg(name), profile(true));
    writeSettings(earlier + QStringLiteral("/Profiles/%1/profile_copy.xml").arg(name), profile(false));
    writeSettings(pristine + QStringLiteral("/Profiles/%1/profile.xml").arg(name), profile(false));
  }
  const int definitions = JxBench::Smoke() ? 500 : 9000;
  writeFile(earlier + QStringLiteral("/UI/english/application.xml"), group(definitions, true));
  writeFile(earlier + QStringLiteral("/UI/english/application.original"), group(definitions, false));
  writeFile(pristine + QStringLiteral("/UI/english/application.xml"), group(definitions, false));
  writeFile(earlier + QStringLiteral("/Workspace/Drafting.xml"), workspace("Drafting"));
  writeFile(earlier + QStringLiteral("/Workspace/Drafting.original"), workspace("Drafting"));
  writeFile(earlier + QStringLiteral("/Workspace/Mine.xml"), workspace("Mine"));
  writeFile(pristine + QStringLiteral("/Workspace/Drafting.xml"), workspace("Drafting"));
  writeFile(earlier + QStringLiteral("/Alias/aliases.xml"), aliases(true));
  writeFile(earlier + QStringLiteral("/Alias/aliases.bak"), aliases(false));
  writeFile(pristine + QStringLiteral("/Alias/aliases.xml"), aliases(false));
  const qint64 uiBytes = QFileInfo(earlier + QStringLiteral("/UI/english/application.xml")).size();

  CJxMigrationSettings choices;
  choices.SetMigrationVersion(CJxMigrationVersion(CJxString(L"Earlier"), CJxString(L"0.0.9")));
  choices.SetAllProfiles(true);
  CJxMigration::SetMigrationSettings(choices);

  // What the migration reads: the earlier version's files and the running
  // version's as a new version leaves them (the targets); what it writes:
  // the targets, as it leaves them (taken after the first round).
  const QStringList reads = filesOf(earlier) + filesOf(pristine);
  std::vector<std::pair<QString, QByteArray>> writes;
  const QString scratch = home.path() + QStringLiteral("/bare");
  QDir().mkpath(scratch);

  std::vector<double> migrate, copy, bare, bareRatios;
  for (int round = 0; round < rounds; ++round) {
    QDir(running).removeRecursively();
    copyTree(pristine, running);
    JxBench::SyncFileSystem(home.path().toStdString());
    QElapsedTimer clock;
    clock.start();
    CJxMigration migration(nullptr);
    const bool ported = migration.PortUserChanges(CJxString(L"0.1.0"));
    migrate.push_back(clock.nsecsElapsed() * 1e-9);
    JxBench::Check(ported, "migration: " + migration.GetMigrationError().toQString().toStdString());
    QFile profileFile(running + QStringLiteral("/Profiles/Profile1/profile.xml"));
    profileFile.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    CJxSettingsImpl::ReadXmlFile(profileFile, map);
    if (profiles > 1)
      JxBench::Check(map.value(QStringLiteral("group3/key4")).toString() == QLatin1String("mine 4"),
                     "migration: a changed setting of a profile did not arrive");
    QFile ui(running + QStringLiteral("/UI/english/application.xml"));
    ui.open(QIODevice::ReadOnly);
    JxBench::Check(ui.readAll().contains("ID_MINE_49"), "migration: a definition the user added did not arrive");
    QFile alias(running + QStringLiteral("/Alias/aliases.xml"));
    alias.open(QIODevice::ReadOnly);
    JxBench::Check(alias.readAll().contains("alias=\"LL\""), "migration: the user's alias did not arrive");

    QDir(copies).removeRecursively();
    JxBench::SyncFileSystem(home.path().toStdString());
    clock.restart();
    copyTree(earlier, copies);
    copy.push_back(clock.nsecsElapsed() * 1e-9);

    if (writes.empty())
      for (const QString& path : filesOf(running)) {
        QFile written(path);
        if (written.open(QIODevice::ReadOnly))
          writes.emplace_back(path, written.readAll());
      }
    JxBench::SyncFileSystem(home.path().toStdString());
    clock.restart();
    const long tokens = bareReadWrite(reads, writes, scratch);
    bare.push_back(clock.nsecsElapsed() * 1e-9);
    bareRatios.push_back(migrate.back() / bare.back());
    JxBench::Check(tokens > 1000, "the bare reads: " + std::to_string(tokens) + " tokens");
  }
  char what[96];
  std::snprintf(what, sizeof what, "migration of %d profiles and a %.1f MB group", profiles, uiBytes / 1e6);
  JxBench::AtMost(what, JxBench::Median(migrate) * 1e3, "reading and writing its files bare", JxBench::Median(bare) * 1e3,
                  3, JxBench::Median(bareRatios));
  std::printf("  copying the earlier version's files: %.1f ms (the migration %.1f times)\n",
              JxBench::Median(copy) * 1e3, JxBench::Median(migrate) / JxBench::Median(copy));
  return JxBench::Status();
}
