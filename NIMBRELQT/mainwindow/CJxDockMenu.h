#pragma once
// The menu of the application's icon in the system's dock: the open
// drawings (choosing one brings its window forward), New and Open of the
// current workspace's File menu, and the recent drawings. It is rebuilt
// whenever a drawing is made, destroyed or activated, and after the menus
// changed. Only some desktops have such a menu; elsewhere it is built all
// the same and handed to nobody.
#include <CJxDocumentManagerReactor.h>

class QMenu;
class CJxUIImpl;

class CJxUIImplDockMenu : public CJxDocumentManagerReactor {
public:
  // Made on first use, registered with the document manager then, and
  // never destroyed.
  static CJxUIImplDockMenu* instance();
  void update(CJxUIImpl* ui);
  QMenu* GetMenu() const { return m_dockMenu; }

  void DocumentCreated(CJxDocument*) override;
  void DocumentDestroyed(CJxDocument*, const CJxString&) override;
  void DocumentActivated(CJxDocument*) override;
  void addRef() override {}
  void release() override {}

private:
  CJxUIImplDockMenu();
  static CJxUIImplDockMenu* m_instance;
  QMenu* m_dockMenu;
  CJxUIImpl* m_ui = nullptr;
};
