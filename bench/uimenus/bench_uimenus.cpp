// Opening a menu of the user-interface model, in one run of a started
// application (kit and modules) in a private home with a new drawing open:
//
// - a menu item of 60 entries, each running a definition and labelled with
//   a DIESEL expression ("Entry $(+,n,0)"), shown as its menu is: every
//   opening clears the menu and makes its 60 actions anew with the
//   evaluated labels; 1,000 openings;
// - against putting the same 60 plain actions, labelled with the texts the
//   evaluations give, into a QMenu and clearing it, 1,000 times.
// Goal: the openings within 3 times the plain menus. Each figure is the
// median of rounds, by the thread's processor time; every round checks the
// entries of every opening. A full run whose ratio misses the goal ends
// with status 1.
//
//   bench_uimenus [--openings N] [--rounds N] [--smoke]   (--smoke: 50 openings, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMenuImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QMenu>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const int kEntries = 60;

} // namespace

int main(int argc, char** argv)
{
  int openings = 1000;
  int rounds = 7;
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  if (smoke) {
    openings = 50;
    rounds = 1;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--openings")
      openings = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
  }

  JxBenchApplication started("bench_uimenus");
  CJxApplication* app = started.App();
  int status = 0;
  CJxSystemServicesImpl& hub = *app->GetJxSystemServicesImpl();
  CJxDocument* document = hub.GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(document != nullptr, "no drawing"))
    status = 1;

  // The menu of the model: 60 entries, one definition each.
  CJxUIImpl& ui = *hub.GetJxUIImpl();
  auto* root = static_cast<CJxUIMenuItemImpl*>(
    ui.CreateMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString(L"BENCH_MENU")));
  root->SetName(CJxString(L"Bench"));
  std::vector<CJxUIItemDefinition*> definitions;
  QStringList labels;
  for (int i = 0; i < kEntries; ++i) {
    CJxUIItemDefinition* definition = ui.CreateItemDefinition(CJxString(QStringLiteral("ID_BENCH%1").arg(i)), nullptr);
    static_cast<CJxUIItemDefinitionImpl*>(definition)->SetCommand(CJxString(L"_REDRAW "));
    definitions.push_back(definition);
    CJxUIMenuItem* entry = ui.CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
    entry->SetName(CJxString(QStringLiteral("Entry $(+,%1,0)").arg(i)));
    entry->SetDefinition(definition);
    root->GetChildren()->Add(entry);
    labels << QStringLiteral("Entry %1").arg(i);
  }
  CJxMenuImpl menu(root, nullptr, false);
  auto entriesAre = [&](const QMenu& shown) {
    const QList<QAction*> actions = shown.actions();
    if (actions.size() != kEntries)
      return false;
    for (int i = 0; i < kEntries; ++i)
      if (actions[i]->text() != labels[i])
        return false;
    return true;
  };

  std::vector<double> plainTimes, menuTimes, ratios;
  for (int r = 0; r < rounds && status == 0; ++r) {
    bool right = true;
    QMenu plain;
    double t = JxBench::ThreadSeconds();
    for (int n = 0; n < openings; ++n) {
      plain.clear();
      for (int i = 0; i < kEntries; ++i)
        plain.addAction(new QAction(labels[i], &plain));
      right = right && plain.actions().size() == kEntries;
    }
    const double bare = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(right && entriesAre(plain), "the plain menu holds other entries"))
      status = 1;

    right = true;
    t = JxBench::ThreadSeconds();
    for (int n = 0; n < openings; ++n) {
      menu.OnShow();
      right = right && menu.actions().size() == kEntries;
    }
    const double opened = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(right && entriesAre(menu), "an opening showed other entries than \"Entry 0\" to \"Entry 59\""))
      status = 1;
    plainTimes.push_back(bare);
    menuTimes.push_back(opened);
    ratios.push_back(opened / std::max(bare, 1e-9));
  }
  if (status == 0 && !ratios.empty()) {
    const double ratio = JxBench::Median(ratios);
    std::printf("%d plain menus of %d actions: %.2f ms\n", openings, kEntries, JxBench::Median(plainTimes) * 1e3);
    JxBench::AtMost(std::to_string(openings) + " openings of a menu with DIESEL labels", JxBench::Median(menuTimes) * 1e3,
                    "plain menus", JxBench::Median(plainTimes) * 1e3, 3, ratio);
  }
  menu.clear();
  ui.DestroyMenuItem(root);
  for (CJxUIItemDefinition* definition : definitions)
    ui.DestroyItemDefinition(definition);
  return status ? status : JxBench::Status();
}
