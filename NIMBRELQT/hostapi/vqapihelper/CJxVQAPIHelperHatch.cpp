// Hatch creation of the automation helper: the three entry operations,
// loops around internal points, the pattern, and the assembly of one hatch
// or of one hatch per group of nested loops.
#include "CJxVQAPIHelperImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHatchEngine.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdDbHostAppServices.h>
#include <OdGeCurve2d.h>
#include <OdResBuf.h>
#include <QDir>
#include <cmath>

namespace {
// One full turn in radians; setHatchPatternSettings lifts negative angles by it and wraps HPANG
// with it.
const double kTwoPi = 6.28318530717958647692;

// Null stands for a missing database as well as for a name getSysVar rejects with an OdError, so
// callers test isNull instead of catching.
OdResBufPtr variable(const OdDbDatabase* db, const wchar_t* name)
{
  try {
    return db ? db->getSysVar(name) : OdResBufPtr();
  } catch (const OdError&) {
    return OdResBufPtr();
  }
}

// Takes a double as it is and converts a value of another kind from its integer form, so real and
// integer variables can share it. The fallback covers an unreadable variable, not a stored 0.
double number(const OdDbDatabase* db, const wchar_t* name, double fallback = 0)
{
  const OdResBufPtr rb = variable(db, name);
  if (rb.isNull())
    return fallback;
  return rb->kind() == OdResBuf::kDouble ? rb->getDouble() : double(rb->getInt64());
}

// A write that throws is dropped, so a rejected HPNAME or HPANG does not end the hatch creation.
void setVariable(OdDbDatabase* db, const wchar_t* name, const OdResBufPtr& value)
{
  try {
    db->setSysVar(name, value.get());
  } catch (const OdError&) {
  }
}

// Reads the variable first to learn its restype, which the new buffer must carry; a variable that
// cannot be read is left unwritten.
void setNumber(OdDbDatabase* db, const wchar_t* name, double value)
{
  const OdResBufPtr rb = variable(db, name);
  if (rb.isNull())
    return;
  OdResBufPtr copy = OdResBuf::newRb(rb->restype(), value);
  copy->setDouble(value);
  setVariable(db, name, copy);
}

int measurement(const OdDbDatabase* db) { return int(number(db, L"MEASUREMENT")); }

OdHatchPatternManager* patterns(const OdDbDatabase* db)
{
  OdDbHostAppServices* services = db ? db->appServices() : nullptr;
  return services ? services->patternManager() : nullptr;
}

// The working plane: the drawing's UCS (origin and axes) as plane to world.
OdGeMatrix3d workingPlane(const OdDbDatabase* db)
{
  const OdResBufPtr origin = variable(db, L"UCSORG");
  const OdResBufPtr x = variable(db, L"UCSXDIR");
  const OdResBufPtr y = variable(db, L"UCSYDIR");
  OdGeMatrix3d m;
  // Without the three variables the matrix stays the identity, so the world XY plane serves as the
  // working plane.
  if (origin.isNull() || x.isNull() || y.isNull())
    return m;
  const OdGeVector3d xa(x->getPoint3d().x, x->getPoint3d().y, x->getPoint3d().z);
  const OdGeVector3d ya(y->getPoint3d().x, y->getPoint3d().y, y->getPoint3d().z);
  // The negated comparison refuses a NaN length along with a zero one.
  if (!(xa.length() > 0) || !(ya.length() > 0))
    return m;
  // Z is the cross product of X and Y, which makes the system right-handed: (1,0,0) and (0,1,0)
  // give (0,0,1). Create hands this axis on as the hatch normal.
  const OdGeVector3d za(xa.y * ya.z - xa.z * ya.y, xa.z * ya.x - xa.x * ya.z, xa.x * ya.y - xa.y * ya.x);
  m.setCoordSystem(origin->getPoint3d(), xa, ya, za);
  return m;
}

bool startsWithNoCase(const QString& text, const QString& head) { return text.startsWith(head, Qt::CaseInsensitive); }
} // namespace

