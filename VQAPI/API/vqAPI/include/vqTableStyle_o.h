#pragma once
// vqTableStyle_o: a table style of a document (type id 91), over an entry
// of the drawing's table-style dictionary: per row kind (title, header,
// data) the text style, height, colour and alignment, the background
// fill, the borders and the cell margins; the direction rows follow the
// header; its name is the entry's.
#include "vqDbObjectImpl.h"
#include <OdDbTableStyle.h>
#include <vqTableStyle_d.h>
#include <functional>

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
  // A null colour (the colour's "none") switches the fill off.
  int GetBackgroundColor(vqTableCellType_e cellType, vqColor** color) override;
  int SetBackgroundColor(vqTableCellType_e cellType, vqColor* color) override;
  int GetTextColor(vqTableCellType_e cellType, vqColor** color) override;
  int SetTextColor(vqTableCellType_e cellType, vqColor* color) override;
  // Line types are the grid-line bits, combinations included; a getter
  // answers for the lowest bit.
  int GetBordersVisibility(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, bool* visible) override;
  int SetBordersVisibility(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, bool visible) override;
  int GetBordersColor(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, vqColor** color) override;
  int SetBordersColor(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, vqColor* color) override;
  int GetBordersLineWeight(vqTableCellType_e cellType, vqTableBordersLineType_e lineType,
                           vqLineWeight_e* weight) override;
  int SetBordersLineWeight(vqTableCellType_e cellType, vqTableBordersLineType_e lineType,
                           vqLineWeight_e weight) override;
  // The left (horizontal) and top (vertical) margins of the row kind's
  // own cell style; a row kind outside title, header and data is refused.
  int GetHorizontalMargin(vqTableCellType_e cellType, double* margin) override;
  int SetHorizontalMargin(vqTableCellType_e cellType, double margin) override;
  int GetVerticalMargin(vqTableCellType_e cellType, double* margin) override;
  int SetVerticalMargin(vqTableCellType_e cellType, double margin) override;

private:
  OdString dictionaryName();
  int getMargin(vqTableCellType_e cellType, int kitMargin, double* margin);
  int setMargin(vqTableCellType_e cellType, int kitMargin, double margin);
  int readColor(vqColor** color, std::function<OdCmColor(OdDbTableStyle const&)> const& read);
  int change(std::function<void(OdDbTableStyle&)> const& write);
};
