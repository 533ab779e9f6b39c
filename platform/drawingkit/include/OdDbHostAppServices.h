#pragma once
// The host's services for drawings: which class every drawing is, making
// and reading drawings (the format is recognised by the content), recovery
// with an audit report, undo controllers, fonts, and the host variables the
// kit reads (ATTREQ, FILEDIA, PICKBOX, LWDEFAULT...), each a pair of
// virtual accessors that the host may override to keep them itself.
#include "OdDbBaseHostAppServices.h"
#include "OdDbDatabase.h"
#include "OdDbUndoController.h"
#include "OdStreamBuf.h"

class OdDbAuditInfo;
class OdDbPlotSettingsValidator;
#include "OdHatchPattern.h"
#include <memory>

enum OdFontType { kFontTypeUnknown = 0, kFontTypeShx = 1, kFontTypeTrueType = 2, kFontTypeShape = 3, kFontTypeBig = 4, kFontTypeRsc = 5 };

class ODKIT_API OdDbHostAppServices : public OdDbBaseHostAppServices {
  KIT_RX_DECLARE(OdDbHostAppServices)
public:
  OdDbHostAppServices();
  ~OdDbHostAppServices() override;

  // The class of the drawings this host makes (a subclass of OdDbDatabase);
  // the kit's own by default.
  virtual OdRxClass* databaseClass() const;
  // A new drawing of that class; with defaultContents the contents of a new
  // drawing of the measurement (else empty, for reading).
  virtual OdDbDatabasePtr createDatabase(bool defaultContents = true, OdDb::MeasurementValue measurement = OdDb::kEnglish) const;
  // Reads a drawing; errors raise OdError and no database is left behind.
  virtual OdDbDatabasePtr readFile(const OdString& filename, bool allowCPConversion = false, bool partialLoad = false,
                                   Oda::FileShareMode shareMode = Oda::kShareDenyWrite, const OdString& password = OdString());
  virtual OdDbDatabasePtr readFile(OdStreamBuf* pStreamBuf, bool allowCPConversion = false, bool partialLoad = false,
                                   const OdString& password = OdString());
  // Reads what can be read of a damaged drawing, repairs it and reports to
  // the audit information (no exception for damage the reader can pass
  // over; null when nothing could be read).
  virtual OdDbDatabasePtr recoverFile(OdStreamBuf* pStreamBuf, OdDbAuditInfo* pAuditInfo = nullptr,
                                      const OdString& password = OdString());
  // The controller each new drawing keeps its undo steps in; the kit's own
  // keeps them in memory.
  virtual OdDbUndoControllerPtr newUndoController();
  // The validator of plot settings changes (the kit's own, for the whole
  // program).
  OdDbPlotSettingsValidator* plotSettingsValidator() const;
  // Shows a line of an audit report (the default writes it to the kit's
  // warnings when printDest asks for the command line).
  virtual void auditPrintReport(OdDbAuditInfo* pAuditInfo, const OdString& line, int printDest) const;

  virtual OdString getAlternateFontName() const { return getFONTALT(); }
  virtual OdString getFontMapFileName() const { return OdString(); }
  virtual OdString getPreferableFont(const OdString& fontName, OdFontType fontType) { return OdString(); }
  virtual OdString getSubstituteFont(const OdString& fontName, OdFontType fontType) { return getAlternateFontName(); }
  virtual bool doFullCRCCheck() { return false; }

  // The hatch pattern manager of this host's drawings, made on first use;
  // it finds pattern files through findFile.
  OdHatchPatternManager* patternManager();

private:
  std::unique_ptr<OdHatchPatternManager> m_patternManager;

public:
#include "OdDbHostVarsDecl.inc"
};
typedef OdSmartPtr<OdDbHostAppServices> OdDbHostAppServicesPtr;

// The host services of a drawing, or those made last when there is none.
ODKIT_API OdDbHostAppServices* odDbHostServicesOf(const OdDbDatabase* pDb);