OdSmartPtr<OdDbHatch> CJxVQAPIHelperImpl::CreateHatchByEntities(CJxDocument* document,
                                                                OdSmartPtr<OdDbBlockTableRecord> owner,
                                                                OdArray<OdDbObjectId> ids, const bool& temporary,
                                                                const QString& pattern, double angle, double scale,
                                                                bool* success)
{
  return Create(kEntities, document, owner, ids, QList<OdGePoint3d>(), temporary, pattern, angle, scale, success);
}

OdSmartPtr<OdDbHatch> CJxVQAPIHelperImpl::CreateHatchByInternalPoints(CJxDocument* document,
                                                                      OdSmartPtr<OdDbBlockTableRecord> owner,
                                                                      const QList<OdGePoint3d>& points,
                                                                      const bool& temporary, const QString& pattern,
                                                                      double angle, double scale, bool* success)
{
  return Create(kPoints, document, owner, OdArray<OdDbObjectId>(), points, temporary, pattern, angle, scale, success);
}

// Differs from CreateHatchByEntities in the source kind alone: for kBoundary, Create clears
// m_keepBoundaryEntities and also records the ids in m_boundaryList.
OdSmartPtr<OdDbHatch> CJxVQAPIHelperImpl::CreateHatchByBoundary(CJxDocument* document,
                                                                OdSmartPtr<OdDbBlockTableRecord> owner,
                                                                OdArray<OdDbObjectId> ids, const bool& temporary,
                                                                const QString& pattern, double angle, double scale,
                                                                bool* success)
{
  return Create(kBoundary, document, owner, ids, QList<OdGePoint3d>(), temporary, pattern, angle, scale, success);
}

bool CJxVQAPIHelperImpl::isVQAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon,
                                                unsigned int count, const OdGeTol& tol)
{
  return OdGeClipUtils::isPointBelongPoly(point, polygon, count, tol);
}

// Rolls back what createHatch appended to the owner. The list is emptied afterwards, so the second
// call that Create makes after a failure in createHatch finds nothing to do.
void CJxVQAPIHelperImpl::eraseAdded()
{
  for (const OdDbObjectId& id : m_added) {
    OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
    if (!obj.isNull() && !obj->isErased())
      obj->erase();
  }
  m_added.clear();
}

// Gathers loops from ids or points, settles the pattern, builds the hatch and resets the working
// members. The steps pass their state through those members, so one helper can run a single
// creation at a time. A hatch object is returned on failure too; the outcome is in success.
OdSmartPtr<OdDbHatch> CJxVQAPIHelperImpl::Create(Source source, CJxDocument* document,
                                                 OdSmartPtr<OdDbBlockTableRecord> owner,
                                                 const OdArray<OdDbObjectId>& ids, const QList<OdGePoint3d>& points,
                                                 const bool& temporary, const QString& pattern, double angle,
                                                 double scale, bool* success)
{
  bool ok = false;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  // An id a failed creation left must never make a later one erase it.
  m_boundaryList.clear();
  m_added.clear();
  m_engineCurves.clear();
  m_boxes.clear();
  // An angle of minus infinity would keep the loop that lifts negative angles in
  // setHatchPatternSettings running forever. A NaN scale already fails the comparison with 0.
  if (db && !owner.isNull() && std::isfinite(angle) && scale > 0 && std::isfinite(scale)) {
    try {
      ok = true;
      m_temporary = temporary;
      m_loops.clear();
      m_boundaryMap.clear();
      m_settings.Fill(db);
      if (source == kBoundary)
        m_settings.m_keepBoundaryEntities = false;
      // The plane has to be set before boundaries are sought: calculateBoundaries receives it and
      // createPolylines reads the member.
      m_planeToWorld = workingPlane(db);
      m_workingPlane = m_planeToWorld.inverse();
      const OdGeVector3d z = m_planeToWorld.getCsZAxis();

      if (source == kPoints) {
        // The result is ignored on purpose of the flow: a point without a boundary, or inside one
        // already found, adds no loops. The creation fails later if createHatch is left with none.
        for (const OdGePoint3d& p : points)
          calculateBoundaries(document, p, false, m_settings.m_boundarySet, m_planeToWorld,
                              m_settings.m_detectIslands, m_boundaryMap, m_loops);
      } else {
        // Each id starts a loop of its own, so three ids give three loops for createHatch to pass
        // through createValidLoops.
        for (const OdDbObjectId& id : ids) {
          VQAPI_HatchLoop loop;
          loop.m_ids.append(id);
          m_loops.push_back(loop);
          if (source == kBoundary)
            m_boundaryList.append(id);
        }
      }
      // The pattern comes first because createHatch reads the name, type, angle and scale this
      // call stores in m_settings.
      if (!setHatchPatternSettings(db, pattern, angle, scale))
        ok = false;
      else if (!createHatch(owner.get(), document, z, hatch.get()))
        ok = false;
    } catch (const OdError&) {
      ok = false;
    }
  }
  // Whatever failed, this call leaves no hatch of its own behind.
  if (!ok)
    eraseAdded();
  // After a success, forgetting the ids is what lets the new hatches stay in the drawing.
  m_added.clear();
  m_loops.clear();
  m_boundaryList.clear();
  // The loops the hatch keeps are copies; the engine's curves go now.
  for (auto& entry : m_boundaryMap)
    for (auto& curves : entry.second.m_curves)
      curves.clear();
  m_engineCurves.clear();
  m_boxes.clear();
  if (success)
    *success = ok;
  return hatch;
}

