/*
 * Lets the user show and hide the toolbars of the user interface's groups. The command collects
 * the toolbars into a flat list, shows them as a tree with a tick for each toolbar, and applies
 * the ticks when the dialog is accepted. In a headless run it writes the list and the present
 * states instead and changes nothing.
 */
#include "CJxToolbarConfigCommand.h"
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIIterator.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <OdEdCommand.h>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace {
const wchar_t* const kGroup = L"JXTOOLBARS";

QString tr(const char* text) { return QCoreApplication::translate("CJxToolbarConfigCommand", text); }

// The toolbar pointer is borrowed from the user interface, so an entry is good only while the
// groups stay as they were when listed; run builds the list afresh each time.
struct Entry {
  QString group;
  CJxUIToolbarItem* toolbar;
};

std::vector<Entry> toolbars(CJxUI* ui)
{
  std::vector<Entry> out;
  // The iterator belongs to the caller, and the unique_ptr deletes it on return.
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    // A null group, a group without a toolbar collection and a null item are each passed over, so
    // the entries hold no null toolbar.
    CJxUIToolbarItemCollection* items = group ? group->GetToolbars() : nullptr;
    for (unsigned int i = 0; items && i < items->GetCount(); ++i)
      if (CJxUIToolbarItem* item = items->GetItem(i))
        out.push_back({group->GetName().toQString(), item});
  }
  return out;
}

void run()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxUI* ui = services ? services->GetJxUI() : nullptr;
  if (!ui)
    return;
  const std::vector<Entry> entries = toolbars(ui);
  // This has to come before the dialog is built, as nobody could close a modal dialog in a
  // headless run.
  if (CJxMessageBox::isHeadless()) {
    services->WriteLine(CJxString(tr("Toolbars: %1").arg(entries.size())), nullptr);
    for (const Entry& e : entries)
      services->WriteLine(CJxString(QStringLiteral("%1 / %2: %3")
                                      .arg(e.group, e.toolbar->GetName().toQString(),
                                           e.toolbar->IsVisible() ? tr("shown") : tr("hidden"))),
                          nullptr);
    return;
  }
  CJxMainFrame* frame = services->GetMainFrame();
  QDialog dialog(frame ? frame->GetQWidget() : nullptr);
  dialog.setObjectName(QStringLiteral("ToolbarConfigDialog"));
  dialog.setWindowTitle(tr("Toolbars"));
  auto* layout = new QVBoxLayout(&dialog);
  // Created without a parent; adding it to the layout hands it to the dialog, which deletes it.
  // The button box below is handled the same way.
  auto* tree = new QTreeWidget;
  tree->setHeaderLabels({tr("Toolbar")});
  // Holds the toolbar rows only. Group rows have no tick and must stay out, or the loop at the end
  // would read a state they do not have.
  std::map<QTreeWidgetItem*, CJxUIToolbarItem*> ticks;
  std::map<QString, QTreeWidgetItem*> groupItems;
  for (const Entry& e : entries) {
    // A reference to the map's slot, which starts as null for a new name, so the assignment below
    // also stores the row. Three toolbars of one group give one group row with three rows under
    // it.
    QTreeWidgetItem*& parent = groupItems[e.group];
    if (!parent) {
      parent = new QTreeWidgetItem(tree, {e.group});
      parent->setExpanded(true);
    }
    auto* item = new QTreeWidgetItem(parent, {e.toolbar->GetName().toQString()});
    item->setCheckState(0, e.toolbar->IsVisible() ? Qt::Checked : Qt::Unchecked);
    ticks[item] = e.toolbar;
  }
  tree->expandAll();
  layout->addWidget(tree);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Cancel leaves before any toolbar is touched; until here the ticks exist in the tree only.
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The dialog was modal: the groups are the ones listed.
  for (const auto& tick : ticks) {
    const bool visible = tick.first->checkState(0) == Qt::Checked;
    // Toolbars whose tick was not changed are left alone, so they get no needless show or hide.
    if (tick.second->IsVisible() != visible)
      tick.second->SetVisible(visible);
  }
}

// The one instance is static, so addRef and release do nothing: a count that reached zero must not
// delete it. kNoUndoMarker fits because the command changes windows and not the drawing, which
// leaves U nothing to take back.
class CJxToolbarConfigCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return L"TBCONFIG"; }
  OdInt32 flags() const override { return OdInt32(kNoUndoMarker); }
  void execute(OdEdCommandContext*) override { run(); }
  void addRef() override {}
  void release() override {}
};

CJxToolbarConfigCommand g_command;

} // namespace

void JxRegisterToolbarConfigCommand()
{
  // Without a command stack there is nothing to register with, and the call does nothing.
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->addCommand(&g_command);
}

void JxUnregisterToolbarConfigCommand()
{
  // Removes the whole group, so any command added under kGroup goes with it and needs no line of
  // its own here.
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
}
