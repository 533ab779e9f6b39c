#pragma once
// A raster image placed in a drawing (IMAGE): the lower left corner of the
// picture, the vectors of one pixel along its bottom (u) and its left side
// (v), the size in pixels (none until set), the definition it shows and
// its clip boundary.
// Clip vertices are in pixels: (-0.5, -0.5) is the upper left corner of the
// picture, x runs along u and y against v; two vertices are a rectangle,
// more a closed polygon.
#include "OdDbEntity.h"
#include "OdGeVector2d.h"
#include <vector>

class ODKIT_API OdDbRasterImage : public OdDbEntity {
  KIT_RX_DECLARE(OdDbRasterImage)
public:
  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };

  OdDbObjectId imageDefId() const;
  // Shows the definition; a definition that opens and knows its size in
  // pixels gives the image that size (the frame keeps its extent).
  void setImageDefId(const OdDbObjectId& id);
  OdDbObjectId reactorId() const;
  void setReactorId(const OdDbObjectId& id);

  OdGePoint3d origin() const;
  OdGeVector3d uPixel() const;
  OdGeVector3d vPixel() const;
  // The corner and the picture's full width and height as vectors.
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  // Places the picture: u and v span its whole width and height.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  OdGeVector2d imageSize() const;
  void setImageSize(const OdGeVector2d& size);

  OdUInt16 displayOptions() const;
  void setDisplayOptions(OdUInt16 options);
  bool isSetDisplayOpt(ImageDisplayOpt option) const;
  void setDisplayOpt(ImageDisplayOpt option, bool on);
  bool isClipped() const;
  void setClipped(bool clipped);
  bool isClipInverted() const;
  OdUInt8 brightness() const;
  OdUInt8 contrast() const;
  OdUInt8 fade() const;
  // 0 to 100, else eInvalidInput.
  OdResult setBrightness(OdUInt8 value);
  OdResult setContrast(OdUInt8 value);
  OdResult setFade(OdUInt8 value);

  ClipBoundaryType clipBoundaryType() const;
  const std::vector<OdGePoint2d>& clipBoundary() const;
  // eInvalidInput for fewer than two points, a rectangle of other than two
  // or a polygon of fewer than three.
  OdResult setClipBoundary(ClipBoundaryType type, const std::vector<OdGePoint2d>& points);
  // Drops the boundary of its own: the whole picture is the frame again,
  // as for a picture never clipped (clipBoundary() is then empty).
  void setClipBoundaryToWholeImage();

  // The frame in drawing coordinates, closed (the first vertex again at the
  // end): the clip boundary while clipping is on, else the picture's edge;
  // none for a picture without pixels.
  void getVertices(std::vector<OdGePoint3d>& vertices) const;

  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  // The subclass whose items hold the picture's fields in files.
  virtual const OdChar* imageSubclass() const { return L"AcDbRasterImage"; }

private:
  OdGePoint3d pixelToWorld(const OdGePoint2d& p) const;

  OdInt32 m_classVersion = 0;
  OdGePoint3d m_origin;
  OdGeVector3d m_u{1, 0, 0};
  OdGeVector3d m_v{0, 1, 0};
  OdGeVector2d m_size{0, 0};
  OdDbObjectId m_defId;
  OdDbObjectId m_reactorId;
  OdInt16 m_display = kShow | kShowUnAligned;
  bool m_clipping = false;
  OdInt16 m_brightness = 50, m_contrast = 50, m_fade = 0;
  OdInt16 m_boundaryType = kRect;
  std::vector<OdGePoint2d> m_boundary;
  bool m_clipInverted = false;
  bool m_hasClipMode = false;
};
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;