bool CJxVQAPIHelperImpl::calculateBoundaries(CJxDocument* document, const OdGePoint3d& point, bool,
                                             const OdArray<OdDbObjectId>& boundarySet, const OdGeMatrix3d& plane,
                                             bool detectIslands, std::map<int, CJxBoundaryData>& map,
                                             std::vector<VQAPI_HatchLoop>& loops)
{
  CJxBoundaryData data;
  // HPGAPTOL is the largest gap the engine may bridge in a boundary; an unreadable variable counts
  // as 0.
  const double gap = number(document->GetJxDatabase(), L"HPGAPTOL");
  const bool found = CJxHatchEngine::CalculateBoundaryData(document, point, boundarySet, plane, detectIslands, gap, data);
  // The curves are this creation's, whatever becomes of the data.
  for (const auto& curves : data.m_curves)
    for (OdGeCurve2d* c : curves)
      m_engineCurves.emplace_back(c);
  if (!found)
    return false;
  // Two points inside the same area yield equal data. The second one stops here, so the area does
  // not get its loops twice.
  for (const auto& entry : map)
    if (entry.second == data)
      return false;
  // The seed is expressed in the plane coordinates that belong to the normal, not in the UCS, so
  // the UCS origin has no part in it. The height above the plane is dropped.
  const OdGePoint3d onPlane = OdGeMatrix3d::worldToPlane(plane.getCsZAxis()) * point;
  createPolylines(document, OdGePoint2d(onPlane.x, onPlane.y), data, map, loops);
  return true;
}

