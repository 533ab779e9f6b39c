// The cost of an add-in's toolbars, measured in one run of a started
// application (the API module loaded by name, the interface started): an
// add-in makes 200 toolbars with one button each through the client
// wrappers and takes them away with one RemoveUserInterface, against 200
// run-time toolbars with one button each made and destroyed through the UI
// manager alone. Goal: at most 3 times (the position file, which holds a
// place for every toolbar, is read once for the 200, not once each).
//
// Each figure is the median of rounds, by the thread's processor time.
// Every add-in pass checks that its toolbars and buttons were made and that
// none is left in the add-in's group afterwards.
//
//   bench_addinui [--rounds N] [--smoke]     (--smoke: 20 toolbars, one round)
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIItemDefinitionCollection.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxVQAPIManager.h>
#include <vqInterfaceClient.h>
#include <vqinterface.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const kUuid = L"{3f2a6c1e-4b7d-4e21-9a55-0c1d2e3f4a5b}";
const QString kGroup = QStringLiteral("Bench add-in group");

std::wstring name(int i) { return L"Bench toolbar " + std::to_wstring(i); }

// The UI manager alone: a run-time toolbar with a button, then both gone.
double bare(CJxUI* ui, CJxUIItemDefinition* definition, int count)
{
  const double start = JxBench::ThreadSeconds();
  std::vector<CJxUIToolbarItem*> made;
  for (int i = 0; i < count; ++i) {
    CJxUIToolbarItem* toolbar = ui->CreateRuntimeToolbar(CJxString(name(i)), CJxString(kGroup));
    CJxUIToolbarItem* button = toolbar ? ui->CreateRuntimeToolbarItem(CJxUI::kToolbarButton) : nullptr;
    if (!JxBench::Check(button != nullptr, "bare: no toolbar made"))
      return -1;
    button->SetName(CJxString(L"Btn"));
    button->SetDefinition(definition);
    toolbar->GetChildren()->Add(button);
    made.push_back(toolbar);
  }
  CJxUIToolbarItemCollection* toolbars = ui->GetGroup(CJxString(kGroup))->GetToolbars();
  for (CJxUIToolbarItem* toolbar : made) {
    CJxUIToolbarItem* button = toolbar->GetChildren()->GetItem(0);
    toolbar->GetChildren()->Remove(button);
    ui->DestroyRuntimeToolbarItem(button);
    toolbars->Remove(toolbar);
    ui->DestroyRuntimeToolbarItem(toolbar);
  }
  return JxBench::ThreadSeconds() - start;
}

// The add-in: AddToolbar and InsertToolbarItem for each, one removal.
double addin(CJxUI* ui, vqApplication_c* client, int count)
{
  const double start = JxBench::ThreadSeconds();
  for (int i = 0; i < count; ++i) {
    vqToolbar_c* toolbar = nullptr;
    vqToolbarItem_c* button = nullptr;
    const bool made = client->AddToolbar(kUuid, vqUIState_Document, name(i).c_str(), &toolbar) == 1 && toolbar &&
                      toolbar->InsertToolbarItem(kUuid, vqToolBarItemType_UserCommand, 1, L"Btn", L"ID_BENCHBTN",
                                                 &button) == 1 &&
                      button;
    delete button;
    delete toolbar;
    if (!JxBench::Check(made, "add-in: toolbar " + std::to_string(i) + " or its button not made"))
      return -1;
  }
  if (!JxBench::Check(client->RemoveUserInterface(kUuid) == 1, "add-in: RemoveUserInterface failed"))
    return -1;
  const double seconds = JxBench::ThreadSeconds() - start;
  CJxUIGroup* group = ui->GetGroup(CJxString(kGroup));
  const unsigned left = group && group->GetToolbars() ? group->GetToolbars()->GetCount() : 0;
  if (!JxBench::Check(left == 0, "add-in: " + std::to_string(left) + " toolbars left in its group"))
    return -1;
  return seconds;
}

} // namespace

int main(int argc, char** argv)
{
  int rounds = 5;
  int count = 200;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    count = 20;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication bench("bench_addinui");
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  CJxUI* ui = bench.Hub().GetJxUI();
  if (!face || !ui) {
    JxBench::Fail("the automation interface did not start");
    return 1;
  }
  int status = 0;
  {
    std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(face->getVqApplicationI()));
    // The add-in's group, named for the bare passes, holds the button's
    // command; the first add-in call names it after the add-in.
    vqToolbar_c* first = nullptr;
    client->AddToolbar(kUuid, vqUIState_Document, L"Warm-up", &first);
    delete first;
    client->RemoveUserInterface(kUuid);
    CJxUIGroup* group = nullptr;
    for (std::unique_ptr<CJxUIIterator<CJxUIGroup>> it(ui->CreateGroupIterator()); !it->Done(); it->Next())
      if (it->GetItem()->IsRuntimeGroup())
        group = it->GetItem();
    CJxUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(CJxString(L"ID_BENCHBTN"), nullptr);
    if (!group || !definition || !group->GetUIItemDefinitions()) {
      JxBench::Fail("no run-time group for the add-in");
      return 1;
    }
    definition->SetCommand(CJxString(L"_LINE"));
    group->GetUIItemDefinitions()->Add(definition);
    CJxUIGroup* bareGroup = ui->CreateRuntimeGroup(CJxString(kGroup));
    ui->AddGroup(bareGroup);

    std::vector<double> ratios, mine, theirs;
    for (int r = 0; r < rounds; ++r) {
      double a = 0, b = 0;
      if (r % 2) {
        b = bare(ui, definition, count);
        a = addin(ui, client.get(), count);
      } else {
        a = addin(ui, client.get(), count);
        b = bare(ui, definition, count);
      }
      if (a <= 0 || b <= 0) {
        status = 1;
        break;
      }
      mine.push_back(a);
      theirs.push_back(b);
      ratios.push_back(a / b);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(count) + " add-in toolbars with a button and one removal",
                      JxBench::Median(mine) * 1e3, "through the UI manager", JxBench::Median(theirs) * 1e3, 3,
                      JxBench::Median(ratios));
    }
    // The bare buttons' definition is the benchmark's own.
    if (ui->RemoveItemDefinition(definition))
      ui->DestroyRuntimeItemDefinition(definition);
  }
  manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
