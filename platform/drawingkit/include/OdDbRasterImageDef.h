#pragma once
// The definition of a raster image (IMAGEDEF): the picture's file, its size
// in pixels and the size of one pixel. The images that show it refer to it;
// each has an IMAGEDEF_REACTOR that the definition lists among its
// reactors. Definitions live in the named-objects dictionary's entry
// "ACAD_IMAGE_DICT".
#include "OdDbObject.h"
#include "OdGeVector2d.h"
#include "OdGiRasterImage.h"

class ODKIT_API OdDbRasterImageDef : public OdDbObject {
  KIT_RX_DECLARE(OdDbRasterImageDef)
public:
  enum Units { kNone = 0, kMillimeter = 1, kCentimeter = 2, kMeter = 3, kKilometer = 4, kInch = 5, kFoot = 6,
               kYard = 7, kMile = 8, kMicrons = 9, kDecimeter = 10, kDekameter = 11, kHectometer = 12,
               kGigameter = 13, kAstronomical = 14, kLightYear = 15, kParsec = 16 };

  // The picture's file as the drawing names it (a path, a bare name or an
  // http or https URL).
  OdString sourceFileName() const;
  void setSourceFileName(const OdString& fileName);
  // The file the last load read (empty before one).
  OdString activeFileName() const;
  // The size in pixels.
  OdGeVector2d size() const;
  // The size of one pixel in drawing units.
  OdGeVector2d resolutionMMPerPixel() const;
  void setResolutionMMPerPixel(const OdGeVector2d& resolution);
  Units resolutionUnits() const;
  void setResolutionUnits(Units units);
  // Whether the drawing marks the picture as loaded (group 280).
  bool isLoaded() const;

  // Reads the picture: the file found by the drawing's host services
  // (findFile, kEmbeddedImageFile), read by the raster services module.
  // Then the size is the picture's and the definition is loaded. eNoDatabase
  // for a definition in no drawing, eFileNotFound when no file is found,
  // eInvalidInput when it holds no picture, eNotApplicable without raster
  // services. The definition must be open for write.
  OdResult load();
  // Forgets the picture; the definition is marked unloaded.
  void unload(bool modifyDatabase = true);
  // The picture read by the last load; null before one.
  OdGiRasterImagePtr image() const;
  // Takes a picture of the application's (the size follows it).
  void setImage(const OdGiRasterImage* pImage);

  // The dictionary of the drawing's image definitions, made when asked
  // (the null id for a drawing without it otherwise).
  static OdDbObjectId imageDictionary(OdDbDatabase* pDb);
  static OdDbObjectId createImageDictionary(OdDbDatabase* pDb);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_classVersion = 0;
  OdString m_fileName;
  OdString m_activeFileName;
  OdGeVector2d m_size{0, 0};
  OdGeVector2d m_pixelSize{1, 1};
  bool m_loaded = false;
  OdInt16 m_units = kNone;
  // The resolution is the definition's own (read from a drawing, or taken
  // from the file once): later loads leave it.
  bool m_resolutionKept = false;
  OdGiRasterImagePtr m_image;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;

// The tie of one image to its definition (IMAGEDEF_REACTOR), owned by the
// image: the definition lists it among its reactors.
class ODKIT_API OdDbRasterImageDefReactor : public OdDbObject {
  KIT_RX_DECLARE(OdDbRasterImageDefReactor)
public:
  // The image (group 330 of its subclass).
  OdDbObjectId imageId() const;
  void setImageId(const OdDbObjectId& id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_classVersion = 2;
  OdDbObjectId m_imageId;
};
typedef OdSmartPtr<OdDbRasterImageDefReactor> OdDbRasterImageDefReactorPtr;

// Loads the picture of every definition of the drawing that is marked
// loaded (a read drawing shows its images); a picture that cannot be read
// leaves its definition as the file had it. The number loaded.
ODKIT_API int odDbLoadRasterImageDefs(OdDbDatabase* pDb);