// Turns each boundary of the data into one loop with a closed polyline. The arrays in data run in
// parallel: index i picks the vertices, bulges, source ids, curves and flags of the same boundary.
void CJxVQAPIHelperImpl::createPolylines(CJxDocument* document, const OdGePoint2d& seed, const CJxBoundaryData& data,
                                         std::map<int, CJxBoundaryData>& map, std::vector<VQAPI_HatchLoop>& loops)
{
  CJxDatabase* db = document->GetJxDatabase();
  const OdGeMatrix3d toWorld = m_planeToWorld;
  int key = 0;
  for (size_t i = 0; i < data.m_vertices.size(); ++i) {
    VQAPI_HatchLoop loop;
    loop.m_kind = VQAPI_HatchLoop::kInternalPoint | (data.m_isTextBox[i] ? VQAPI_HatchLoop::kTextBox : 0);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // A boundary needs a source entity to take properties from and a bulge for each vertex. The
    // exception ends in Create, which reports failure.
    if (data.m_sourceIds[i].empty() || data.m_bulges[i].size() < data.m_vertices[i].size())
      throw OdError(eInvalidIndex);
    OdDbEntityPtr first = OdDbEntity::cast(data.m_sourceIds[i][0].openObject().get());
    if (!first.isNull())
      polyline->setPropertiesFrom(first.get(), true);
    // Has to follow setPropertiesFrom, which brings the source entity's layer along; the current
    // layer replaces it.
    const OdResBufPtr layer = variable(db, L"CLAYER");
    if (!layer.isNull() && !layer->getString().isEmpty())
      polyline->setLayer(layer->getString(), true);
    polyline->setClosed(true);
    for (unsigned k = 0; k < data.m_vertices[i].size(); ++k)
      polyline->addVertexAt(k, data.m_vertices[i][k], data.m_bulges[i][k], -1, -1);
    // The vertices were added in working plane coordinates, so the finished polyline is moved to
    // world space here.
    polyline->transformBy(toWorld);
    loop.m_polyline = polyline;
    // A boundary that is no plain polyline also carries the engine's curves. The loop just points
    // to them; m_engineCurves holds them until Create ends.
    if (data.m_isPolyline[i])
      loop.m_kind |= VQAPI_HatchLoop::kPolyline;
    else
      loop.m_curves = data.m_curves[i];
    loop.m_ids = data.m_sourceIds[i];
    loop.m_seed = seed;
    // Takes the lowest free key. If a first point gave two loops under 0 and 1, the two loops of a
    // second point step past those and get 2 and 3.
    while (map.count(key))
      ++key;
    map[key] = data;
    loop.m_boundaryKey = key;
    loops.push_back(loop);
  }
}

// Looks the name up among the predefined patterns, then among the custom ones, and fails when
// neither has it. On success m_settings and the drawing's HP variables hold the choice.
bool CJxVQAPIHelperImpl::setHatchPatternSettings(CJxDatabase* database, const QString& given, double angle,
                                                 double scale)
{
  QString name = given;
  // ISO patterns are listed with a prefix, so ISO02W100 is looked up as ACAD_ISO02W100.
  if (startsWithNoCase(name, QStringLiteral("ISO")))
    name.prepend(QStringLiteral("ACAD_"));
  OdHatchPatternManager* manager = patterns(database);
  if (!manager || name.isEmpty())
    return false;
  const int units = measurement(database);
  OdHatchPattern pattern;
  if (manager->retrievePattern(OdDbHatch::kPreDefined, CJxString(name), units, pattern) == eOk) {
    OdArray<OdString> names;
    manager->retrievePatternNames(OdDbHatch::kPreDefined, units, names);
    // Replaces the caller's spelling with the listed one, so ansi31 becomes ANSI31. The _eng and
    // _iso endings are cut off before comparing, as callers do not give them.
    for (const OdString& listed : names) {
      QString n = CJxString(listed).toQString();
      n.remove(QStringLiteral("_eng"));
      if (n.endsWith(QStringLiteral("_iso")))
        n.remove(QStringLiteral("_iso"));
      // Equal length plus containment amounts to equality without regard to case.
      if (n.size() == name.size() && n.contains(name, Qt::CaseInsensitive)) {
        name = n;
        break;
      }
    }
    m_settings.m_patternType = OdDbHatch::kPreDefined;
  } else {
    // Called for its effect on the pattern manager, which gets to look up the custom files before
    // the name is sought; the returned list is not needed.
    LoadCustomHatchPatterns(units);
    if (manager->retrievePattern(OdDbHatch::kCustomDefined, CJxString(name), units, pattern) != eOk)
      return false;
    m_settings.m_patternType = OdDbHatch::kCustomDefined;
  }
  m_settings.m_pattern = pattern;
  m_settings.m_patternName = CJxString(name);
  // Brings a negative angle to zero or above: -1.5708 becomes 4.7124.
  while (angle < 0)
    angle += kTwoPi;
  // Angles above one turn are kept as given here, while HPANG gets the remainder: 7.0 is stored as
  // 7.0 and written as about 0.717.
  m_settings.m_angle = angle;
  m_settings.m_scale = scale;
  setVariable(database, L"HPNAME", OdResBuf::newRb(5005, OdString(CJxString(name).c_str())));
  setNumber(database, L"HPSCALE", scale);
  // HPANG holds an angle of one turn at most: a larger one is the same
  // direction within the turn.
  setNumber(database, L"HPANG", std::fmod(angle, kTwoPi));
  return true;
}

