/*
 * Answers automation calls through its overrides and, for hatches, works on loops and boundary
 * data that successive steps share as members. createValidLoops turns candidate loops into usable
 * ones, keeping the curves it obtains in m_engineCurves and the entity boxes it reads in m_boxes.
 * AppendLoops then nests the loops by the boxes from loopExtents, which looks in m_boxes first,
 * and passes each to AppendLoop with its nesting type. The working plane has to be set before
 * validation, because the ends of open curves are compared in it. Loops carry bare curve pointers,
 * so m_engineCurves must outlive their use.
 */
#pragma once
// The application-side helper of the automation interface: the UCS
// history, shapes, layouts, save-as defaults, the colour picker, docks at
// start-up, paper-space picks, layout tabs, transforms, the help file, and
// hatches made from entities, from points inside closed areas and from
// boundaries made for them. One working set: creations never overlap.
#include "VQAPI_HatchCommandSettings.h"
#include "VQAPI_HatchLoop.h"
#include <CJxBoundaryData.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHatch.h>
#include <OdGeExtents3d.h>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

class CJxVQAPIHelperImpl : public CJxVQAPIHelper {
public:
  CJxVQAPIHelperImpl();
  ~CJxVQAPIHelperImpl() override;

  bool SaveCurrentUCS(OdSmartPtr<CJxDatabase> database) override;
  bool GetPreviousUCS(OdSmartPtr<CJxDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucs,
                      OdDb::OrthographicView& ortho) override;
  bool GetShapeDefinition(CJxString name, OdSmartPtr<CJxDatabase> database, OdDbObjectId* style,
                          unsigned short* shape) override;
  bool IsShapeFile(const CJxString& name) override;
  bool GetAvailableShapes(OdSmartPtr<CJxDatabase> database, QList<QString>* names) override;
  void GetLISPFuncName(CJxDocument* document, QString& name) override;
  void FixEmptyLayouts(OdArray<OdDbObjectId> layouts, CJxDatabase* database) override;
  void GetDefaultSaveAsData(CJxFileData::FileType& type, OdDb::DwgVersion& version) override;
  CJxDialog* CreateColorPicker(bool first, bool second) override;
  void getColorPickerColor(CJxDialog* dialog, OdCmColor& color) override;
  void setColorPickerColor(CJxDialog* dialog, OdCmColor color) override;
  void SetVisibleOnStartup(QWidget* widget) override;
  int DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt, const krt_resbufW* filter,
                            OdArray<OdGePoint3d>& points, std::vector<CJxTracker*>* trackers,
                            int removeFlags) override;
  void UpdateLayoutTabs(CJxDocument* document) override;
  void TransformSelectionSetObjectArray(CJxDatabase* database, const OdArray<OdDbObjectId>& ids,
                                        const OdGeMatrix3d& matrix) override;
  void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& ids) override;
  OdSmartPtr<OdDbHatch> CreateHatchByEntities(CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                                              OdArray<OdDbObjectId> ids, const bool& temporary, const QString& pattern,
                                              double angle, double scale, bool* success) override;
  OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                                                    const QList<OdGePoint3d>& points, const bool& temporary,
                                                    const QString& pattern, double angle, double scale,
                                                    bool* success) override;
  OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                                              OdArray<OdDbObjectId> ids, const bool& temporary, const QString& pattern,
                                              double angle, double scale, bool* success) override;
  bool isVQAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, unsigned int count,
                              const OdGeTol& tol) override;
  void ShowPremiumHelp(int topic) const override;

  // The help file ShowPremiumHelp looks for: the language's, else that of
  // language 2; empty when neither exists.
  QString PremiumHelpPath() const;

  // Loop validation and nesting (also for tests).
  std::vector<VQAPI_HatchLoop> createValidLoops(const std::vector<VQAPI_HatchLoop>& loops, bool solid);
  // Judges the curves alone and opens no entity. On false, createValidLoops drops the curves and
  // puts the loop's entities on the list to be chained instead.
  static bool validLoopOnItsOwn(const OdArray<OdGeCurve2d*>& curves);
  // Returns 5 for an empty list, after erasing a hatch that is already in a database, and
  // otherwise 0. Loops do not enter the hatch in list order: the external ones all go first, then
  // the ones inside them.
  int AppendLoops(OdDbBlockTableRecord* owner, CJxDocument* document, OdDbHatch* hatch,
                  const std::vector<VQAPI_HatchLoop>& loops);
  // The type holds the nesting flag and is joined with further flags inside. Returns 5 when an
  // OdError is thrown and 0 otherwise. It may erase the loop's first entity and turn off the
  // hatch's associativity, so neither can be taken as unchanged afterwards.
  int AppendLoop(OdDbBlockTableRecord* owner, CJxDocument* document, OdDbHatch* hatch, const VQAPI_HatchLoop& loop,
                 OdInt32 type);
  static OdGeExtents2d calculateExtents(const OdArray<OdGeCurve2d*>& curves);
  // The bulges may be empty, which makes every side straight; otherwise there must be one for each
  // point.
  static OdGeExtents2d calculateExtents(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges);
  static bool isSolidFill(int hatchObjectType, const CJxString& patternName);
  // A loop's box: its polyline's, its curves', else its first entity's.
  OdGeExtents3d loopExtents(const VQAPI_HatchLoop& loop) const;
  static bool boxContains(const OdGeExtents3d& outer, const OdGeExtents3d& inner);

  // The working state, for tests.
  const VQAPI_HatchCommandSettings& Settings() const { return m_settings; }
  // Shrinks while loops are appended, since AppendLoop takes out each boundary that it erases.
  const OdArray<OdDbObjectId>& BoundaryList() const { return m_boundaryList; }
  const std::map<int, CJxBoundaryData>& BoundaryMap() const { return m_boundaryMap; }
  // The matrix must lead from world to plane, not back: createValidLoops multiplies world points
  // by it and then drops z.
  void SetWorkingPlane(const OdGeMatrix3d& worldToPlane) { m_workingPlane = worldToPlane; }

