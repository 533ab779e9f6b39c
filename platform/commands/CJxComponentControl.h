#pragma once
// The buttons of the in-place reference editing (edit, add and remove
// elements, base point, save, close): enabled as the drawing's editing state
// allows; a click runs the button's definition. The action code tells the
// buttons apart: 0 edit, 1 add, 2 remove, 3 base point, 4 save, 5 close.
#include <CJxUIControl.h>
#include <QTimer>
#include <QWidgetAction>

class CJxUIItemDefinition;

class CJxComponentControl : public QWidgetAction, public CJxUIControl {
  Q_OBJECT
public:
  CJxComponentControl(QWidget* parent, CJxUIItemDefinition* definition, int actionCode);
  CJxUIItemDefinition* GetDefinition() const { return m_definition; }
  int GetActionCode() const { return m_actionCode; }
  void UpdateState();

private slots:
  void OnTriggered();

private:
  CJxUIItemDefinition* m_definition;
  int m_actionCode;
  QTimer m_update;
};
