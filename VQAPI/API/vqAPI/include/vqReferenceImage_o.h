#pragma once
// vqReferenceImage_o: a raster picture of a document (vqReferenceImageType),
// over the kit's OdDbRasterImage and the definition it refers to, or over a
// temporary one of no drawing: its placement (origin, U and V), display
// adjustments and options, clip boundary, and the definition's file and
// load state. The common entity members are the entity layer's. The scale
// is measured in the insertion units of the image's own drawing.
#include "vqEntityImpl.h"
#include <OdDbRasterImage.h>
#include <vqReferenceImage_d.h>

class vqReferenceImage_o : public vqEntityImpl<vqReferenceImage, vqReferenceImage_d, OdDbRasterImage>
{
public:
  vqReferenceImage_o(vqObject* parent, OdDbObjectId const& id);
  vqReferenceImage_o(vqObject* parent, OdSmartPtr<OdDbRasterImage> const& entity);

  // 0 to 100; anything else is refused.
  int get_Brightness(long* value) override;
  int put_Brightness(long value) override;
  int get_Contrast(long* value) override;
  int put_Contrast(long value) override;
  int get_Fade(long* value) override;
  int put_Fade(long value) override;
  // Height and width keep the current ratio of the sides.
  int get_Height(double* height) override;
  int put_Height(double height) override;
  int get_Width(double* width) override;
  int put_Width(double width) override;
  // The width over the picture's natural width (pixels by resolution) in
  // drawing units; a new scale restores the natural ratio.
  int get_ScaleImage(double* scale) override;
  int put_ScaleImage(double scale) override;
  // The angle of U in the XY plane, 0 to 2 pi.
  int get_Rotation(double* rotation) override;
  int put_Rotation(double rotation) override;
  int get_ShowClipped(bool* on) override;
  int put_ShowClipped(bool on) override;
  int get_ShowImage(bool* on) override;
  int put_ShowImage(bool on) override;
  int get_Transparency(bool* on) override;
  int put_Transparency(bool on) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int GetPath(QString* path) override;
  // Stores the path in the definition, which every image of it shows.
  int SetPath(QString const& path) override;
  int Reload() override;
  int Unload() override;
  // x, y pairs as fractions of the picture's width and height from its
  // lower left corner; two points are a rectangle, three or more a polygon.
  int SetClipBoundary(QList<double> const& values) override;
  // The boundary's points in pixels, appended.
  int GetClipBoundary(QList<double>* values) override;
  int RemoveClipBoundary() override;

  int GetDisplayMode(OdDbRasterImage::ImageDisplayOpt option, bool* on);
  int SetDisplayMode(OdDbRasterImage::ImageDisplayOpt option, bool on);

private:
  OdDbRasterImagePtr image();
  template <class Change>
  int changeImage(Change&& apply);
  // The natural width and height in drawing units; false when the
  // definition does not open or has no pixel size or resolution.
  bool naturalSize(OdDbRasterImage const& image, double& width, double& height);
  template <class Act>
  int withDefinition(Act&& act);
};
