#include "CJxOptionToolBar.h"

CJxOptionToolBar::CJxOptionToolBar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("OptionToolBarWidget"));
  setMinimumHeight(24);
}