// Asks the manager for each pattern file on the current profile's support path and returns the
// custom names it then lists. Without a profile or an active document the list is empty.
QStringList CJxVQAPIHelperImpl::LoadCustomHatchPatterns(int units)
{
  QStringList result;
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  OdHatchPatternManager* manager = nullptr;
  if (CJxDocument* document = ACTIVE_DOCUMENT())
    manager = patterns(document->GetJxDatabase());
  if (!files || !manager)
    return result;
  for (const CJxString& folder : files->GetSupportPath()) {
    // QDir takes an empty path for the current directory, which would bring in pattern files from
    // outside the support path.
    if (folder.empty())
      continue;
    const QFileInfoList entries = QDir(folder.toQString()).entryInfoList(QStringList{QStringLiteral("*.pat")});
    for (const QFileInfo& file : entries) {
      const QString base = file.completeBaseName();
      // These two files hold the standard patterns, which are looked up as predefined and not as
      // custom.
      if (!base.compare(QStringLiteral("acad"), Qt::CaseInsensitive) ||
          !base.compare(QStringLiteral("acadiso"), Qt::CaseInsensitive))
        continue;
      OdHatchPattern unused;
      // Whether this finds a pattern of the file's name does not matter; the names are read from
      // the manager right after.
      manager->retrievePattern(OdDbHatch::kCustomDefined, CJxString(base), units, unused);
      OdArray<OdString> names;
      manager->retrievePatternNames(OdDbHatch::kCustomDefined, units, names);
      for (const OdString& n : names)
        result << CJxString(n).toQString().remove(QStringLiteral("ACAD_"));
    }
  }
  // The manager's custom list is read again after each file, so names from earlier files can come
  // up repeatedly.
  result.removeDuplicates();
  return result;
}

void CJxVQAPIHelperImpl::ApplyHatchPattern(CJxDocument* document, OdDbHatch* hatch)
{
  CJxDatabase* db = document->GetJxDatabase();
  const OdGeVector3d x = m_planeToWorld.getCsXAxis();
  const OdResBufPtr originVar = variable(db, L"HPORIGIN");
  const OdGePoint2d origin = originVar.isNull() ? OdGePoint2d() : originVar->getPoint2d();
  OdHatchPatternManager* manager = patterns(db);
  if (manager)
    manager->retrievePattern(m_settings.m_patternType, CJxString(m_settings.m_patternName), measurement(db),
                             m_settings.m_pattern);
  // The angle from the world X axis to the plane's, about the world Z axis.
  const double rotation = std::atan2(x.y, x.x);
  // The plane's turn is added to the pattern angle: a UCS X axis of (0,1,0) gives a rotation of
  // 1.5708, and with an angle of 0.7854 the hatch gets 2.3562.
  hatch->setPattern(OdDbHatch::HatchPatternType(m_settings.m_patternType), OdString(m_settings.m_patternName.c_str()),
                    rotation + m_settings.m_angle, m_settings.m_scale, m_settings.m_pattern, origin);
  // The angle property goes back to the caller's value, without the plane's rotation. A solid fill
  // has no lines to turn.
  if (!hatch->isSolidFill())
    hatch->setPatternAngle(m_settings.m_angle);
}

