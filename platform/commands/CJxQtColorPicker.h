#pragma once
// The colour picker dialog: the colour as its text ("ByLayer", "ByBlock",
// an index "1" to "255", or "red,green,blue"), typed into a field, with OK
// and Cancel. setColor shows a colour in that form.
#include <CJxDialog.h>
#include <OdCmColor.h>

class QLineEdit;

class CJxQtColorPicker : public CJxDialog {
public:
  // The first flag offers ByLayer and ByBlock in the field's hint; with
  // the second the dialog has no help.
  CJxQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool help);
  QString getColor() const;
  void setColor(const OdCmColor& color);
  // The text a colour shows as.
  static QString colorText(const OdCmColor& color);

private:
  QLineEdit* m_edit;
};
