#pragma once
// The properties palette: a read-only list of what is selected in the
// active drawing (the kind and number of objects, their layer, colour, line
// type, line weight and line type scale, "*VARIES*" where they differ), or
// with nothing selected of the properties new objects get (and their
// thickness), each value by its name ("ByLayer", "Red", "0.25 mm"),
// refreshed on demand. Its context menu toggles PICKADD ("Add to
// selection"), and shows it whenever the variable changes. Extra selections that outside libraries add are
// counted; it takes no keyboard input of its own, so that typing goes on
// into the command line (but for keys typed after a double click on a row,
// which are meant for a value and are dropped). Marked as disabled while a command runs, it is
// greyed out for as long as a command runs in the active drawing.
#include <CJxUIControl.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <QTimer>
#include <QTreeWidget>

class CJxAdditionalSelection;
class QAction;

class CJxPropertiesWindow : public QTreeWidget, public CJxUIControl {
  Q_OBJECT
public:
  explicit CJxPropertiesWindow(QWidget* parent = nullptr);
  // Reads the selection and the properties of the active drawing anew.
  void ForcedUpdate();
  // PICKADD changed: the toggle shows whether picks add to the selection.
  void On_PICKADD_Changed();
  QAction* GetPickAddAction() const { return m_pickAdd; }
  void AddSelection(CJxAdditionalSelection* selection);
  void RemoveSelection(CJxAdditionalSelection* selection);
  int GetAdditionalSelectionCount() const { return m_selections.size(); }
  // The shown value of a property by its name; empty when not listed.
  QString Value(const QString& property) const;
  // Enabled unless marked as disabled while a command runs and one runs in
  // the active drawing; the palette looks again every 300 ms.
  void UpdateEnabledState();
  // After a double click on a row until Escape or the focus leaves: keys
  // typed are dropped here, not handed on to the command line.
  bool IsHoldingKeys() const { return m_holdingKeys; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The rows of the selection; false when none of its objects is there.
  bool showSelection(const OdArray<OdDbObjectId>& ids);

  QList<CJxAdditionalSelection*> m_selections;
  QAction* m_pickAdd = nullptr;
  QTimer m_commandWatch;
  // A double click on a row: typed keys stay here (the rows are read-only).
  bool m_holdingKeys = false;
};
