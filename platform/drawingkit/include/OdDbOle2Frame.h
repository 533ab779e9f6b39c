#pragma once
// OLE frames: the objects of other applications a drawing shows in a
// rectangle. There is no OLE system here: frames are read, kept with their
// data bytes as they came, measured, moved and written back, never made
// from an application's object.
#include "OdDbEntity.h"
#include <vector>

// The four corners of a frame.
struct OdRectangle3d {
  OdGePoint3d upLeft, upRight, lowLeft, lowRight;
};

// The old frame (the file's OLEFRAME): its version and data only.
class ODKIT_API OdDbOleFrame : public OdDbEntity {
  KIT_RX_DECLARE(OdDbOleFrame)
public:
  OdInt16 oleVersion() const { return m_version; }
  const std::vector<OdUInt8>& oleData() const { return m_data; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  // One field of the data block: 90 (its length), 310 (a chunk) or 1 (the
  // closing "OLE"); false for any other code.
  bool dxfInDataField(OdDbDxfFiler* pFiler, int code);
  void dxfOutData(OdDbDxfFiler* pFiler) const;

  OdInt16 m_version = 2;
  std::vector<OdUInt8> m_data;
};
typedef OdSmartPtr<OdDbOleFrame> OdDbOleFramePtr;

// A frame of the file's OLE2FRAME: corners upper left and lower right in
// the file (an upright rectangle), kind, source application, print quality.
class ODKIT_API OdDbOle2Frame : public OdDbOleFrame {
  KIT_RX_DECLARE(OdDbOle2Frame)
public:
  enum Type { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  enum PlotQuality { kMonochrome = 0, kLowGraphics = 1, kHighGraphics = 2 };

  void position(OdRectangle3d& rect) const { rect = m_rect; }
  // A rectangle with two equal corners along a side is eInvalidInput. The
  // first rectangle of a frame made here gives the sizes its scales are of.
  OdResult setPosition(const OdRectangle3d& rect);
  // The lower left corner: the point a frame is placed by.
  void getLocation(OdGePoint3d& point) const { point = m_rect.lowLeft; }

  // Sizes are the lengths of the top and left sides; a new size keeps the
  // upper left corner and the sides' directions; one not above 0 is
  // eInvalidInput and changes nothing.
  double wcsWidth() const;
  double wcsHeight() const;
  OdResult setWcsWidth(double width);
  OdResult setWcsHeight(double height);
  // The sizes as percentages of those the frame was read or made with.
  double scaleWidth() const;
  double scaleHeight() const;
  OdResult setScaleWidth(double percent);
  OdResult setScaleHeight(double percent);
  // With the aspect locked a new width or height scales the other side too.
  bool lockAspect() const { return m_lockAspect; }
  void setLockAspect(bool lock);

  PlotQuality outputQuality() const { return m_quality; }
  // A quality outside 0 to 2 is eInvalidInput.
  OdResult setOutputQuality(PlotQuality quality);
  Type getType() const { return m_type; }
  OdString getUserType() const { return m_userType; }
  // The path of a linked frame's source, read from the compound document
  // in its data; empty for other kinds and for data that names none.
  OdString getLinkPath() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
  OdRectangle3d m_rect;
  double m_originalWidth = 0, m_originalHeight = 0;
  Type m_type = kEmbedded;
  PlotQuality m_quality = kLowGraphics;
  OdString m_userType;
  OdInt16 m_tileMode = 0;
  bool m_lockAspect = false;
};
typedef OdSmartPtr<OdDbOle2Frame> OdDbOle2FramePtr;

// The source path of a linked object in an OLE compound document (its
// "\1Ole" stream's absolute, else relative, file moniker); empty when the
// bytes hold no compound document or it names no file. The document may
// follow a header of other bytes.
ODKIT_API OdString odDbOleLinkPath(const std::vector<OdUInt8>& data);
