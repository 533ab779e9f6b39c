#pragma once
// A table style (the file's TABLESTYLE, an entry of the drawing's
// "ACAD_TABLESTYLE" dictionary): the flow of its tables, the cell margins,
// whether title and header rows show, and the text style, height,
// alignment and colours of its three cell styles, numbered 1 title,
// 2 header and 3 data. A style read from a file writes back the items it
// was read with, in their order, until it is changed.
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
    OdInt16 alignment = 5, color = 0, fill = 7, fillOn = 0;
  };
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
