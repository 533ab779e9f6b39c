// A converter module for the tests: it reports one custom property of every
// entity, "Handle", its handle as text.
#include <CJxConverterVQAPIModule.h>
#include <OdDbEntity.h>

class JxTestConverter : public CJxConverterVQAPIModule {
public:
  void initApp() override {}
  void uninitApp() override {}
  bool GetCustomProperties(const OdDbObject* object, std::vector<PropertyData>& properties) override
  {
    if (!dynamic_cast<const OdDbEntity*>(object))
      return false;
    properties.emplace_back(CJxString(L"Handle"), CJxVariant(CJxString(object->getDbHandle().ascii())));
    return true;
  }
};

KIT_DEFINE_MODULE(JxTestConverter)
