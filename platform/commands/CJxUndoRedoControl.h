#pragma once
// The undo and redo buttons of the toolbars: enabled while the active drawing
// has a step to undo (or redo) and no command runs; a click runs the button's
// definition. The action carries the definition as its data, as every
// command action does.
#include <CJxUIControl.h>
#include <QTimer>
#include <QWidgetAction>

class CJxUIItemDefinition;

class CJxUndoRedoControl : public QWidgetAction, public CJxUIControl {
  Q_OBJECT
public:
  CJxUndoRedoControl(QWidget* parent, CJxUIItemDefinition* definition, bool redo);
  CJxUIItemDefinition* GetDefinition() const { return m_definition; }
  bool IsRedo() const { return m_redo; }
  // Enables the button as the active drawing allows.
  void UpdateState();

private slots:
  void OnTriggered();

private:
  CJxUIItemDefinition* m_definition;
  bool m_redo;
  QTimer m_update;
};
