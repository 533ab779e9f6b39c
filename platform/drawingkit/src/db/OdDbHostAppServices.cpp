/*
 * Finds the host services for a drawing, creates databases, and reads or recovers drawings into
 * them. A read by name opens a stream, hands it to the stream read, then loads external references
 * and tells the editor; the stream read and recovery both start from createDatabase without
 * default contents. A process-wide atomic pointer remembers the host built last, as the fallback
 * for a drawing that has none.
 */
#include "OdDbHostAppServices.h"
#include "OdDbXrefGraph.h"
#include "OdDbPlotSettingsValidator.h"
#include "OdDbAuditInfo.h"
#include "OdDbDatabaseImpl.h"
#include "OdEditor.h"
#include "OdError.h"
#include <atomic>

KIT_RX_DEFINE(OdDbHostAppServices, OdDbBaseHostAppServices, KIT_RX_NO_CREATOR)

namespace {
std::atomic<OdDbHostAppServices*> g_lastServices{nullptr};
} // namespace

// The drawing's own host wins over the last one built, and with neither it throws, so a caller
// never gets null.
OdDbHostAppServices* odDbHostServicesOf(const OdDbDatabase* pDb)
{
  OdDbHostAppServices* svc = pDb ? pDb->appServices() : nullptr;
  if (!svc)
    svc = g_lastServices.load();
  if (!svc)
    throw OdError(eNotInitializedYet, L"No host services");
  return svc;
}

OdDbHostAppServices::OdDbHostAppServices() { g_lastServices = this; }

OdDbHostAppServices::~OdDbHostAppServices()
{
  // The exchange needs a variable it can overwrite, hence the copy of this. It clears the pointer
  // only if it still names this host: with A built, then B, destroying A leaves B registered,
  // while destroying B leaves null and does not go back to A.
  OdDbHostAppServices* self = this;
  g_lastServices.compare_exchange_strong(self, nullptr);
}

OdRxClass* OdDbHostAppServices::databaseClass() const { return OdDbDatabase::desc(); }

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) const
{
  OdRxClass* cls = databaseClass();
  if (!cls)
    throw OdError(eNotInitializedYet, L"The database class is not registered");
  OdRxObjectPtr obj = cls->create();
  OdDbDatabasePtr db = OdDbDatabase::cast(obj.get());
  if (db.isNull())
    throw OdError(eNotThatKindOfClass, OdString(L"The database class ") + cls->name() + L" makes no database");
  // The host is set before the contents are made and before the editor's listeners run, so both
  // can reach it through the database.
  db->setAppServices(const_cast<OdDbHostAppServices*>(this));
  if (defaultContents)
    db->initialize(measurement);
  // For a drawing being read, this event comes while the database is still empty, because the read
  // starts after createDatabase returns.
  if (OdEditorImpl* ed = odedEditor())
    ed->fire_databaseConstructed(db);
  return db;
}

// A drawing by name is a stream opened through the system services and read
// through the stream operation, which a host may override: every read by
// name meets the host's checks, messages and recovery.
OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& filename, bool allowCPConversion, bool partialLoad,
                                              Oda::FileShareMode shareMode, const OdString& password)
{
  OdStreamBufPtr stream = odDbOpenForReading(filename, shareMode);
  OdDbDatabasePtr db = readFile(stream.get(), allowCPConversion, partialLoad, password);
  // The drawings of its external references come with it; one that cannot
  // be loaded leaves its reference unresolved, never the drawing unread.
  if (!db.isNull()) {
    try {
      odDbLoadXrefs(db.get());
    } catch (const OdError&) {
    }
  }
  // Listeners hear of the opened file after the attempt to load its references, whether or not
  // that attempt succeeded.
  if (!db.isNull())
    if (OdEditorImpl* ed = odedEditor())
      ed->fire_dwgFileOpened(db, filename);
  return db;
}

OdDbDatabasePtr OdDbHostAppServices::readFile(OdStreamBuf* pStreamBuf, bool, bool partialLoad, const OdString& password)
{
  OdDbDatabasePtr db = createDatabase(false);
  db->readFile(pStreamBuf, partialLoad, nullptr, password);
  return db;
}

OdDbDatabasePtr OdDbHostAppServices::recoverFile(OdStreamBuf* pStreamBuf, OdDbAuditInfo* pAuditInfo, const OdString& password)
{
  // Stands in when the caller passes no audit, so the code below has one to work with; its
  // findings end with this call.
  OdDbAuditInfo own;
  OdDbAuditInfo* audit = pAuditInfo ? pAuditInfo : &own;
  audit->setFixErrors(true);
  // A host the caller has already put in the audit is kept.
  if (!audit->hostAppServices())
    audit->setHostAppServices(this);
  try {
    OdDbDatabasePtr db = createDatabase(false);
    db->readFile(pStreamBuf, false, audit, password);
    // The audit runs on the database after the read, with fixing switched on above. An OdError
    // from creation, read or audit is recorded as one error and gives a null pointer instead of a
    // database.
    db->audit(audit);
    return db;
  } catch (const OdError& e) {
    // A read stopped for the quit recovered nothing: the caller hears so.
    if (e.code() == eDxfReadAborted)
      throw;
    audit->errorsFound(1);
    audit->printError(L"Drawing", e.description(), L"", L"");
    return OdDbDatabasePtr();
  }
}

OdDbUndoControllerPtr OdDbHostAppServices::newUndoController() { return OdDbUndoControllerPtr(); }

OdHatchPatternManager* OdDbHostAppServices::patternManager()
{
  // Built on the first request and owned by this host, so the pointer returned must not be deleted
  // or kept beyond the host's life.
  if (!m_patternManager)
    m_patternManager.reset(new OdHatchPatternManager(this));
  return m_patternManager.get();
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator() const
{
  // One validator serves every host in the process; callers must not delete it.
  static OdDbPlotSettingsValidator validator;
  return &validator;
}

void OdDbHostAppServices::auditPrintReport(OdDbAuditInfo*, const OdString& line, int printDest) const
{
  // The destination is a set of bits, so the line is shown whenever the command line bit is among
  // them; otherwise it is dropped here.
  if (printDest & OdDbAuditInfo::kCmdLine)
    const_cast<OdDbHostAppServices*>(this)->warning(line);
}
