// Documents through the application object: finding and making API
// documents, opening, creating, closing and recovering drawings.
#include "vqApplication_o.h"
#include "vqAuditInfo.h"
#include "vqCommandRun.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <vqObjectPtrArray.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

CJxDocumentManager* documentManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxDocumentManager() : nullptr;
}

} // namespace

vqDocument_o* vqApplication_o::findDocument(CJxDocument* document) const
{
  if (!document)
    return nullptr;
  vqObjectPtrArray* children = getVqChildren();
  for (unsigned int i = 0; i < children->getSize(); ++i) {
    vqObject* child = (*children)[i];
    if (child && child->getVqType() == vqDocumentType) {
      vqDocument_o* candidate = static_cast<vqDocument_o*>(child);
      if (candidate->GetJXDocument() == document)
        return candidate;
    }
  }
  return nullptr;
}

bool vqApplication_o::isLiveDocument(vqDocument_o* document) const
{
  if (!document)
    return false;
  vqObjectPtrArray* children = getVqChildren();
  for (unsigned int i = 0; i < children->getSize(); ++i)
    if ((*children)[i] == document)
      return true;
  return false;
}

vqDocument_o* vqApplication_o::getDocument(CJxDocument* document)
{
  if (!document)
    return nullptr;
  if (vqDocument_o* found = findDocument(document))
    return found;
  return new vqDocument_o(this, document, OdSmartPtr<CJxDatabase>());
}

vqDocument_o* vqApplication_o::getDocument(OdSmartPtr<CJxDatabase> const& database, bool create)
{
  if (database.isNull())
    return nullptr;
  QList<vqDocument*> documents;
  GetDocuments(&documents);
  for (vqDocument* d : documents) {
    vqDocument_o* candidate = static_cast<vqDocument_o*>(d);
    if (candidate->GetJxDatabase() == database.get())
      return candidate;
  }
  if (!create)
    return nullptr;
  return new vqDocument_o(this, nullptr, database);
}

QWidget* vqApplication_o::GetActiveDocumentWindow()
{
  CJxDocumentManager* manager = documentManager();
  CJxDocument* active = manager ? manager->GetActiveDocument() : nullptr;
  return active ? active->GetDocumentWindow() : nullptr;
}

int vqApplication_o::GetActiveDocument(vqDocument** document)
{
  if (!document)
    return 0;
  *document = nullptr;
  CJxDocumentManager* manager = documentManager();
  CJxDocument* active = manager ? manager->GetActiveDocument() : nullptr;
  if (!active)
    return 0;
  *document = getDocument(active);
  return *document != nullptr;
}

int vqApplication_o::GetDocuments(QList<vqDocument*>* documents)
{
  if (!documents)
    return 0;
  CJxDocumentManager* manager = documentManager();
  if (!manager)
    return 1;
  const OdUInt16 count = manager->GetDocumentCount();
  for (OdUInt16 i = 0; i < count; ++i)
    if (vqDocument_o* d = getDocument(manager->GetDocumentByIndex(i)))
      documents->append(d);
  return 1;
}

int vqApplication_o::OpenDocument(QString const& path, vqDocumentOpenOption_e option, vqDocument** document)
{
  return OpenDocument2(path, option, vqEncoding_Default, document);
}

int vqApplication_o::OpenDocument2(QString const& path, vqDocumentOpenOption_e option, vqEncoding_e encoding,
                                   vqDocument** document)
{
  if (!document)
    return 0;
  *document = nullptr;
  if (!QFile::exists(path))
    return 0;
  const unsigned long flags = vqUtility::vqDocOpenOption2OpenFlags(option);
  OdCodePageId codePage = vqUtility::OpenCodePage(option == vqDocumentOpen_Encoding ? encoding : vqEncoding_Default);
  if (option == vqDocumentOpen_Hidden) {
    CJxDatabasePtr db = CJxDatabase::LoadFile(CJxString(path), &codePage, OdString());
    if (db.isNull())
      return 0;
    *document = getDocument(db, true);
    return *document != nullptr;
  }
  CJxDocumentManager* manager = documentManager();
  CJxDocument* opened = manager ? manager->OpenDocument(CJxString(path), &codePage, flags, OdString()) : nullptr;
  if (!opened)
    return 0;
  *document = getDocument(opened);
  return *document != nullptr;
}

int vqApplication_o::CloseDocument(QString const& path, bool save)
{
  CJxDocumentManager* manager = documentManager();
  CJxDocument* document = manager ? manager->GetDocumentByFileName(CJxString(path)) : nullptr;
  if (!document)
    return 0;
  bool result = true;
  if (save) {
    vqDocumentSaveError_e error = vqDocumentSave_GenericError;
    vqDocument_o* apiDocument = getDocument(document);
    result = apiDocument && apiDocument->Save(&error, false) && error == vqDocumentSave_Succeeded;
  }
  manager->CloseDocument(document);
  return result;
}

bool vqApplication_o::vqNewDocument(QString const& templateName, vqDocument** document)
{
  if (!document)
    return false;
  *document = nullptr;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files)
    return false;
  // The folder and the name are joined as they are.
  const QString path = files->GetTemplateDWGPath().toQString() + templateName;
  if (!QFile::exists(path))
    return false;
  CJxDocumentManager* manager = documentManager();
  CJxDocument* made = manager ? manager->NewDocument(CJxString(path), 0, OdString(), CJxString()) : nullptr;
  if (!made)
    return false;
  *document = getDocument(made);
  return *document != nullptr;
}

int vqApplication_o::NewDocument(QString const& templateName, vqDocument** document)
{
  if (!document || templateName.isEmpty())
    return 0;
  const QString native = QDir::toNativeSeparators(templateName);
  const QString fileName = QFileInfo(native).fileName();
  if (fileName.isEmpty())
    return 0;
  if (native == fileName)
    return vqNewDocument(native, document);
  *document = nullptr;
  if (!QFile::exists(native))
    return 0;
  CJxDocumentManager* manager = documentManager();
  CJxDocument* made = manager ? manager->NewDocument(CJxString(native), 0, OdString(), CJxString()) : nullptr;
  if (!made)
    return 0;
  *document = getDocument(made);
  return *document != nullptr;
}

int vqApplication_o::Recover(QString const& path, long* processed, long* errors, long* fixed, QList<QString*>* report,
                             vqDocument** document)
{
  if (!document)
    return 0;
  vqRunCommandError_e runError = vqRunCommand_InvalidCommand;
  const int ran = vqCommandRun::runCommand(ACTIVE_DOCUMENT(), OdResBuf::newRb(5005, OdString(L"_SMARTNEW")), true,
                                           &runError, true);
  if (!ran || runError != vqRunCommand_Succeeded)
    return 0;
  *document = nullptr;
  CJxDocument* made = ACTIVE_DOCUMENT();
  if (!made)
    return 0;
  vqAuditInfo audit;
  const bool recovered = vqUtility::DoRRecover(audit, CJxString(path)) == 5100;
  if (!recovered)
    if (CJxDocumentManager* manager = documentManager())
      manager->CloseDocument(made);
  if (processed)
    *processed = audit.numEntities();
  if (errors)
    *errors = audit.numErrors();
  if (fixed)
    *fixed = audit.numFixes();
  if (report)
    for (const QString& line : audit.texts())
      report->append(new QString(line));
  vqDocument* active = nullptr;
  if (!GetActiveDocument(&active))
    return 0;
  if (ACTIVE_DOCUMENT() == made)
    *document = active;
  return recovered && *document;
}
