// Where the file dialogs start: each kind remembers the folder of the last
// file chosen in a dialog of its kind in an application-wide variable
// (saved with the others, so it outlives the run), with the profile's file
// locations as the fallback; the save dialog starts beside its drawing.
// A folder answered here may have gone from the disk meanwhile: the file
// dialog starts in the working folder then.
#include "CJxSystemServicesImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include <CJxFileData.h>
#include <QDir>
#include <QFileInfo>

namespace {

CJxString firstOf(const std::vector<CJxString>& folders) { return folders.empty() ? CJxString() : folders.front(); }

// The profile's folder a kind starts in when it remembers none: the first
// drawings folder, the first support folder or the reference folder; no
// profile, or an empty list, gives nothing.
CJxString fallbackFolder(CJxProfileImpl* profile, CJxSystemServices::InitialDir kind)
{
  const CJxSystemFilesImpl* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files)
    return CJxString();
  switch (kind) {
  case CJxSystemServices::kInitialDirAttach:
    return files->GetXRefPath();
  case CJxSystemServices::kInitialDirShape:
  case CJxSystemServices::kInitialDirScript:
  case CJxSystemServices::kInitialDirLisp:
    return firstOf(files->GetSupportPath());
  default:
    return firstOf(files->GetDrawingsPath());
  }
}

} // namespace

void CJxSystemServicesImpl::GetInitialDirPath(InitialDir kind, CJxString& folder, const CJxFileData* fileData) const
{
  if (int(kind) < kInitialDirOpen || int(kind) > kInitialDirSave)
    return;
  // The profile manager answers its current profile through a non-const
  // call only; asking it changes nothing.
  CJxProfileImpl* profile = const_cast<CJxProfileManagerImpl&>(m_profileManager).ProfileGetCurrent();
  if (kind == kInitialDirSave) {
    if (!fileData)
      return;
    if (!fileData->IsUntitled()) {
      // A drawing with a file of its own: its folder, made again when it
      // has gone.
      const QString own = QFileInfo(fileData->GetFileName().toQString()).absolutePath();
      QDir().mkpath(own);
      folder = CJxString(own);
      return;
    }
    if (!m_runFolder.empty()) {
      CJxPreferencesSystemImpl* system = profile ? profile->GetPreferences()->System() : nullptr;
      if (system && system->GetUseDefaultFileLocationSetting() == 0) {
        folder = m_runFolder;
        return;
      }
    }
    folder = fallbackFolder(profile, kInitialDirOpen);
    return;
  }
  CJxString remembered;
  if (m_hostAppServices) {
    if (!m_initialDirSet && m_hostAppServices->getREMEMBERFOLDERS() == 1) {
      remembered = CJxString(QDir::currentPath());
    } else {
      switch (kind) {
      case kInitialDirOpen: remembered = CJxString(m_hostAppServices->getLASTOPENFOLDER()); break;
      case kInitialDirAttach: remembered = CJxString(m_hostAppServices->getLASTATTACHFOLDER()); break;
      case kInitialDirInsert: remembered = CJxString(m_hostAppServices->getLASTINSERTFOLDER()); break;
      case kInitialDirShape: remembered = CJxString(m_hostAppServices->getLASTSHAPEFOLDER()); break;
      case kInitialDirScript: remembered = CJxString(m_hostAppServices->getLASTSCRIPTFOLDER()); break;
      default: remembered = CJxString(m_hostAppServices->getLASTLISPFOLDER()); break;
      }
    }
  }
  folder = remembered.empty() ? fallbackFolder(profile, kind) : remembered;
}

void CJxSystemServicesImpl::SetInitialDirPath(InitialDir kind, const CJxString& path)
{
  m_initialDirSet = true;
  if (int(kind) < kInitialDirOpen || int(kind) > kInitialDirSave)
    return;
  QString folder;
  if (!path.empty())
    folder = QFileInfo(path.toQString()).absolutePath() + QLatin1Char('/');
  if (kind == kInitialDirOpen || kind == kInitialDirSave)
    m_runFolder = CJxString(folder);
  if (!m_hostAppServices)
    return;
  // A variable that refuses the value throws its own error, which goes to
  // the dialog's caller.
  const OdString native = CJxString(QDir::toNativeSeparators(folder)).toOdString();
  switch (kind) {
  case kInitialDirOpen: m_hostAppServices->setLASTOPENFOLDER(native); break;
  case kInitialDirAttach: m_hostAppServices->setLASTATTACHFOLDER(native); break;
  case kInitialDirInsert: m_hostAppServices->setLASTINSERTFOLDER(native); break;
  case kInitialDirShape: m_hostAppServices->setLASTSHAPEFOLDER(native); break;
  case kInitialDirScript: m_hostAppServices->setLASTSCRIPTFOLDER(native); break;
  case kInitialDirLisp: m_hostAppServices->setLASTLISPFOLDER(native); break;
  case kInitialDirSave:
    m_hostAppServices->setLASTOPENFOLDER(native);
    m_hostAppServices->setSAVENAME(path.toOdString());
    break;
  }
}
