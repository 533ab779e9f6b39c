#pragma once
// A menu with a name: the name becomes its object name, by which menus of the
// user interface are told apart.
#include "JxKernelExport.h"
#include <QMenu>

class JXKERNEL_API CJxMenu : public QMenu {
public:
  CJxMenu(const QString& name, QWidget* parent);
  ~CJxMenu() override;
};
