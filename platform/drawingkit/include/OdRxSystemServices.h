#pragma once
// What the kit asks of its host for files, modules and message texts. The
// base answers every operation itself; a host overrides what it wants.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdStreamBuf.h"
#include "OdString.h"
#include <cstdarg>

class OdRxModule;

class ODKIT_API OdRxSystemServices : public OdRxObject {
  KIT_RX_DECLARE(OdRxSystemServices)
public:
  OdRxSystemServices();
  ~OdRxSystemServices() override;
  virtual OdStreamBufPtr createFile(const OdString& name, Oda::FileAccessMode access = Oda::kFileRead,
                                    Oda::FileShareMode share = Oda::kShareDenyNo,
                                    Oda::FileCreationDisposition disposition = Oda::kOpenExisting);
  virtual bool accessFile(const OdString& name, int accessMode);
  virtual long getFileCTime(const OdString& name);
  virtual long getFileMTime(const OdString& name);
  virtual OdInt64 getFileSize(const OdString& name);
  // The text of a result or message code; args may be null.
  virtual OdString formatMessage(unsigned int code, va_list* args = nullptr);
  OdString formatMsg(unsigned int code, ...);
  virtual OdCodePageId systemCodePage() const { return CP_ANSI_1252; }
  // Loads the library of the named module and creates its module object
  // (initApp is the linker's). Null when it cannot be found or loaded; with
  // silent false a failure raises OdError.
  virtual OdRxModule* loadModule(const OdString& moduleName, bool silent = true);
  // Deletes the module object and closes its library.
  virtual void unloadModule(OdRxModule* module);
  // The path of the module's library, or empty.
  virtual OdString findModule(const OdString& moduleName);
  virtual void warning(const OdString& message) { warning(nullptr, message); }
  virtual void warning(const char* group, const OdString& message);
  virtual OdResult initModelerLibrary() { return eNotImplementedYet; }
  virtual OdResult uninitModelerLibrary() { return eNotImplementedYet; }

  // Folders searched for modules, after the program's own folder.
  static void addModuleFolder(const OdString& folder);
};
typedef OdSmartPtr<OdRxSystemServices> OdRxSystemServicesPtr;
