#pragma once
// The menu entry that shows and hides the toolbars of the start-up menu,
// ticked while they are shown.
#include <CJxString.h>
#include <QAction>

class CJxToolbarAction : public QAction {
  Q_OBJECT
public:
  CJxToolbarAction(const CJxString& text, const CJxString& tooltip);

public slots:
  void OnTriggered(bool checked);
};
