#pragma once
// The character-map module of the kit. Its library file carries the
// character-map data block; starting the module hands the kit's character
// mapper the path of that file.
#include <OdRxModule.h>

#define JXCHARMAP_API __attribute__((visibility("default")))

class JXCHARMAP_API CJxCharMapModule : public OdRxModule {
public:
  CJxCharMapModule();
  ~CJxCharMapModule() override;
  // Module objects live in memory of the kit's allocator.
  static void operator delete(void* p) { odrxFree(p); }

  // Initialises the character mapper from "<application folder>/JxCharMap.tx".
  void initApp() override;
  void uninitApp() override;
};
