#include "vqDocument_o.h"
#include "vqSelectionManager_o.h"
#include "vqApplication_o.h"
#include "vqCommandRun.h"
#include "vqDatabaseReactor.h"
#include "vqLispFakeCommand.h"
#include "vqLispParameter_o.h"
#include "vqUtility.h"
#include <CJxAPI.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <QDir>
#include <QFileInfo>
#include <memory>

vqDocument_o::vqDocument_o(vqObject* parent, CJxDocument* document, OdSmartPtr<CJxDatabase> const& database)
  : m_pDocument(document)
  , m_pDatabase(document ? OdSmartPtr<CJxDatabase>() : database)
{
  setVqType(vqDocumentType);
  if (parent)
    setVqParent(parent);
  m_pDatabaseReactor = new vqDatabaseReactor;
  AttachReactor();
}

vqDocument_o::~vqDocument_o()
{
  // The selection manager leaves the host's main selection while the host
  // document is still known.
  delete m_pSelectionManager;
  m_pSelectionManager = nullptr;
  DetachReactor();
}

void vqDocument_o::AttachReactor()
{
  if (!m_pDatabaseReactor || m_pDatabaseReactor->isAttached())
    return;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return;
  try {
    db->addReactor(m_pDatabaseReactor);
    db->addTransactionReactor(m_pDatabaseReactor);
    m_pDatabaseReactor->SetModified(db->IsModified());
    m_pDatabaseReactor->SetDocument(this);
  } catch (const OdError&) {
  }
}

void vqDocument_o::DetachReactor()
{
  if (!m_pDatabaseReactor)
    return;
  CJxDatabase* db = m_pDatabaseReactor->isAttached() ? GetJxDatabase() : nullptr;
  if (db) {
    try {
      db->removeReactor(m_pDatabaseReactor);
      db->removeTransactionReactor(m_pDatabaseReactor);
    } catch (const OdError&) {
    }
    m_pDatabaseReactor->SetDocument(nullptr);
  }
  delete m_pDatabaseReactor;
  m_pDatabaseReactor = nullptr;
}

CJxDatabase* vqDocument_o::GetJxDatabase() const
{
  if (m_pDocument)
    return m_pDocument->GetJxDatabase();
  return m_pDatabase.get();
}

int vqDocument_o::IsSame(vqDocument* other)
{
  if (!other)
    return 0;
  vqDocument_o* o = static_cast<vqDocument_o*>(other);
  if (o == this)
    return 1;
  return GetJxDatabase() && o->GetJxDatabase() == GetJxDatabase();
}

int vqDocument_o::RegisterEvents(vqDocumentEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqDocument_o::UnRegisterEvents(vqDocumentEvents*)
{
  m_pEvents = nullptr;
  return 0;
}

int vqDocument_o::GetPathName(QString* path)
{
  // Nothing asked, nothing to fail.
  if (!path)
    return 1;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  // The name its file data keeps, else the kit's own.
  *path = vqUtility::ConvertOdStringToQString(db->getFilename());
  return 1;
}

int vqDocument_o::GetSysVarInfo(QString, QString, bool*, bool*, bool*)
{
  return 3;
}

int vqDocument_o::IsDirty(bool* dirty)
{
  if (!dirty)
    return 0;
  *dirty = false;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  *dirty = db->IsModified();
  return 1;
}

int vqDocument_o::IsReadOnly(bool* readOnly)
{
  if (!readOnly)
    return 0;
  *readOnly = false;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  // A drawing without file data was read from no file: nothing forbids writing it.
  if (CJxFileData* data = db->GetFileData())
    *readOnly = data->IsReadOnly();
  return 1;
}

int vqDocument_o::IsActive(bool* active)
{
  if (!active)
    return 0;
  *active = m_pDocument && m_pDocument == ACTIVE_DOCUMENT();
  return 1;
}

int vqDocument_o::Activate()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  if (!manager || !m_pDocument)
    return 0;
  // The answer is the state afterwards, not the document it replaced.
  manager->SetActiveDocument(m_pDocument);
  return manager->GetActiveDocument() == m_pDocument;
}

namespace {

// The first folder of the profile's drawing folders, else the user's home.
QString defaultDrawingFolder()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr)
    for (const CJxString& folder : files->GetDrawingsPath())
      if (!folder.empty() && QFileInfo(folder.toQString()).isDir())
        return QDir::cleanPath(folder.toQString());
  return QDir::homePath();
}

} // namespace