private:
  enum Source { kEntities, kPoints, kBoundary };
  OdSmartPtr<OdDbHatch> Create(Source source, CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                               const OdArray<OdDbObjectId>& ids, const QList<OdGePoint3d>& points,
                               const bool& temporary, const QString& pattern, double angle, double scale,
                               bool* success);
  bool calculateBoundaries(CJxDocument* document, const OdGePoint3d& point, bool unused,
                           const OdArray<OdDbObjectId>& boundarySet, const OdGeMatrix3d& plane, bool detectIslands,
                           std::map<int, CJxBoundaryData>& map, std::vector<VQAPI_HatchLoop>& loops);
  void createPolylines(CJxDocument* document, const OdGePoint2d& seed, const CJxBoundaryData& data,
                       std::map<int, CJxBoundaryData>& map, std::vector<VQAPI_HatchLoop>& loops);
  bool setHatchPatternSettings(CJxDatabase* database, const QString& name, double angle, double scale);
  QStringList LoadCustomHatchPatterns(int measurement);
  bool createHatch(OdDbBlockTableRecord* owner, CJxDocument* document, const OdGeVector3d& normal, OdDbHatch* hatch);
  void ApplyHatchPattern(CJxDocument* document, OdDbHatch* hatch);
  void prepareHatch(CJxDocument* document, OdDbHatch* hatch, const OdGeVector3d& normal);
  void eraseAdded();

  std::vector<VQAPI_HatchLoop> m_loops;
  // Its m_keepBoundaryEntities decides whether AppendLoop leaves a listed boundary entity in the
  // drawing or erases it.
  VQAPI_HatchCommandSettings m_settings;
  OdGeMatrix3d m_workingPlane;
  std::map<int, CJxBoundaryData> m_boundaryMap;
  bool m_temporary = false;
  // Boundary entities that AppendLoop may erase once their loop is in the hatch; an entity not
  // listed here is never erased by it.
  OdArray<OdDbObjectId> m_boundaryList;
  // Of the creation in progress: the hatches it added, and the curves the
  // boundary engine made for it (freed at its end).
  OdArray<OdDbObjectId> m_added;
  // Held by pointer, so that growth of the vector leaves the curve addresses already copied into
  // loops unchanged.
  std::vector<std::unique_ptr<OdGeCurve2d>> m_engineCurves;
  // The boxes of the entities validation opened, by id: an open table.
  class IdBoxes {
  public:
    // Both go together: a count left above zero would make the next table larger than its contents
    // need.
    void clear() { m_slots.clear(); m_used = 0; }
    // Makes room for n entries on top of those already stored, not for n in total.
    void reserve(size_t n);
    void set(const OdDbObjectId& id, const OdGeExtents3d& box);
    // The pointer lasts only until the next set, reserve or clear, as these can replace or move
    // the slots.
    const OdGeExtents3d* find(const OdDbObjectId& id) const;

  private:
    // Either empty or a power of two of at least 16 slots, at most half of them filled. A null id
    // marks a free slot, and that is what ends a probe.
    std::vector<std::pair<OdDbObjectId, OdGeExtents3d>> m_slots;
    size_t m_used = 0;
  };
  // Lacks an entity whose extents could not be read or that was opened without storing its box;
  // loopExtents opens such an entity itself. Stored boxes are not read again, so they hold only
  // while the entities stay as they were.
  IdBoxes m_boxes;
  OdGeMatrix3d m_planeToWorld;
};
