// Importing a group from a CUI file or from the CUI files of a CUIX archive.
// An archive is read in memory: its entries are never unpacked to disk, and
// only top-level entries with a plain name are looked at.
#include "CJxUIGroupImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include <CJxZipReader.h>
#include <QFile>
#include <QFileInfo>

bool CJxUIGroupImpl::LoadCUI(const CJxString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  CJxUIXmlDocument document;
  if (!document.Read(file) || !document.GetRoot())
    return false;
  return LoadCUI(*document.GetRoot());
}

bool CJxUIGroupImpl::LoadCUI(const CJxUIXmlElement& element)
{
  if (element.GetName().compare(QLatin1String("MenuGroup"), Qt::CaseInsensitive) == 0 &&
      element.HasAttribute(QStringLiteral("Name"))) {
    m_name = CJxString(element.GetAttribute(QStringLiteral("Name")));
  } else if (const CJxUIXmlElement* group = element.FindFirst(QStringLiteral("MenuGroup"))) {
    if (group->HasAttribute(QStringLiteral("Name")))
      m_name = CJxString(group->GetAttribute(QStringLiteral("Name")));
  }
  for (const CJxUIXmlElement* macros : element.FindAll(QStringLiteral("MacroGroup")))
    m_definitions.LoadCUI(*macros);
  const std::vector<CJxUIXmlElement*> roots = element.FindAll(QStringLiteral("MenuRoot"));
  if (roots.empty())
    LoadCUISubGroup(element);
  for (const CJxUIXmlElement* root : roots)
    LoadCUISubGroup(*root);
  return true;
}

void CJxUIGroupImpl::LoadCUISubGroup(const CJxUIXmlElement& element)
{
  // The shortcut keys, double-click actions, tablet menus and override
  // keys; menus, toolbars, buttons and the other roots of a sub-group are
  // not imported from CUI by this system.
  if (const CJxUIXmlElement* keys = element.FindFirst(QStringLiteral("AcceleratorRoot")))
    m_accelerators.LoadCUI(*keys, this);
  if (const CJxUIXmlElement* actions = element.FindFirst(QStringLiteral("DoubleClickRoot")))
    m_doubleClickActions.LoadCUI(*actions, this);
  if (const CJxUIXmlElement* tablets = element.FindFirst(QStringLiteral("TabletMenuRoot")))
    m_tabletMenus.LoadCUI(*tablets, this);
  if (const CJxUIXmlElement* overrides = element.FindFirst(QStringLiteral("OverrideRoot")))
    m_tempOverrideKeys.LoadCUI(*overrides, this);
}

bool CJxUIGroupImpl::LoadCUIX(const CJxString& path)
{
  if (!CJxProfileManagerImpl::GetServicesCurrentProfile())
    return false;
  CJxZipReader archive(path.toQString());
  for (int i = 0; archive.isReadable() && i < archive.count(); ++i) {
    const CJxZipReader::EntryInfo info = archive.entryInfoAt(i);
    // A file of a sub-folder is not taken, nor a name that would leave the
    // archive's own folder.
    if (info.isDir || info.isSymLink || !CJxZipReader::IsSafeEntryName(info.filePath) ||
        info.filePath.contains(QLatin1Char('/')) || info.filePath.contains(QLatin1Char('\\')))
      continue;
    if (QFileInfo(info.filePath).suffix().compare(QLatin1String("cui"), Qt::CaseInsensitive) != 0)
      continue;
    const QByteArray data = archive.fileData(info.filePath);
    if (data.isEmpty())
      continue;
    CJxUIXmlDocument document;
    if (document.Read(data) && document.GetRoot())
      LoadCUI(*document.GetRoot());
  }
  archive.close();
  return true;
}