bool vqDocument_o::Save(vqDocumentSaveError_e* error, bool toDefaultFolder)
{
  // Without a place for the outcome nothing is tried.
  if (!error)
    return false;
  vqDocumentSaveError_e result = vqDocumentSave_GenericError;
  CJxDatabase* db = GetJxDatabase();
  CJxFileData* data = db ? db->GetFileData() : nullptr;
  bool saved = false;
  if (IsEditingInPlace(db)) {
    result = vqDocumentSave_EditComponentIsActive;
  } else if (data && data->IsReadOnly()) {
    result = vqDocumentSave_ReadOnlyError;
  } else if (data && data->IsUntitled()) {
    if (!toDefaultFolder) {
      result = vqDocumentSave_InvalidPathName;
    } else {
      // An unnamed drawing keeps its automatic name, as a drawing exchange
      // file in the default drawing folder.
      QString name = QFileInfo(data->GetFileName().toQString()).completeBaseName();
      if (name.isEmpty())
        name = QStringLiteral("Drawing");
      const QString path = defaultDrawingFolder() + QLatin1Char('/') + name + QStringLiteral(".dxf");
      std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(path)));
      target->CopyFrom(*data);
      target->SetFileName(CJxString(path));
      target->SetFileType(CJxFileData::kDXF);
      target->SetUntitled(false);
      target->SetReadOnly(false);
      try {
        saved = db->SaveFile(target.get(), false);
      } catch (const OdError&) {
        saved = false;
      }
      if (saved) {
        data->SetFileName(CJxString(path));
        data->SetFileType(CJxFileData::kDXF);
        data->SetUntitled(false);
      }
    }
  } else if (data) {
    try {
      saved = db->SaveFile(nullptr, false);
    } catch (const OdError&) {
      saved = false;
    }
  }
  if (saved) {
    db->ClearModified();
    if (m_pDatabaseReactor)
      m_pDatabaseReactor->SetModified(false);
    result = vqDocumentSave_Succeeded;
  }
  *error = result;
  return saved;
}

// A caller's save keeps a drawing where it was; one never saved has no
// place yet and is the caller's to name (SaveAs). Only the application's
// quitting puts such a drawing into the default folder.
int vqDocument_o::Save(vqDocumentSaveError_e* error)
{
  return Save(error, false);
}

namespace {
// The text as the host evaluates it. The host reads input as LISP only when
// it opens with "(" or "!"; a bare value ("42", "\"text\"", T, a quoted
// list) would be taken for the name of a command, which no one means by an
// expression: it is evaluated as the one form of a progn, so that its value
// comes back (the line end lets a closing comment not hide the parenthesis).
QString lispExpressionText(QString const& expression)
{
  for (const QChar c : expression) {
    if (c.isSpace())
      continue;
    if (c == QLatin1Char('(') || c == QLatin1Char('!'))
      return expression;
    break;
  }
  return QStringLiteral("(progn ") + expression + QStringLiteral("\n)");
}
} // namespace

bool vqDocument_o::InvokeLispExecute(QString const& expression, vqLispParameter** result)
{
  if (!result)
    return false;
  *result = nullptr;
  CJxAPI* api = m_pDocument ? m_pDocument->GetJxAPI() : nullptr;
  if (!api || expression.trimmed().isEmpty())
    return false;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(m_pDocument);
  if (context && context->IsCommandActive()) {
    // Inside a command the host's LISP call hands the value back.
    const std::wstring text = lispExpressionText(expression).toStdWString();
    krt_resbufW* chain = nullptr;
    if (api->krt_invoke_lispW(text.c_str(), &chain) != 5100) {
      if (chain)
        api->krt_relrbW(chain);
      return false;
    }
    // A value made for this result: it lives as long as the wrappers that
    // hold it, and goes with the last of them.
    vqLispParameter_o* value = new vqLispParameter_o(nullptr, api, chain);
    value->setVqFreedWithLastLink(true);
    *result = value;
    return true;
  }
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  vqLispFakeCommand* fake = app ? app->getLispFakeCommand() : nullptr;
  if (!fake)
    return false;
  fake->setLispExpression(expression);
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  const bool ran = vqCommandRun::runCommand(m_pDocument, OdResBuf::newRb(5005, fake->globalName()), true, &error, false);
  vqLispParameter* value = fake->takeLispParamResult();
  if (!ran || error != vqRunCommand_Succeeded) {
    delete value;
    return false;
  }
  *result = value;
  return value != nullptr;
}

int vqDocument_o::InvokeLisp(QString const& expression, vqLispParameter** result)
{
  return InvokeLispExecute(expression, result);
}
