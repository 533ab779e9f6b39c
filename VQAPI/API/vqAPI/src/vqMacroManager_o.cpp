#include "vqMacroManager_o.h"
#include "vqApplication_o.h"
#include "vqCommandRun.h"
#include "vqHostVariables.h"
#include "vqResBufHelper.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <QDir>

namespace {

// Runs the chain in the active document and waits for its end: true when it
// ended normally.
bool runRecorder(OdResBufPtr chain)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  CJxDocument* document = manager ? manager->GetActiveDocument() : nullptr;
  if (!document || !vqApplication_o::GetVqApplication())
    return false;
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  return vqCommandRun::runCommand(document, chain, true, &error, true) && error == vqRunCommand_Succeeded;
}

// Puts FILEDIA back as it was when the guard was made, on every way out.
class FileDialogsOff
{
public:
  FileDialogsOff() : m_known(vqHostVariables::GetFlag(L"FILEDIA", &m_saved))
  {
    if (m_known && m_saved)
      vqHostVariables::SetFlag(L"FILEDIA", false);
  }
  ~FileDialogsOff()
  {
    if (m_known)
      vqHostVariables::SetFlag(L"FILEDIA", m_saved);
  }
  FileDialogsOff(FileDialogsOff const&) = delete;
  FileDialogsOff& operator=(FileDialogsOff const&) = delete;

private:
  bool m_saved = true;
  bool m_known;
};

} // namespace

vqMacroManager_o::vqMacroManager_o(vqObject* parent)
{
  setVqType(vqMacroManagerType);
  if (parent)
    setVqParent(parent);
}

int vqMacroManager_o::IsSame(vqMacroManager* other)
{
  vqMacroManager_o* o = dynamic_cast<vqMacroManager_o*>(other);
  return o && o->getVqParent() == getVqParent();
}

int vqMacroManager_o::get_SavePath(QString* path)
{
  if (!path)
    return 0;
  if (vqHostVariables::GetString(L"APIPATH", path) && !path->isEmpty())
    return 1;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files)
    return 0;
  const QString folder = files->GetUserDataPath().toQString() + QStringLiteral("/VQAPI Macro Projects/");
  *path = QDir::toNativeSeparators(QDir::cleanPath(folder) + QLatin1Char('/'));
  vqHostVariables::SetString(L"APIPATH", *path);
  return 1;
}

int vqMacroManager_o::put_SavePath(QString const& path)
{
  return vqHostVariables::SetString(L"APIPATH", path);
}

int vqMacroManager_o::get_LevelOfDetail(vqMacroLevelOfDetail_e* level)
{
  int value = 0;
  if (!level || !vqHostVariables::GetInt16(L"APILEVEL", &value))
    return 0;
  *level = vqMacroLevelOfDetail_e(value);
  return 1;
}

int vqMacroManager_o::put_LevelOfDetail(vqMacroLevelOfDetail_e level)
{
  return vqHostVariables::SetInt16(L"APILEVEL", int(level));
}

int vqMacroManager_o::get_Language(vqMacroLanguage_e* language)
{
  int value = 0;
  if (!language || !vqHostVariables::GetInt16(L"APILANGUAGE", &value))
    return 0;
  *language = vqMacroLanguage_e(value);
  return 1;
}

int vqMacroManager_o::put_Language(vqMacroLanguage_e language)
{
  return vqHostVariables::SetInt16(L"APILANGUAGE", int(language));
}

int vqMacroManager_o::StartMacroRecording()
{
  return runRecorder(vqResBufHelper::create(QStringLiteral("_RECORDMACRO")));
}

int vqMacroManager_o::StopMacroRecording(QString const& name)
{
  FileDialogsOff dialogs;
  return runRecorder(vqResBufHelper::create(QStringLiteral("_STOPMACRO"), name));
}
