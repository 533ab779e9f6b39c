#include "vqCommandArray.h"
#include "vqGroupsUpdater.h"
#include <NimbrelAssert.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbEntity.h>
#include <OdDbIdMapping.h>
#include <OdError.h>

namespace {

// Opens the database's transaction for the life of the array and closes
// it, or aborts it when the kit raised.
class ArrayTransaction
{
public:
  explicit ArrayTransaction(OdDbDatabase* db)
    : m_pDb(db)
  {
    if (m_pDb)
      m_pDb->startTransaction();
  }
  ArrayTransaction(ArrayTransaction const&) = delete;
  ArrayTransaction& operator=(ArrayTransaction const&) = delete;
  ~ArrayTransaction()
  {
    if (!m_pDb)
      return;
    if (m_done)
      m_pDb->endTransaction();
    else
      m_pDb->abortTransaction();
  }
  void done() { m_done = true; }

private:
  OdDbDatabase* m_pDb;
  bool m_done = false;
};

// Whether the drawing has a group at all: without one no copy needs the
// groups updater, which is most of a placement's cost besides the clone.
bool hasGroups(OdDbDatabase* db)
{
  OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(false).openObject().get());
  return !groups.isNull() && groups->numEntries() > 0;
}

} // namespace

void vqCommandArray::cloneObjects(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids,
                                  OdGeMatrix3d const& transform)
{
  if (record.isNull() || ids.empty())
    return;
  OdDbDatabase* db = record->database();
  if (!db)
    return;
  const bool grouped = hasGroups(db);
  vqGroupsUpdater groups;
  OdDbIdMapping mapping;
  db->deepCloneObjects(ids, record->objectId(), mapping, false);
  for (OdDbObjectId const& id : ids) {
    OdDbIdPair pair(id);
    if (!mapping.compute(pair)) {
      NimbrelAssertFuncW(L"0", L"vqSketchManager_o", __LINE__);
      continue;
    }
    if (!pair.isCloned())
      NimbrelAssertFuncW(L"idPair.isCloned()", L"vqSketchManager_o", __LINE__);
    OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite, false).get());
    if (copy.isNull())
      continue;
    copy->transformBy(transform);
    if (!grouped)
      continue;
    OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForRead, false).get());
    if (!source.isNull())
      groups.Add(source.get(), copy.get());
  }
  if (grouped)
    groups.Update();
}

void vqCommandArray::createRectangularArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, int rows,
                                            int columns, double rowSpacing, double columnSpacing,
                                            OdGeMatrix3d const& axes)
{
  createRectangular3DArray(record, ids, rows, columns, 1, rowSpacing, columnSpacing, 0.0, axes);
}

void vqCommandArray::createRectangular3DArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids, int rows,
                                              int columns, int levels, double rowSpacing, double columnSpacing,
                                              double levelSpacing, OdGeMatrix3d const& axes)
{
  if (record.isNull())
    return;
  const OdGeVector3d x = axes.getCsXAxis();
  const OdGeVector3d y = axes.getCsYAxis();
  const OdGeVector3d z = axes.getCsZAxis();
  ArrayTransaction transaction(record->database());
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      for (int k = 0; k < levels; ++k) {
        if (i == 0 && j == 0 && k == 0)
          continue;
        const OdGeVector3d offset = y * (i * rowSpacing) + x * (j * columnSpacing) + z * (k * levelSpacing);
        cloneObjects(record, ids, OdGeMatrix3d::translation(offset));
      }
  transaction.done();
}

void vqCommandArray::createPolarArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids,
                                      OdGePoint3d const& center, OdGePoint3d const& basePoint, int count,
                                      double step, bool rotate, OdGeMatrix3d const& axis)
{
  createPolar3DArray(record, ids, center, basePoint, count, step, rotate, axis.getCsZAxis());
}

void vqCommandArray::createPolar3DArray(OdSmartPtr<OdDbBlockTableRecord> record, Ids const& ids,
                                        OdGePoint3d const& center, OdGePoint3d const& basePoint, int count,
                                        double step, bool rotate, OdGeVector3d const& axis)
{
  if (record.isNull())
    return;
  ArrayTransaction transaction(record->database());
  for (int k = 1; k < count; ++k) {
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(k * step, axis, center);
    if (rotate) {
      cloneObjects(record, ids, turn);
    } else {
      OdGePoint3d moved = basePoint;
      moved.transformBy(turn);
      cloneObjects(record, ids, OdGeMatrix3d::translation(moved - basePoint));
    }
  }
  transaction.done();
}
