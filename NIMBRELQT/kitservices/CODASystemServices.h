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
  bool accessFile(const OdString& name, int accessMode) override;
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
  std::map<OdString, OdRxModule*> m_modules;
};
