#pragma once
// The system services the application hands the kit: files through the
// kernel library, module loads cached by name and announced in the status
// bar, filtered warnings written to the command line.
#include <OdRxSystemServices.h>
#include <CJxString.h>
#include <map>

class CODASystemServices : public OdRxSystemServices {
public:
  CODASystemServices();
  ~CODASystemServices() override;
  // A file buffer of the kernel library; "No filename" (51) for an empty
  // name, "Can't open file" (48) when it cannot be opened so.
  OdStreamBufPtr createFile(const OdString& name, Oda::FileAccessMode access = Oda::kFileRead,
                            Oda::FileShareMode share = Oda::kShareDenyNo,
                            Oda::FileCreationDisposition disposition = Oda::kOpenExisting) override;
  bool accessFile(const OdString& name, int accessMode) override;
  // Seconds since 1970 (UTC), -1 for a missing file.
  long getFileCTime(const OdString& name) override;
  long getFileMTime(const OdString& name) override;
  // Bytes, -1 for a missing file.
  OdInt64 getFileSize(const OdString& name) override;
  // The translated text of a kit code, formatted with the arguments when
  // given; codes from 839 up give "Unknown message (code: <the code>)",
  // every code with its own unsigned number.
  OdString formatMessage(unsigned int code, va_list* args = nullptr) override;
  OdCodePageId systemCodePage() const override;
  OdRxModule* loadModule(const OdString& moduleName, bool silent = true) override;
  void unloadModule(OdRxModule* module) override;
  OdString findModule(const OdString& moduleName) override { return OdRxSystemServices::findModule(moduleName); }
  void warning(const char* group, const OdString& message) override;
  using OdRxSystemServices::warning;
  OdResult initModelerLibrary() override { return eNotImplementedYet; }
  OdResult uninitModelerLibrary() override { return eNotImplementedYet; }
  CJxString createModuleName(const CJxString& name) const { return name; }
  // Whether a load of that name went through this object (for tests).
  bool hasModuleEntry(const OdString& key) const { return m_modules.count(key) != 0; }
private:
  // A load's answer (null for a failed load); unloaded once the module it
  // names has been unloaded while the entry stayed.
  struct Entry {
    OdRxModule* module;
    bool unloaded;
  };
  std::map<OdString, Entry> m_modules;
};
