#pragma once
// The host's part of the drawing database: what the kit asks the
// application while it works on drawings (file names, purge candidates,
// the extents of entities, object and undo notifications, layout and plot
// settings hooks, external-reference cycles). The application installs one
// object with SetJxDbExtension at the start of the kit and removes it at its
// end; the kit calls it through GetJxDbExtension() wherever a drawing needs
// the host's answer, and works on its own while none is installed.
#include "OdHatchPattern.h"
#include "OdArray.h"
#include "OdDbObjectId.h"
#include "OdGeExtents3d.h"
#include "OdGeVector2d.h"
#include "OdResult.h"
#include "OdSmartPtr.h"
#include "OdString.h"
#include "OdTypes.h"

class OdDbDatabase;
class OdDbObject;
class OdDbEntity;
class OdDbLine;
class OdDbXline;
class OdDbRay;
class OdDbArc;
class OdDbCircle;
class OdDbEllipse;
class OdDbPolyline;
class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbSpline;
class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbLayoutManagerReactor;
class OdDbPlotSettingsValidator;
class OdDbPlotSettings;
class OdDbFullSubentPath;
class OdGiRasterImage;
class OdGiWorldDraw;
class OdGsView;
class OdGsDevice;

class ODKIT_API CJxDbExtension {
public:
  CJxDbExtension();
  virtual ~CJxDbExtension();

