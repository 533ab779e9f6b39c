#pragma once
// The drop-down lists of the toolbars that show and set one current value of
// the drawing (colour, line type, line weight, layer, plot style, text,
// dimension, multiline and table style): filled from the drawing's tables,
// showing the system variable's value, and setting the value through the
// variable when an entry is picked. Without a drawing the list is empty and
// disabled; while a command runs it is disabled when asked to be.
#include <CJxString.h>
#include <CJxUIControl.h>
#include <QComboBox>
#include <QStringList>
#include <QTimer>

class CJxDatabase;
class OdDbDatabase;

class CJxQtStyleComboBox : public QComboBox, public CJxUIControl {
  Q_OBJECT
public:
  // Where the entries come from.
  enum Source { kColors, kLinetypes, kLineweights, kLayers, kPlotStyles, kTextStyles, kDimStyles, kMLineStyles,
                kTableStyles };

  // database null: the active drawing's. A preview list shows the value
  // but sets nothing.
  CJxQtStyleComboBox(QWidget* parent, CJxDatabase* database, Source source, const char* variable, bool preview);
  ~CJxQtStyleComboBox() override;

  Source GetSource() const { return m_source; }
  const QString& GetVariable() const { return m_variable; }
  bool IsPreview() const { return m_preview; }
  // The text shown while the objects' values differ.
  void SetVARIESString(const CJxString& text) { m_varies = text; }
  const CJxString& GetVARIESString() const { return m_varies; }
  // Line types: whether samples of the patterns go with the names.
  void SetShowSamples(bool show) { m_showSamples = show; }
  bool GetShowSamples() const { return m_showSamples; }
  // The values the entries set, in the order shown.
  const QStringList& GetValues() const { return m_values; }
  // Whether the list follows the drawing's tables and value while it is
  // shown (it is filled when shown and when opened in any case).
  void SetFollowsDrawing(bool follow);
  // Fills the list from the drawing and selects the variable's value.
  void Refresh();

  void showPopup() override;

protected:
  void showEvent(QShowEvent* event) override;

private slots:
  void OnActivated(int index);

private:
  OdDbDatabase* Drawing() const;
  // The entries (text shown, value set) of the drawing.
  void Collect(OdDbDatabase* database, QStringList& texts, QStringList& values) const;
  QString CurrentValue(OdDbDatabase* database) const;
  // always: the entries collected again even when the drawing did not
  // change since they were last.
  void refresh(bool always);

  CJxDatabase* m_database;
  Source m_source;
  QString m_variable;
  bool m_preview;
  bool m_showSamples = false;
  CJxString m_varies;
  QStringList m_values;
  QTimer m_refresh;
  // The drawing the entries were collected from, at its change count then.
  OdDbDatabase* m_collectedFrom = nullptr;
  unsigned long long m_collectedAt = 0;
};
