// Workspace patch files: the fields, dock windows and root menu and toolbar
// references in which one workspace differs from another, and replaying
// them on a third. The live collections are never touched.
#include "CJxUIWorkspaceImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include <CJxMainFrame.h>
#include <CJxReplacingFile.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <map>

namespace {

const QString kGroupId = QStringLiteral("group_id");
const QString kItemId = QStringLiteral("item_id");

QString tr(const char* text) { return QCoreApplication::translate("CJxUIWorkspaceImpl", text); }

// The kind becomes the element's name, and ApplyCollectionDiff tells the records apart by that
// word alone. The entry is returned so that the caller can add a position to it.
CJxUIXmlElement* record(CJxUIXmlElement& element, const char* kind, const CJxUIWorkspaceImpl::Reference& pair)
{
  CJxUIXmlElement* entry = element.AppendElement(QString::fromLatin1(kind));
  entry->SetAttribute(kGroupId, pair.first.toQString());
  entry->SetAttribute(kItemId, pair.second.toQString());
  return entry;
}

CJxUIWorkspaceImpl::Reference pairOf(const CJxUIXmlElement& entry)
{
  return {CJxString(entry.GetAttribute(kGroupId)), CJxString(entry.GetAttribute(kItemId))};
}

} // namespace

// Positions are absolute, so a removal near the front marks the pairs behind it as moved. From a
// base of A, B, C to B, C, D the records are: B moved to 0, C moved to 1, D added at 2, A removed.
bool CJxUIWorkspaceImpl::CreateCollectionDiff(CJxUIXmlElement& element, const OdArray<Reference>& changed,
                                              const OdArray<Reference>& base)
{
  OdArray<Reference> unmatched = base;
  bool written = false;
  for (unsigned int i = 0; i < changed.size(); ++i) {
    const Reference& pair = changed[i];
    auto at = std::find(base.begin(), base.end(), pair);
    if (at == base.end()) {
      record(element, "added", pair)->SetAttribute(QStringLiteral("index"), int(i));
      written = true;
      continue;
    }
    // One occurrence is struck off for each match, so a pair that the base holds twice and the
    // changed list once is recorded as removed once.
    auto left = std::find(unmatched.begin(), unmatched.end(), pair);
    if (left != unmatched.end())
      unmatched.erase(left);
    if (unsigned(at - base.begin()) != i) {
      record(element, "moved", pair)->SetAttribute(QStringLiteral("new_index"), int(i));
      written = true;
    }
  }
  for (const Reference& pair : unmatched) {
    record(element, "removed", pair);
    written = true;
  }
  return written;
}

// The list need not be the base the records were made from: a pair to be removed or moved that is
// not in it is passed over. Removals come first because the positions count in the finished list.
// With the records for A, B, C to B, C, D, A goes first, then B is put at 0, C at 1 and D at 2.
void CJxUIWorkspaceImpl::ApplyCollectionDiff(const CJxUIXmlElement& element, OdArray<Reference>& list)
{
  const std::vector<CJxUIXmlElement*> records = element.GetChildElements();
  for (const CJxUIXmlElement* entry : records)
    if (entry->GetName() == QLatin1String("removed")) {
      auto it = std::find(list.begin(), list.end(), pairOf(*entry));
      if (it != list.end())
        list.erase(it);
    }
  std::map<int, Reference> placements;
  for (const CJxUIXmlElement* entry : records)
    if (entry->GetName() == QLatin1String("added"))
      placements[entry->GetAttribute(QStringLiteral("index")).toInt()] = pairOf(*entry);
  // The map holds one pair for each position; as the moved pairs are entered last, they win over
  // an added pair with the same index.
  for (const CJxUIXmlElement* entry : records)
    if (entry->GetName() == QLatin1String("moved")) {
      const Reference pair = pairOf(*entry);
      if (std::find(list.begin(), list.end(), pair) != list.end())
        placements[entry->GetAttribute(QStringLiteral("new_index")).toInt()] = pair;
    }
  // The map yields the positions in rising order, so an insert never pushes down a pair already
  // placed at a lower one.
  for (const auto& placement : placements) {
    // Taking the pair out before the insert keeps an added pair that the list already holds from
    // standing there twice.
    auto it = std::find(list.begin(), list.end(), placement.second);
    if (it != list.end())
      list.erase(it);
    // A position beyond the end at this moment leaves the pair out; a
    // negative one (never written) counts as the front.
    const int at = std::max(0, placement.first);
    if (unsigned(at) <= list.size())
      list.insert(list.begin() + at, placement.second);
  }
}

