#pragma once
// A table style (the file's TABLESTYLE, an entry of the drawing's
// "ACAD_TABLESTYLE" dictionary): the flow of its tables, the cell margins,
// whether title and header rows show, and the text style, height,
// alignment, colours, background fill, borders and margins of its three
// cell styles, numbered 1 title, 2 header and 3 data. A style read from a
// file writes back the items it was read with, in their order, until it
// is changed. The file's groups keep palette colours and one pair of
// margins; each row kind's own margins and true colours go with the
// style as extended data of the application "TESSARINE_TABLESTYLE".
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObject.h"
#include <string>
#include <vector>

class ODKIT_API OdDbTableStyle : public OdDbObject {
  KIT_RX_DECLARE(OdDbTableStyle)
public:
  enum CellStyle { kTitle = 1, kHeader = 2, kData = 3 };
  // 0 down, 1 up.
  enum FlowDirection { kTtoB = 0, kBtoT = 1 };

  OdString description() const { return m_description; }
  void setDescription(const OdString& text);
  FlowDirection flowDirection() const { return FlowDirection(m_flow); }
  void setFlowDirection(FlowDirection direction);
  double horzCellMargin() const { return m_horzMargin; }
  void setHorzCellMargin(double margin);
  double vertCellMargin() const { return m_vertMargin; }
  void setVertCellMargin(double margin);
  bool isTitleSuppressed() const { return m_titleSuppressed != 0; }
  void suppressTitleRow(bool suppress);
  bool isHeaderSuppressed() const { return m_headerSuppressed != 0; }
  void suppressHeaderRow(bool suppress);

  // The name of a cell style by its number ("_TITLE", "_HEADER",
  // "_DATA"); empty for another number.
  OdString cellStyleName(int cellStyle) const;
  // The number of a cell style's name; 0 for a name that is none.
  static int cellStyleNumber(const OdString& name);
  // By cell style number; eInvalidInput (raised) for another number.
  OdDbObjectId textStyle(int cellStyle) const;
  void setTextStyle(const OdDbObjectId& styleId, int cellStyle);
  double textHeight(int cellStyle) const;
  void setTextHeight(double height, int cellStyle);
  // The kit's cell alignments, 1 top left to 9 bottom right.
  OdInt16 alignment(int cellStyle) const;
  void setAlignment(OdInt16 alignment, int cellStyle);
  OdInt16 colorIndex(int cellStyle) const;

  // By row types, the bits of OdDb::RowType (1 data, 2 title, 4 header):
  // a getter takes one row type, a setter changes every row type named
  // (eInvalidInput, raised, for a getter's other value or a setter's
  // value outside 1 to 7). Grid lines are the bits of OdDb::GridLineType
  // (1 top, 2 inside horizontal, 4 bottom, 8 left, 16 inside vertical,
  // 32 right): a getter answers for the lowest bit named, a setter
  // changes every line named.
  OdCmColor color(int rowType) const;
  void setColor(const OdCmColor& color, int rowTypes);
  OdCmColor backgroundColor(int rowType) const;
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  // True when the row type's cells are not filled (the file's 283 is 0).
  bool isBackgroundColorNone(int rowType) const;
  void setBackgroundColorNone(bool none, int rowTypes);
  OdDb::Visibility gridVisibility(int gridLineType, int rowType) const;
  void setGridVisibility(OdDb::Visibility visibility, int gridLineTypes, int rowTypes);
  OdCmColor gridColor(int gridLineType, int rowType) const;
  void setGridColor(const OdCmColor& color, int gridLineTypes, int rowTypes);
  OdDb::LineWeight gridLineWeight(int gridLineType, int rowType) const;
  void setGridLineWeight(OdDb::LineWeight weight, int gridLineTypes, int rowTypes);
  // A margin (OdDb::CellMargin: 1 top, 2 left, 4 bottom, 8 right) of the
  // cell style of that name ("_TITLE", "_HEADER", "_DATA");
  // eInvalidInput (raised) for another name or margin. The data style's
  // margins are the file's pair as well.
  double margin(int cellMargin, const OdString& cellStyle) const;
  void setMargin(int cellMargin, double value, const OdString& cellStyle);

  // The drawing's style "Standard", made with the defaults of the
  // drawing's measurement (and the dictionary with it) when it has none
  // and create is true; it becomes the drawing's current table style when
  // that is null. The null id when there is none and none is made.
  static OdDbObjectId standardStyleOf(OdDbDatabase* db, bool create);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  struct Cell {
    OdDbObjectId textStyle;
    double height = 0.18;
    OdInt16 alignment = 5, fillOn = 0, dataType = 512, unitType = 0;
    OdCmColor color = OdCmColor(OdCmColor::kByBlock), fill = OdCmColor::fromIndex(7);
    // By grid line, in the order of the bits: the file's visibility (1
    // shown), line weight and colour.
    OdInt16 visible[6] = {1, 1, 1, 1, 1, 1};
    OdInt16 weight[6] = {-2, -2, -2, -2, -2, -2};
    OdCmColor border[6] = {OdCmColor(OdCmColor::kByBlock), OdCmColor(OdCmColor::kByBlock),
                           OdCmColor(OdCmColor::kByBlock), OdCmColor(OdCmColor::kByBlock),
                           OdCmColor(OdCmColor::kByBlock), OdCmColor(OdCmColor::kByBlock)};
  };
  // The row kinds' margins and true colours kept in the extended data.
  struct Extras;
  Extras extras() const;
  void setExtras(const Extras& extras);
  // A colour of a cell style (0 text, 1 fill, 2 to 7 the grid lines) as
  // the extended data completes it.
  OdCmColor colorOf(int slot, int which) const;
  void keepColor(int slot, int which, const OdCmColor& color);
  // Data, title and header: the order of the file.
  Cell m_cells[3];
  Cell& cell(int cellStyle);
  const Cell& cell(int cellStyle) const;
  void changed();

  OdString m_description = L"Standard";
  double m_horzMargin = 0.06, m_vertMargin = 0.06;
  OdInt16 m_version = 0, m_flow = kTtoB, m_flags = 0, m_titleSuppressed = 0, m_headerSuppressed = 0;
  // The items of the subclass as read, while nothing changed.
  std::vector<OdInt16> m_readCodes;
  std::vector<OdString> m_readValues;
};
typedef OdSmartPtr<OdDbTableStyle> OdDbTableStylePtr;