void CJxVQAPIHelperImpl::prepareHatch(CJxDocument* document, OdDbHatch* hatch, const OdGeVector3d& normal)
{
  CJxDatabase* db = document->GetJxDatabase();
  // The defaults go first, since they would otherwise overwrite properties set below.
  hatch->setDatabaseDefaults(db);
  ApplyHatchPattern(document, hatch);
  hatch->setHatchStyle(OdDbHatch::HatchStyle(m_settings.m_hatchStyle));
  hatch->setAssociative(m_settings.m_associative != 0);
  const OdResBufPtr origin = variable(db, L"HPORIGIN");
  hatch->setOriginPoint(origin.isNull() ? OdGePoint2d() : origin->getPoint2d());
  hatch->setNormal(normal);
}

// Builds one hatch from all the loops, or one per group when m_separate is set. It uses up
// m_loops, and on failure it has erased whatever it added.
bool CJxVQAPIHelperImpl::createHatch(OdDbBlockTableRecord* owner, CJxDocument* document, const OdGeVector3d& normal,
                                     OdDbHatch* hatch)
{
  const bool solid = m_settings.m_patternName.toQString().compare(QStringLiteral("SOLID"), Qt::CaseInsensitive) == 0;
  m_loops = createValidLoops(m_loops, solid);
  if (m_loops.empty())
    return false;
  CJxDatabase* db = document->GetJxDatabase();
  const double density = number(db, L"MAXHATCHDENSITY", 1e7);
  bool result = true;
  if (m_settings.m_separate == 0) {
    prepareHatch(document, hatch, normal);
    // The hatch joins the owner before its loops are appended, so it already has an object id by
    // then. A temporary hatch is not added, and so has nothing to erase.
    if (!m_temporary)
      m_added.append(owner->appendOdDbEntity(hatch));
    AppendLoops(owner, document, hatch, m_loops);
    if (hatch->associative() && hatch->numSeedPoints() == 0)
      hatch->appendSeedPoint(OdGePoint2d(0, 0));
    const OdUInt64 lines = hatch->numHatchLines();
    // A pattern that yields no line, or more than MAXHATCHDENSITY, counts as failure. A solid fill
    // is exempt.
    if (!hatch->isSolidFill() && (lines == 0 || double(lines) > density)) {
      eraseAdded();
      result = false;
    }
  } else {
    // Lines are summed over the groups: with a limit of 10 million, hatches of 6 and 5 million
    // fail together, and the first is erased as well.
    double total = 0;
    while (!m_loops.empty() && result) {
      // Copied because the next line removes the element from the list.
      VQAPI_HatchLoop first = m_loops.front();
      m_loops.erase(m_loops.begin());
      const OdGeExtents3d box = loopExtents(first);
      std::vector<VQAPI_HatchLoop> group;
      for (auto it = m_loops.begin(); it != m_loops.end();) {
        const OdGeExtents3d other = loopExtents(*it);
        bool joins;
        // Loops found from points belong together when they came from the same point. Otherwise
        // one box must contain the other: a box from 2 to 4 joins one from 0 to 10, while one from
        // 20 to 30 waits for a later round.
        if ((first.m_kind & VQAPI_HatchLoop::kInternalPoint) && (it->m_kind & VQAPI_HatchLoop::kInternalPoint))
          joins = first.m_seed.isEqualTo(it->m_seed);
        else
          joins = boxContains(other, box) || boxContains(box, other);
        if (joins) {
          group.push_back(*it);
          it = m_loops.erase(it);
        } else {
          ++it;
        }
      }
      group.push_back(first);
      // The hatch passed in stays untouched in this branch, as each group gets an object of its
      // own.
      OdDbHatchPtr one = OdDbHatch::createObject();
      prepareHatch(document, one.get(), normal);
      if (!m_temporary)
        m_added.append(owner->appendOdDbEntity(one));
      AppendLoops(owner, document, one.get(), group);
      if (one->associative() && one->numSeedPoints() == 0)
        one->appendSeedPoint(OdGePoint2d(0, 0));
      if (!one->isSolidFill()) {
        const OdUInt64 lines = one->numHatchLines();
        total += double(lines);
        if (lines == 0 || total > density) {
          eraseAdded();
          result = false;
        }
      }
    }
  }
  m_loops.clear();
  return result;
}
