#pragma once
// vqTableStyle_o: a table style of a document (type id 91), over an entry
// of the drawing's table-style dictionary: per row kind (title, header,
// data) the text style, text height and alignment; the direction rows
// follow the header and the cell margins; its name is the entry's.
#include "vqDbObjectImpl.h"
#include <OdDbTableStyle.h>
#include <vqTableStyle_d.h>

class vqTableStyle_o : public vqDbObjectImpl<vqTableStyle, vqTableStyle_d, OdDbTableStyle>
{
public:
  vqTableStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  // Refused (Error) to or from Standard in any case; AlreadyExists for the
  // name of another table style.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  // Makes the style the drawing's current one (CTABLESTYLE).
  int Activate() override;
  int get_HeaderOrientation(vqTableHeaderOrientation_e* orientation) override;
  int put_HeaderOrientation(vqTableHeaderOrientation_e orientation) override;
  int GetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e* alignment) override;
  // An alignment outside 1 to 9 is refused.
  int SetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e alignment) override;
  int GetTextStyle(vqTableCellType_e cellType, QString* name) override;
  // False for a text style the drawing lacks.
  int SetTextStyle(vqTableCellType_e cellType, QString const& name) override;
  int GetTextHeight(vqTableCellType_e cellType, double* height) override;
  int SetTextHeight(vqTableCellType_e cellType, double height) override;
  // The drawing keeps one margin each way for the whole style; a row kind
  // outside title, header and data is refused.
  int GetHorizontalMargin(vqTableCellType_e cellType, double* margin) override;
  int SetHorizontalMargin(vqTableCellType_e cellType, double margin) override;
  int GetVerticalMargin(vqTableCellType_e cellType, double* margin) override;
  int SetVerticalMargin(vqTableCellType_e cellType, double margin) override;

private:
  OdString dictionaryName();
};
