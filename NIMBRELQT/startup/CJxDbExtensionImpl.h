/*
 * Declares the single object through which the kit calls back into the application. The overrides
 * with a body here are answered from the class's plain fields or do nothing; the others are
 * defined in separate source files for general hooks, extents and pictures. The fields carry state
 * from one hook to another: the attribute definition flag, for one, is set here and decides in the
 * extents code whether a block reference may use its cached box. No lock guards them, so they must
 * not be changed on one thread while another uses the object.
 */
#pragma once
// The application's database extension: how the kit's drawings learn their
// file names, what purging must leave, the extents of entities (from the
// object manager's cache, the graphics node, or the geometry), object
// notifications, the cycles of external references and of blocks, and the
// flags the database wrapper sets while it saves.
#include <CJxDbExtension.h>
#include <CJxString.h>
#include <OdGiRasterImage.h>
#include <OdGsCache.h>

class CJxDbExtensionImpl : public CJxDbExtension {
public:
  CJxDbExtensionImpl();
  ~CJxDbExtensionImpl() override;

  bool getFilename(const OdDbDatabase* db, OdString& fileName) const override;
  bool purge(const OdDbDatabase* db, OdDbObjectIdArray& ids) const override;
  // The caller owns counts and fills it beforehand, as the method only adds to it.
  bool countHardReferences(const OdDbDatabase* db, const OdDbObjectIdArray& ids, unsigned int* counts) const override;
  void fire_layoutToBeActivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                const OdDbObjectId& id) const override;
  void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* reactor, const OdString& name,
                                  const OdDbObjectId& id) const override;
  // This setter and the three after it pass on the validator's own result, or eNotImplementedYet
  // when the validator lacks the wider interface.
  OdResult setPlotViewId(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                         const OdDbObjectId& viewId) const override;
  OdResult setPlotPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double width,
                            double height) const override;
  OdResult setMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double left, double bottom,
                      double right, double top) const override;
  OdResult setStyleSheet(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings,
                         const OdString& styleSheet) const override;

  void OnObjectAboutToDestroy(OdDbDatabase* db, const OdDbObject* object) override;
  void OnObjectModified(OdDbDatabase* db, const OdDbObject* object) override;
  // Nothing is done when an object is appended, unappended, reappended or erased; cached data is
  // dropped when the object is modified or about to be destroyed.
  void OnObjectAppended(OdDbDatabase*, const OdDbObject*) override {}
  void OnObjectUnappended(OdDbDatabase*, const OdDbObject*) override {}
  void OnObjectReappended(OdDbDatabase*, const OdDbObject*) override {}
  void OnObjectErased(OdDbDatabase*, const OdDbObject*, bool) override {}

  // The extents family (CJxDbExtensionImplExtents.cpp).
  OdResult getGeomExtents(const OdDbLine* line, OdGeExtents3d& extents) override;
  // Without precise, an endless line has no extents and the answer is eInvalidExtents; the same
  // goes for a ray.
  OdResult getGeomExtents(const OdDbXline* xline, OdGeExtents3d& extents, bool precise) override;
  OdResult getGeomExtents(const OdDbRay* ray, OdGeExtents3d& extents, bool precise) override;
  // With useCache false the entity is measured anew and the measurement is not kept.
  OdResult getGeomExtents(const OdDbArc* arc, OdGeExtents3d& extents, bool precise, bool useCache) override;
  OdResult getGeomExtents(const OdDbCircle* circle, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDbEllipse* ellipse, OdGeExtents3d& extents, bool precise, bool useCache) override;
  OdResult getGeomExtents(const OdDbPolyline* polyline, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDb2dPolyline* polyline, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDb3dPolyline* polyline, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDbSpline* spline, OdGeExtents3d& extents, bool precise, bool useCache) override;
  OdResult getGeomExtents(const OdDbBlockReference* reference, OdGeExtents3d& extents, bool precise,
                          bool useCache) override;
  // The entry for an entity of unknown type. It finds the type and calls the matching overload
  // above, so a change to one of those shows here too.
  OdResult getGeomExtents(const OdDbEntity* entity, OdGeExtents3d& extents, bool precise, bool useCache) override;
  // Asks the graphics node and measures nothing. eNotApplicable means the node has no knowledge,
  // and callers then go on to measure.
  OdResult GetSimplifiedExtents(const OdDbEntity* entity, OdGeExtents3d& extents) override;

  void SetUseWorldCoordinatesForZoom(bool use) override { m_worldZoom = use; }
  bool GetUseWorldCoordinatesForZoom() const override { return m_worldZoom; }
  bool XrefHasCircularReference(OdDbDatabase* hostDb, OdDbBlockTableRecord* xrefBlock) override;
  bool BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name) override;
  // Gives out the field itself, so that a caller can set it and put the old value back in place.
  // The reference holds as long as this object does.
  bool& SuppressWriteFileEvents() override { return m_suppressWriteFileEvents; }
  // Given out by reference as well; assigning to the result changes the stored name for whoever
  // asks next.
  OdString& ActualWriteFileName() override { return m_actualWriteFileName; }
  // A flag, not a count: a single false clears it, however often true was set before.
  void SetIsInsideXrefReload(bool inside) override { m_insideXrefReload = inside; }
  bool IsInsideXrefReload() const override { return m_insideXrefReload; }
  // Counts up from the last InitOle2FrameCount: after a reset and three frames created,
  // Ole2FrameCount gives 3. Without a reset the count runs on from one drawing to the next.
  void OnOle2FrameCreate() override { ++m_ole2Frames; }
  void InitOle2FrameCount() override { m_ole2Frames = 0; }
  int Ole2FrameCount() const override { return m_ole2Frames; }
  OdString GetPDFFontsPath() const override;
  bool IsPDFUnderlayEnabled() const override { return true; }
  // The pictures of a drawing (CJxDbExtensionImplThumbnail.cpp).
  OdSmartPtr<OdGiRasterImage> GetThumbnailImage(OdDbDatabase* db, int width, int height) override;
  OdSmartPtr<OdGiRasterImage> GetThumbnailImage2(OdDbDatabase* db, int width, int height) override;
  // Silent at the beginning of an undo group; the end of the group is what writes a line.
  void OnUndoGroupBegin(OdDbDatabase*) override {}
  void OnUndoGroupEnd(OdDbDatabase* db) override;
  // modelSpace chooses between the model's active viewport and the one of the current sheet. A
  // database that is not the application's wrapper gives a null pointer.
  OdSmartPtr<OdGsView> GetGsView(OdDbDatabase* db, bool modelSpace) override;
  bool SetupShadeType(OdGsDevice* device, OdDbPlotSettings* settings) override;
  void HighlightEntity(const OdDbObject* object, bool highlight, const OdDbFullSubentPath* path) override;
  // The constraint hooks go to the registered constraint utilities; without
  // them (or their block-parameter object) they answer false and draw nothing.
  bool DrawDimensionalConstraintIcon(const OdDbEntity* entity, OdGiWorldDraw* draw) override;
  bool IsConstrainedDimension(const OdDbEntity* entity) override;
  bool DrawDynamicConstraint(const OdDbEntity* entity, OdGiWorldDraw* draw) override;
  void ConstraintAuditDatabase(OdDbDatabase* db) override;
  bool IsConstraintsEnabled() const override;
  // value is an output here and keeps its old content when there is no block parameter object.
  bool GetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name, double& value) override;
  bool SetConstraintBlockParameter(const OdDbObjectId& blockId, const OdString& name, double value) override;
  bool EvaluateConstraintBlockParameterFromGripPoint(const OdDbObjectId& blockId, const OdString& name,
                                                     double& value) override;
  bool IsDynamicDimensionVisibleOnLoading(const OdDbEntity* entity) override;
  // While this is on, the extents of block references pass over the cached boxes and are measured
  // on every call, which costs time on large blocks.
  void EnableDrawAttDefs(bool enable) override { m_drawAttDefs = enable; }
  bool IsDrawAttDefsEnabled() const override { return m_drawAttDefs; }
  // False for a null or empty list, for a scale of zero, and as soon as one line of the pattern
  // has no usable spacing.
  bool CheckPattern(OdArray<OdHatchPatternLine>* lines, double scale) override;

  // The drawn extents of an entity: what drawing it reaches. The entity
  // must be open for read (eNotOpenForRead otherwise).
  static bool GetDrawnExtents(const OdDbEntity* entity, OdGeExtents3d& extents);

private:
  // Off at the start, so block references may use their cached boxes until someone turns it on.
  bool m_drawAttDefs = false;
  bool m_worldZoom = false;
  // Can change without a call to a setter, since SuppressWriteFileEvents gives it out by
  // reference.
  bool m_suppressWriteFileEvents = false;
  bool m_insideXrefReload = false;
  OdString m_actualWriteFileName;
  int m_ole2Frames = 0;
};
