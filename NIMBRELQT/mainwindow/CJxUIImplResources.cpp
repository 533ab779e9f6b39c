// The UI manager's import of CUI files and of the workspaces of CUIX
// archives. An archive is read in memory: only its top-level entry named
// "WorkspaceRoot.cui" is taken and nothing of it is written to disk.
#include "CJxUIImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxRegularFile.h>
#include <CJxSystemServices.h>
#include <CJxZipReader.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QWidget* mainFrameWidget()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// A workspace name becomes a file name in the workspace folder: only a
// plain name may, never one that reaches another folder.
bool IsPlainFileName(const QString& name)
{
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

bool CJxUIImpl::GetWorkspaceFromCUIXFile(const CJxString& path)
{
  if (!CJxProfileManagerImpl::GetServicesCurrentProfile())
    return false;
  CJxZipReader archive(path.toQString());
  for (int i = 0; archive.isReadable() && i < archive.count(); ++i) {
    const CJxZipReader::EntryInfo info = archive.entryInfoAt(i);
    if (info.isDir || info.isSymLink || info.filePath != QLatin1String("WorkspaceRoot.cui"))
      continue;
    const QByteArray data = archive.fileData(info.filePath);
    if (data.isEmpty())
      continue;
    const QString shown = QDir::toNativeSeparators(path.toQString() + QLatin1Char('/') + info.filePath);
    LoadCUIData(data, shown, QString(), false);
    break;
  }
  archive.close();
  return true;
}

bool CJxUIImpl::LoadCUIFile(const CJxString& path, bool asBase)
{
  const QString file = path.toQString();
  if (!mainFrameWidget() || !QFile::exists(file))
    return false;
  // A CUI file beyond the bound of an archive's entries is not read either,
  // nor anything but a regular file.
  QByteArray data;
  if (!CJxRegularFile::Read(file, CJxZipReader::kDefaultLimit, data))
    return false;
  return LoadCUIData(data, file, QFileInfo(file).absolutePath(), asBase);
}

bool CJxUIImpl::LoadCUIData(const QByteArray& data, const QString& path, const QString& folder, bool asBase)
{
  QWidget* parent = mainFrameWidget();
  if (!parent)
    return false;
  CJxUIXmlDocument document;
  if (!document.Read(data)) {
    const QString text = QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                           .arg(document.GetErrorMessage())
                           .arg(document.GetErrorLine())
                           .arg(document.GetErrorColumn())
                           .arg(path);
    CJxMessageBox box(QMessageBox::Warning, parent->windowTitle(), text, QMessageBox::Ok, parent);
    box.exec();
    return false;
  }
  const CJxUIXmlElement* root = document.GetRoot();
  if (!root)
    return false;

  // The partial files; relative ones lie beside the CUI file. A CUI file
  // read from an archive has no folder of its own: its relative names are
  // not followed.
  if (const CJxUIXmlElement* common = root->FindFirst(QStringLiteral("CommonItems")))
    for (const CJxUIXmlElement* partial : common->GetChildElements(QStringLiteral("PartialMenuFile"))) {
      QString name = partial->GetText();
      if (QFileInfo(name).isRelative()) {
        if (folder.isEmpty())
          continue;
        name = folder + QDir::separator() + name;
      }
      LoadResourceFile(CJxString(name), nullptr);
    }

  bool result = false;
  for (const CJxUIXmlElement* element : root->FindAll(QStringLiteral("MenuGroup"))) {
    auto* group = new CJxUIGroupImpl(CJxString(element->GetAttribute(QStringLiteral("Name"))), CJxString(path));
    if (asBase)
      group->SetBaseGroup(true);
    if (!AddGroup(group)) {
      delete group;
      continue;
    }
    result = group->LoadCUI(*element) || result;
  }

  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  const std::vector<CJxString> folders =
    profile ? profile->GetSystemFiles()->GetWorkspacePath() : std::vector<CJxString>();
  for (const CJxUIXmlElement* element : root->FindAll(QStringLiteral("Workspace"))) {
    if (folders.empty() || folders.front().empty())
      break;
    const CJxUIXmlElement* nameElement = element->GetFirstChildElement(QStringLiteral("Name"));
    const QString name = nameElement ? nameElement->GetText() : QString();
    if (!IsPlainFileName(name))
      continue;
    const QString fileName =
      QDir::toNativeSeparators(QDir(folders.front().toQString()).filePath(name + QStringLiteral(".xml")));
    auto* workspace = dynamic_cast<CJxUIWorkspaceImpl*>(CreateWorkspace(CJxString(name), CJxString(fileName)));
    if (!workspace)
      continue;
    if (!AddWorkspace(workspace)) {
      delete workspace;
      continue;
    }
    result = workspace->LoadCUI(*element) || result;
  }
  return result;
}
