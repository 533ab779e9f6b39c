#pragma once
// The colour dialog of the command library: the 255 index colours of the
// drawing palette, ByLayer and ByBlock, and a true colour through Qt's own
// colour dialog. The chosen colour reads back as text: "ByLayer",
// "ByBlock", the index as a decimal number ("7"), or a true colour as
// "r,g,b". The "Colour" field takes any of these texts typed (a true
// colour also as "RGB:r,g,b"); until a typed text is confirmed the colour
// reads back as typed.
//
// Without a display (offscreen or minimal platform) exec() shows nothing
// and answers Rejected at once: a headless run never waits for a choice.
#include <CJxDialog.h>
#include <OdCmColor.h>
#include <QColor>
#include <QString>

class QLineEdit;
class QLabel;
class QPushButton;

class CJxQtColorPicker : public CJxDialog {
  Q_OBJECT
public:
  // byLayerAndBlock offers the ByLayer and ByBlock choices; trueColor the
  // true-colour button. The initial Qt colour is shown until setColor.
  CJxQtColorPicker(QWidget* parent, const QColor& initial, bool byLayerAndBlock, bool trueColor);
  // The same with the colour shown at first given as the drawing's colour.
  CJxQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool trueColor);

  // Whether the caller is to write the chosen colour as the current colour
  // (CECOLOR); the dialog only keeps the wish, it writes nothing itself.
  // The host interface switches it off.
  void setWriteForeground(bool on) { m_writeForeground = on; }
  bool writeForeground() const { return m_writeForeground; }
  // The colour shown at first, by index (0 ByBlock, 256 ByLayer).
  void setColor(int index);
  void setColor(const OdCmColor& color);
  // The chosen colour's text; while a typed text is not yet confirmed, that
  // text.
  QString getColor() const;
  // The text a colour of the drawing shows as.
  static QString colorText(const OdCmColor& color);

  int exec() override;

  // The text of a colour typed or clicked, in the form getColor gives;
  // empty when it names no colour the dialog offers.
  QString normalise(const QString& typed) const;

private:
  void choose(const QString& text);
  void showCurrent();

  QString m_color;
  QLineEdit* m_edit = nullptr;
  QLabel* m_swatch = nullptr;
  bool m_byLayerAndBlock;
  bool m_trueColor;
  bool m_writeForeground = true;
};