  // The file a drawing was read from or is saved as; false when it has none.
  virtual bool getFilename(const OdDbDatabase* db, OdString& fileName) const = 0;
  // Takes out of the candidates what the host keeps; answers whether the
  // kit should skip its own check (false: the kit checks the rest).
  virtual bool purge(const OdDbDatabase* db, OdDbObjectIdArray& ids) const = 0;
  // Adds the host's own hard references of ids[i] to counts[i].
  virtual bool countHardReferences(const OdDbDatabase* db, const OdDbObjectIdArray& ids, unsigned int* counts) const = 0;
  virtual void fire_layoutToBeActivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                        const OdDbObjectId& id) const = 0;
  virtual void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                          const OdDbObjectId& id) const = 0;
  virtual OdResult setPlotViewId(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                                 const OdDbObjectId& viewId) const = 0;
  virtual OdResult setPlotPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double width,
                                    double height) const = 0;
  virtual OdResult setMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double left,
                              double bottom, double right, double top) const = 0;
  virtual OdResult setStyleSheet(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                                 const OdString& styleSheet) const = 0;
  // The kit's own: nothing more to apply.
  virtual OdResult applyLayoutSettings(OdDbPlotSettings* settings) const;

  // Object notifications, before the database's reactors hear them.
  virtual void OnObjectAboutToDestroy(OdDbDatabase* db, const OdDbObject* object) = 0;
  virtual void OnObjectModified(OdDbDatabase* db, const OdDbObject* object) = 0;
  virtual void OnObjectAppended(OdDbDatabase* db, const OdDbObject* object) = 0;
  virtual void OnObjectUnappended(OdDbDatabase* db, const OdDbObject* object) = 0;
  virtual void OnObjectReappended(OdDbDatabase* db, const OdDbObject* object) = 0;
  virtual void OnObjectErased(OdDbDatabase* db, const OdDbObject* object, bool erased) = 0;

  // The geometric extents of an entity. precise asks for the tightest box
  // (else a box that surely holds it), useCache lets the host answer from
  // what it kept for the object. eOk, eNotApplicable, eInvalidExtents or
  // eNullExtents; the extents start empty.
  virtual OdResult getGeomExtents(const OdDbLine* line, OdGeExtents3d& extents) = 0;
  virtual OdResult getGeomExtents(const OdDbXline* xline, OdGeExtents3d& extents, bool precise) = 0;
  virtual OdResult getGeomExtents(const OdDbRay* ray, OdGeExtents3d& extents, bool precise) = 0;
  virtual OdResult getGeomExtents(const OdDbArc* arc, OdGeExtents3d& extents, bool precise, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbCircle* circle, OdGeExtents3d& extents, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbEllipse* ellipse, OdGeExtents3d& extents, bool precise, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbPolyline* polyline, OdGeExtents3d& extents, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDb2dPolyline* polyline, OdGeExtents3d& extents, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDb3dPolyline* polyline, OdGeExtents3d& extents, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbSpline* spline, OdGeExtents3d& extents, bool precise, bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbBlockReference* reference, OdGeExtents3d& extents, bool precise,
                                  bool useCache) = 0;
  virtual OdResult getGeomExtents(const OdDbEntity* entity, OdGeExtents3d& extents, bool precise, bool useCache) = 0;
  // The extents the entity's graphics node holds.
  virtual OdResult GetSimplifiedExtents(const OdDbEntity* entity, OdGeExtents3d& extents) = 0;

  virtual void SetUseWorldCoordinatesForZoom(bool use) = 0;
  virtual bool GetUseWorldCoordinatesForZoom() const = 0;
  // Whether the drawing of an external reference refers back to its own
  // file (at any depth); the host reports a cycle it finds.
  virtual bool XrefHasCircularReference(OdDbDatabase* hostDb, OdDbBlockTableRecord* xrefBlock) = 0;
  // Whether a block, or a block it places at any depth, is named name.
  virtual bool BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name) = 0;
  // Set while the host writes a file of its own (no events of the kit's).
  virtual bool& SuppressWriteFileEvents() = 0;
  // The file the host really writes while it saves.
  virtual OdString& ActualWriteFileName() = 0;
  virtual void SetIsInsideXrefReload(bool inside) = 0;
  virtual bool IsInsideXrefReload() const = 0;
  virtual void OnOle2FrameCreate() = 0;
  virtual void InitOle2FrameCount() = 0;
  virtual int Ole2FrameCount() const = 0;
  virtual OdString GetPDFFontsPath() const = 0;
  virtual bool IsPDFUnderlayEnabled() const = 0;
  virtual OdSmartPtr<OdGiRasterImage> GetThumbnailImage(OdDbDatabase* db, int width, int height) = 0;
  virtual OdSmartPtr<OdGiRasterImage> GetThumbnailImage2(OdDbDatabase* db, int width, int height) = 0;
  // Around the undo of a group of steps undone as one.
  virtual void OnUndoGroupBegin(OdDbDatabase* db) = 0;
  virtual void OnUndoGroupEnd(OdDbDatabase* db) = 0;
  virtual OdSmartPtr<OdGsView> GetGsView(OdDbDatabase* db, bool modelSpace) = 0;
  virtual bool SetupShadeType(OdGsDevice* device, OdDbPlotSettings* settings) = 0;
  // The kit's own: arcs are not drawn extended.
  virtual void SetExtArcOn(bool on);
  virtual void HighlightEntity(const OdDbObject* object, bool highlight, const OdDbFullSubentPath* path) = 0;
  virtual bool DrawDimensionalConstraintIcon(const OdDbEntity* entity, OdGiWorldDraw* draw) = 0;
  virtual bool IsConstrainedDimension(const OdDbEntity* entity) = 0;
  virtual bool DrawDynamicConstraint(const OdDbEntity* entity, OdGiWorldDraw* draw) = 0;
  virtual void ConstraintAuditDatabase(OdDbDatabase* db) = 0;
  virtual bool IsConstraintsEnabled() const = 0;
  virtual bool GetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name, double& value) = 0;
  virtual bool SetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name, double value) = 0;
  virtual bool EvaluateConstraintBlockParameterFromGripPoint(const OdDbObjectId& blockId, const OdString& name,
                                                             double& value) = 0;
  virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbEntity* entity) = 0;
  virtual void EnableDrawAttDefs(bool enable) = 0;
  virtual bool IsDrawAttDefsEnabled() const = 0;
  // Whether a hatch pattern can be drawn at the scale.
  virtual bool CheckPattern(OdArray<OdHatchPatternLine>* lines, double scale) = 0;

  // The kit's own, not the host's: whether the kit undoes a group of steps
  // of the drawing as one block right now, and the undo controllers'
  // permanent undo.
  bool IsUndoingBlock(const OdDbDatabase* db) const;
  void EnablePermanentUndo(bool enable) { m_permanentUndo = enable; }
  bool IsPermanentUndoEnabled() const { return m_permanentUndo; }

private:
  bool m_permanentUndo = false;
};

// The installed extension; null while none is.
ODKIT_API void SetJxDbExtension(CJxDbExtension* extension);
ODKIT_API CJxDbExtension* GetJxDbExtension();

