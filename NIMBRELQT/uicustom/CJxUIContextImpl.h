#pragma once
// The default runner of command definitions: sends the definition's macro to
// the active drawing through the macro parser. It adds nothing to context
// menus.
#include <CJxUIContext.h>

class CJxUIContextImpl : public CJxUIContext {
public:
  // Nothing for an obsolete definition, nor for one that needs a drawing
  // while none is open. MENUECHO bit 2 keeps the macro's output off the
  // command line.
  void OnCommand(const CJxUIItemDefinition* definition) override;
  CJxUIMenuItem* GetMenuContext(const CJxString&, const OdArray<OdDbObjectId>&) override { return nullptr; }
  void OnUpdateMenu() override {}
};
