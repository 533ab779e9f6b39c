// The "IMAGEMENU" command: asks for a group (by name or by its file's base
// name) and one of its image menus, shows the menu's entries by label in a
// dialog - with each entry's picture when its library is a folder holding
// it; slide libraries are not read - and runs the chosen entry's command
// through its definition's context. Without a window on the screen it
// lists the entries on the command line and takes the first.
#include "CJxUIGroupImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUIImpl.h"
#include "JxImageFile.h"
#include <CJxCommand.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <CJxUIContext.h>
#include <CJxUIItemDefinition.h>
#include <CJxUserIO.h>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <OdEdCommand.h>

namespace {

// Free functions have no tr of their own; this one fixes the context under which the texts passed
// to it are looked up.
QString tr(const char* text) { return QCoreApplication::translate("JxImageMenuCommand", text); }

// Finds a group by name, ignoring case. A match on the group's own name returns at once, while the
// first match on a file's base name is only remembered until every group has been looked at. So a
// group named Tools wins over an earlier one that merely comes from a file called Tools.
CJxUIGroupImpl* groupNamed(const QString& name)
{
  CJxUIImpl* ui = CJxUIImpl::GetInstance();
  if (!ui)
    return nullptr;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> it(ui->CreateGroupIterator(false));
  CJxUIGroupImpl* byFile = nullptr;
  for (; !it->Done(); it->Next()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(it->GetItem());
    if (!group)
      continue;
    if (group->GetName().toQString().compare(name, Qt::CaseInsensitive) == 0)
      return group;
    if (!byFile &&
        QFileInfo(group->GetFileName().toQString()).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
      byFile = group;
  }
  return byFile;
}

// Returns the first menu of the group with this name, ignoring case, or null when there is none.
CJxUIImageItemImpl* imageMenuNamed(CJxUIGroupImpl* group, const QString& name)
{
  CJxUIImageItemCollectionImpl* menus = group->GetImageItemsImpl();
  for (unsigned int i = 0; i < menus->GetCount(); ++i) {
    CJxUIImageItemImpl* menu = menus->GetItemImpl(i);
    if (menu && menu->GetName().toQString().compare(name, Qt::CaseInsensitive) == 0)
      return menu;
  }
  return nullptr;
}

// The picture of an entry whose library is a folder holding it, found
// beside the group's file when the folder is named relatively.
QIcon pictureOf(const CJxUIGroupImpl* group, const CJxUIImageItemImpl* entry)
{
  const QString library = entry->GetImageLibFile().toQString();
  const QString image = entry->GetImageName().toQString();
  if (library.isEmpty() || image.isEmpty())
    return QIcon();
  QDir folder(library);
  // A relative folder is taken from the directory of the group's file, not from the current
  // directory of the process: the library icons of a group file /a/b/main.xml becomes /a/b/icons.
  if (folder.isRelative())
    folder.setPath(QFileInfo(group->GetXMLPath().toQString()).absolutePath() + QDir::separator() + library);
  if (!folder.exists())
    return QIcon();
  // The suffixes are tried in this order and the first that names an existing file wins, so a .png
  // is taken before a .bmp of the same name.
  for (const char* suffix : {"", ".png", ".bmp", ".jpg", ".svg"}) {
    const QString path = folder.filePath(image + QLatin1String(suffix));
    if (QFileInfo(path).isFile())
      return JxImageFile::Icon(path);
  }
  return QIcon();
}

// Whether a window of the application is on a screen to show a dialog.
bool onScreen()
{
  const QString platform = QGuiApplication::platformName();
  // On these platforms a window can count as visible though nobody sees it, and a modal dialog
  // would wait for an answer that cannot come. The name is therefore tested before the window.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    return false;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QWidget* window = frame ? frame->GetQWidget() : nullptr;
  return window && window->isVisible();
}

// The dialog of the entries; the chosen one, or -1 when it was cancelled.
int choose(const CJxUIGroupImpl* group, const CJxUIImageItemImpl* menu, const std::vector<CJxUIImageItemImpl*>& entries)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  // The dialog lives on the stack and owns the layout, list and buttons made below, so they go
  // with it on every return.
  QDialog dialog(frame ? frame->GetQWidget() : nullptr);
  dialog.setObjectName(QStringLiteral("CJxImageMenuDialog"));
  const QString title = menu->GetUITitleName().toQString();
  dialog.setWindowTitle(title.isEmpty() ? menu->GetName().toQString() : title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("entries"));
  list->setIconSize(QSize(64, 64));
  // One row is added for each entry in the same order, with no sorting, so the row number is also
  // the index into entries. Sorting the list would make Execute run the wrong entry.
  for (const CJxUIImageItemImpl* entry : entries)
    new QListWidgetItem(pictureOf(group, entry), entry->GetName().toQString(), list);
  // Execute never passes an empty list, so there is a first row and OK has a choice from the
  // start.
  list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Activating an entry directly accepts the dialog, just as choosing it and pressing OK does.
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  dialog.resize(360, 320);
  if (dialog.exec() != QDialog::Accepted)
    return -1;
  return list->currentRow();
}

class CJxImageMenuCommand : public CJxCommand {
public:
  CJxImageMenuCommand()
  {
    SetGlobalName(CJxString(L"IMAGEMENU"));
    SetLocalName(CJxString(L"IMAGEMENU"));
  }
  int Execute(CJxCommandContext* context) override
  {
    CJxDocument* document = context ? context->GetJxDocument() : nullptr;
    CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
    if (!io)
      return kError;
    CJxString library, name;
    // Any result other than 5100 ends the command as cancelled, before the second question is
    // asked.
    if (io->GetString(true, CJxString(tr("Image menu group: ")), CJxString(), &library, nullptr, nullptr) != 5100)
      return kCancel;
    if (io->GetString(true, CJxString(tr("Image menu: ")), CJxString(), &name, nullptr, nullptr) != 5100)
      return kCancel;
    CJxUIGroupImpl* group = groupNamed(library.toQString().trimmed());
    // A missing group skips the search for the menu, so the one message below serves both a wrong
    // group and a wrong menu name.
    CJxUIImageItemImpl* menu = group ? imageMenuNamed(group, name.toQString().trimmed()) : nullptr;
    if (!menu) {
      io->putString(CJxString(tr("\nNo image menu %1 in %2.").arg(name.toQString(), library.toQString())).toOdString());
      return kError;
    }
    std::vector<CJxUIImageItemImpl*> entries;
    CJxUIImageItemCollectionImpl* children = menu->GetChildrenImpl();
    // Null items and separators are left out, so an index into entries is not a position in the
    // collection: with A, a separator and B, the entry B has index 1.
    for (unsigned int i = 0; i < children->GetCount(); ++i)
      if (CJxUIImageItemImpl* entry = children->GetItemImpl(i))
        if (!entry->IsSeparator())
          entries.push_back(entry);
    // Leaving here guarantees at least one entry for the dialog's first row and for the default
    // index 0 below.
    if (entries.empty()) {
      io->putString(CJxString(tr("\nThe image menu %1 has no entries.").arg(menu->GetName().toQString())).toOdString());
      return kNormal;
    }
    // Index 0 stands unless the dialog changes it, which is how the branch without a window takes
    // the first entry.
    int chosen = 0;
    if (onScreen()) {
      chosen = choose(group, menu, entries);
      if (chosen < 0)
        return kCancel;
    } else {
      const QString title = menu->GetUITitleName().toQString();
      io->putString(CJxString(QLatin1Char('\n') + (title.isEmpty() ? menu->GetName().toQString() : title)).toOdString());
      // The printed numbers start at 1 while the indexes start at 0, so the entry taken here is
      // the one listed as 1.
      for (size_t i = 0; i < entries.size(); ++i)
        io->putString(
          CJxString(QStringLiteral("\n  %1. %2").arg(i + 1).arg(entries[i]->GetName().toQString())).toOdString());
    }
    // An entry without a definition, or whose definition has no context, runs nothing, and the
    // command still ends normally.
    CJxUIItemDefinition* definition = entries[size_t(chosen)]->GetDefinition();
    if (definition && definition->GetContext())
      definition->GetContext()->OnCommand(definition);
    return kNormal;
  }
};

// A static object whose reference counting never deletes it, so the command stack can hold a
// pointer to it without trying to free it.
OdStaticRxObject<CJxImageMenuCommand> g_imageMenu;

} // namespace

void JxRegisterImageMenuCommand()
{
  // A second call finds the command already registered and adds nothing; a command of that name
  // registered earlier by others is kept too.
  if (!odedRegCmds()->lookupCmd(OdString(L"IMAGEMENU")).get())
    odedRegCmds()->addCommand(&g_imageMenu);
}