bool CJxUIWorkspaceImpl::CreatePatchFile(CJxUIWorkspaceImpl* base, const CJxString& path)
{
  CJxUIXmlDocument document;
  CJxUIXmlElement* root = document.CreateRoot(QStringLiteral("ovverides"));
  if (!base)
    return false;
  // Only differences are written: a missing attribute tells ApplyPatchFile to leave that field
  // alone. Workspaces that do not differ still give a file, with a bare root.
  if (m_name.compare(base->m_name) != 0)
    root->SetAttribute(QStringLiteral("name"), m_name.toQString());
  if (m_description.compare(base->m_description) != 0)
    root->SetAttribute(QStringLiteral("description"), m_description.toQString());
  if (m_statusBarVisible != base->m_statusBarVisible)
    root->SetAttribute(QStringLiteral("status_bar"), m_statusBarVisible ? 1 : 0);
  // The element is built on its own and joins the root only when the diff reports a record;
  // otherwise the pointer frees it and the patch has no such section. Menus and toolbars are
  // handled alike.
  std::unique_ptr<CJxUIXmlElement> windows(new CJxUIXmlElement(QStringLiteral("windows")));
  if (m_dockableWindows.CreateDiff(*windows, &base->m_dockableWindows))
    root->AppendChild(std::move(windows));
  std::unique_ptr<CJxUIXmlElement> menus(new CJxUIXmlElement(QStringLiteral("menus")));
  if (CreateCollectionDiff(*menus, m_rootMenus, base->m_rootMenus))
    root->AppendChild(std::move(menus));
  std::unique_ptr<CJxUIXmlElement> toolbars(new CJxUIXmlElement(QStringLiteral("toolbars")));
  if (CreateCollectionDiff(*toolbars, m_rootToolbars, base->m_rootToolbars))
    root->AppendChild(std::move(toolbars));
  // A passing file of the migration: written whole in the place of what
  // stands at its name, not made to last.
  const QByteArray bytes = document.ToByteArray();
  CJxReplacingFile file(path.toQString());
  file.SetSynced(false);
  return file.Open() && file.Device().write(bytes) == bytes.size() && file.Commit();
}

void CJxUIWorkspaceImpl::ApplyPatchFile(const CJxString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return;
  CJxUIXmlDocument document;
  // Parsing ends before the first field is set, so an ill-formed patch cannot leave the workspace
  // half changed.
  if (!document.Read(file)) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    QWidget* parent = frame ? frame->GetQWidget() : nullptr;
    CJxMessageBox::warning(parent, parent ? parent->windowTitle() : QCoreApplication::applicationName(),
                           tr("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                             .arg(document.GetErrorMessage())
                             .arg(document.GetErrorLine())
                             .arg(document.GetErrorColumn())
                             .arg(path.toQString()),
                           QMessageBox::Ok);
    return;
  }
  const CJxUIXmlElement* root = document.GetRoot();
  if (!root)
    return;
  // The test is for the attribute's presence, not its content, so a patch can also set a name or
  // description to empty text.
  if (root->HasAttribute(QStringLiteral("name")))
    m_name = CJxString(root->GetAttribute(QStringLiteral("name")));
  if (root->HasAttribute(QStringLiteral("description")))
    m_description = CJxString(root->GetAttribute(QStringLiteral("description")));
  if (root->HasAttribute(QStringLiteral("status_bar")))
    m_statusBarVisible = root->GetAttribute(QStringLiteral("status_bar")).toInt() != 0;
  if (const CJxUIXmlElement* windows = root->FindFirst(QStringLiteral("windows")))
    m_dockableWindows.ApplyDiff(*windows);
  if (const CJxUIXmlElement* menus = root->FindFirst(QStringLiteral("menus")))
    ApplyCollectionDiff(*menus, m_rootMenus);
  if (const CJxUIXmlElement* toolbars = root->FindFirst(QStringLiteral("toolbars")))
    ApplyCollectionDiff(*toolbars, m_rootToolbars);
}
