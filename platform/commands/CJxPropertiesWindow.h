#pragma once
// The properties palette: a read-only list of the properties new objects of
// the active drawing get (layer, colour, line type, line weight, line type
// scale, thickness), refreshed on demand. Extra selections that outside
// libraries add are counted; it takes no keyboard input of its own, so that
// typing goes on into the command line.
#include <QTreeWidget>

class CJxAdditionalSelection;

class CJxPropertiesWindow : public QTreeWidget {
  Q_OBJECT
public:
  explicit CJxPropertiesWindow(QWidget* parent = nullptr);
  // Reads the properties of the active drawing anew.
  void ForcedUpdate();
  void AddSelection(CJxAdditionalSelection* selection);
  void RemoveSelection(CJxAdditionalSelection* selection);
  int GetAdditionalSelectionCount() const { return m_selections.size(); }
  // The shown value of a property by its name; empty when not listed.
  QString Value(const QString& property) const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QList<CJxAdditionalSelection*> m_selections;
};
