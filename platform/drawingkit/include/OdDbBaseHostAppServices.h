#pragma once
// What the kit asks of its host about files, product names, progress and
// messages. Every operation has the kit's own answer; the host overrides
// what it wants to answer itself.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"
#include "OdError.h"
#include "OdGsDevice.h"

class OdTtfDescriptor;

class OdDbHostAppProgressMeter;

class ODKIT_API OdDbBaseHostAppServices : public OdRxObject {
  KIT_RX_DECLARE(OdDbBaseHostAppServices)
public:
  enum FindFileHint {
    kDefault = 0, kFontFile = 1, kCompiledShapeFile = 2, kTrueTypeFontFile = 3, kEmbeddedImageFile = 4,
    kXRefDrawing = 5, kPatternFile = 6, kTXApplication = 7, kFontMapFile = 8, kUnderlayFile = 9,
    kTextureMapFile = 10, kPhotometricWebFile = 11
  };

  OdDbBaseHostAppServices();
  ~OdDbBaseHostAppServices() override;

  // The full path of a support file; the kit's own search tries the name
  // as given and beside the drawing (pDb a database). Empty when not found.
  virtual OdString findFile(const OdString& filename, OdRxObject* pDb = nullptr, FindFileHint hint = kDefault);
  // The kit shows progress through one meter; the default one does nothing.
  virtual OdDbHostAppProgressMeter* newProgressMeter();
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter);

  virtual const OdString program();
  virtual const OdString product();
  virtual const OdString companyName();
  virtual const OdString releaseMajorMinorString();
  virtual int releaseMajorVersion();
  virtual int releaseMinorVersion();
  virtual const OdString versionString();

  // Warnings of the kit; the default hands them to the kit's system
  // services.
  virtual void warning(const OdString& message);
  virtual void warning(OdResult warningOb);
  virtual void warning(const OdError& error);
  virtual OdString getErrorDescription(unsigned int errorCode);
  virtual bool getPassword(const OdString& dwgName, bool isXref, OdString& password);

  // The file of the TrueType font a descriptor names; the kit knows no
  // fonts of its own and answers false, leaving fileName as it was.
  virtual bool ttfFileNameByDescriptor(const OdTtfDescriptor& descriptor, OdString& fileName);
  // A new device drawing into a bitmap; the kit has none of its own and
  // answers null.
  virtual OdGsDevicePtr gsBitmapDevice();
};
typedef OdSmartPtr<OdDbBaseHostAppServices> OdDbBaseHostAppServicesPtr;
