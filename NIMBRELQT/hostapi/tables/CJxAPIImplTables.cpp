// Symbol-table queries of the host interface: the records of a table one by
// one (tblnext), by name (tblsearch) and their entity names (tblobjname),
// each record handed out as its group-code list.
#include "CJxAPIImpl.h"
#include <JxResBufChain.h>
#include <CJxDatabase.h>
#include <OdCmColor.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbGroup.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbSymbolTableRecord.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbUCSTableRecord.h>
#include <OdDbViewTableRecord.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <cstring>

namespace {
// Appends items to a list made by the interface's builder.
class ListBuilder {
public:
  explicit ListBuilder(CJxAPIImpl* api) : m_api(api), m_list(api) {}
  // The new item, or a spare one when none could be made (the list then
  // fails).
  krt_resbufW* add(int code)
  {
    if (krt_resbufW* item = m_list.add(code))
      return item;
    m_failed = true;
    return &m_spare;
  }
  void text(int code, const OdString& s)
  {
    krt_resbufW* item = add(code);
    if (item != &m_spare && !(item->resval.rstring = m_api->string_duplicateW(s.c_str())))
      m_failed = true;
  }
  void integer(int code, int v) { add(code)->resval.rint = short(v); }
  void real(int code, double v) { add(code)->resval.rreal = v; }
  void point(int code, double x, double y, double z)
  {
    krt_resbufW* item = add(code);
    item->resval.rpoint[0] = x;
    item->resval.rpoint[1] = y;
    item->resval.rpoint[2] = z;
  }
  void point(int code, const OdGePoint3d& p) { point(code, p.x, p.y, p.z); }
  void point(int code, const OdGeVector3d& v) { point(code, v.x, v.y, v.z); }
  void point(int code, const OdGePoint2d& p) { point(code, p.x, p.y, 0); }
  void point(int code, const OdGeVector2d& v) { point(code, v.x, v.y, 0); }
  bool name(int code, const OdDbObjectId& id)
  {
    krt_name n = {0, 0};
    if (CJxAPI::GetADSName(id, n) != kRtNormal)
      return false;
    std::memcpy(add(code)->resval.rlname, n, sizeof(n));
    return true;
  }
  // The list, which the caller then owns; null when an item failed.
  krt_resbufW* take()
  {
    return m_failed ? nullptr : m_list.release();
  }

private:
  CJxAPIImpl* m_api;
  JxResBufChain<krt_resbufW> m_list;
  krt_resbufW m_spare{};
  bool m_failed = false;
};

OdString recordNameOf(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
  return r.isNull() ? OdString() : r->getName();
}

int dependentBits(const OdDbSymbolTableRecord* r) { return r->flags() & (16 | 32); }
} // namespace

krt_resbufW* CJxAPIImpl::ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return nullptr;
  OdDbObjectPtr object = record.openObject();
  if (object.isNull())
    return nullptr;
  ListBuilder b(this);
  OdDbSymbolTableRecord* rec = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  auto head = [&](const wchar_t* kind) {
    b.text(0, kind);
    b.text(2, rec->getName());
  };
  if (table == db->getBlockTableId()) {
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    if (!block || block->isLayout())
      return nullptr;
    head(L"BLOCK");
    b.integer(70, block->blockFlags() & 63);
    if (!block->comments().isEmpty())
      b.text(4, block->comments());
    b.point(10, block->origin());
    if (block->isFromExternalReference())
      b.text(1, block->pathName());
    OdDbObjectIteratorPtr it = block->newIterator(true, false);
    b.name(-2, it->done() ? block->blockEndId() : it->objectId());
  } else if (table == db->getLayerTableId()) {
    OdDbLayerTableRecord* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
    head(L"LAYER");
    b.integer(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0) | dependentBits(layer));
    const int colour = layer->colorIndex();
    b.integer(62, layer->isOff() ? -colour : colour);
    b.text(6, recordNameOf(layer->linetypeObjectId()));
  } else if (table == db->getLinetypeTableId()) {
    OdDbLinetypeTableRecord* ltype = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
    head(L"LTYPE");
    b.integer(70, dependentBits(ltype));
    b.text(3, ltype->comments());
    b.integer(72, 65);
    b.integer(73, ltype->numDashes());
    b.real(40, ltype->patternLength());
    for (int i = 0; i < ltype->numDashes(); ++i)
      b.real(49, ltype->dashLengthAt(i));
  } else if (table == db->getTextStyleTableId()) {
    OdDbTextStyleTableRecord* style = dynamic_cast<OdDbTextStyleTableRecord*>(object.get());
    head(L"STYLE");
    b.integer(70, (style->isShapeFile() ? 1 : 0) | (style->isVertical() ? 4 : 0) | dependentBits(style));
    b.real(40, style->textSize());
    b.real(41, style->xScale());
    b.real(50, style->obliquingAngle());
    b.integer(71, style->flagBits());
    b.real(42, style->priorSize());
    b.text(3, style->fileName());
    b.text(4, style->bigFontFileName());
  } else if (table == db->getUCSTableId()) {
    OdDbUCSTableRecord* ucs = dynamic_cast<OdDbUCSTableRecord*>(object.get());
    head(L"UCS");
    b.point(10, ucs->origin());
    b.point(11, ucs->xAxis());
    b.point(12, ucs->yAxis());
    b.integer(79, 0);
    b.real(146, 0.0);
  } else if (table == db->getViewTableId()) {
    OdDbViewTableRecord* view = dynamic_cast<OdDbViewTableRecord*>(object.get());
    head(L"VIEW");
    b.integer(70, (view->isPaperspaceView() ? 1 : 0) | dependentBits(view));
    b.real(40, view->height());
    b.point(10, view->centerPoint());
    b.real(41, view->width());
    b.point(11, view->viewDirection());
    b.point(12, view->target());
    b.real(42, view->lensLength());
    b.real(43, view->frontClipDistance());
    b.real(44, view->backClipDistance());
    b.real(50, view->viewTwist());
    b.integer(71, 0);
    const bool withUcs = view->isUcsAssociatedToView();
    b.integer(72, withUcs ? 1 : 0);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    view->getUcs(origin, x, y);
    b.point(110, origin);
    b.point(111, x);
    b.point(112, y);
    if (withUcs)
      b.name(340, view->ucsName());
    b.integer(79, 0);
    b.real(146, 0.0);
  } else if (table == db->getViewportTableId()) {
    OdDbViewportTableRecord* vport = dynamic_cast<OdDbViewportTableRecord*>(object.get());
    head(L"VPORT");
    b.integer(70, dependentBits(vport));
    b.point(10, vport->lowerLeftCorner());
    b.point(11, vport->upperRightCorner());
    b.point(12, vport->centerPoint());
    b.point(13, vport->snapBase());
    b.point(14, vport->snapIncrements());
    b.point(15, vport->gridIncrements());
    b.point(16, vport->viewDirection());
    b.point(17, vport->target());
    b.real(40, vport->height());
    b.real(41, vport->width());
    b.real(42, vport->lensLength());
    b.real(43, vport->frontClipDistance());
    b.real(44, vport->backClipDistance());
    b.real(50, vport->snapAngle());
    b.real(51, vport->viewTwist());
    b.integer(71, (vport->viewMode() & 8) ? 1 : 0);
    b.integer(72, vport->circleSides());
    b.integer(73, vport->fastZoomsEnabled() ? 1 : 0);
    b.integer(74, vport->iconEnabled() ? 1 : 0);
    b.integer(75, vport->isSnapEnabled() ? 1 : 0);
    b.integer(76, vport->isGridEnabled() ? 1 : 0);
    b.integer(77, vport->isIsometricSnapEnabled() ? 1 : 0);
    b.integer(78, vport->snapPair());
    b.integer(65, vport->isUcsSavedWithViewport() ? 1 : 0);
    OdGePoint3d origin;
    OdGeVector3d x(1, 0, 0), y(0, 1, 0);
    OdDbUCSTableRecordPtr named = OdDbUCSTableRecord::cast(vport->ucsName().openObject().get());
    if (!named.isNull()) {
      origin = named->origin();
      x = named->xAxis();
      y = named->yAxis();
    }
    b.point(110, origin);
    b.point(111, x);
    b.point(112, y);
    b.integer(79, vport->orthographicUcs() != 0 ? 1 : 0);
    b.real(146, vport->elevation());
  } else if (table == db->getRegAppTableId()) {
    head(L"APPID");
    b.integer(70, dependentBits(rec));
  } else if (table == db->getDimStyleTableId()) {
    OdDbDimStyleTableRecord* s = dynamic_cast<OdDbDimStyleTableRecord*>(object.get());
    head(L"DIMSTYLE");
    b.integer(70, dependentBits(s));
    b.text(3, s->dimpost());
    b.text(4, s->dimapost());
    b.text(5, recordNameOf(s->dimblk()));
    b.text(6, recordNameOf(s->dimblk1()));
    b.text(7, recordNameOf(s->dimblk2()));
    b.real(40, s->dimscale());
    b.real(41, s->dimasz());
    b.real(42, s->dimexo());
    b.real(43, s->dimdli());
    b.real(44, s->dimexe());
    b.real(45, s->dimrnd());
    b.real(46, s->dimdle());
    b.real(47, s->dimtp());
    b.real(48, s->dimtm());
    b.real(140, s->dimtxt());
    b.real(141, s->dimcen());
    b.real(142, s->dimtsz());
    b.real(143, s->dimaltf());
    b.real(144, s->dimlfac());
    b.real(145, s->dimtvp());
    b.real(146, s->dimtfac());
    b.real(147, s->dimgap());
    b.integer(71, s->dimtol());
    b.integer(72, s->dimlim());
    b.integer(73, s->dimtih());
    b.integer(74, s->dimtoh());
    b.integer(75, s->dimse1());
    b.integer(76, s->dimse2());
    b.integer(77, s->dimtad());
    b.integer(78, s->dimzin());
    b.integer(170, s->dimalt());
    b.integer(171, s->dimaltd());
    b.integer(172, s->dimtofl());
    b.integer(173, s->dimsah());
    b.integer(174, s->dimtix());
    b.integer(175, s->dimsoxd());
    b.integer(176, s->dimclrd().colorIndex());
    b.integer(177, s->dimclre().colorIndex());
    b.integer(178, s->dimclrt().colorIndex());
    b.integer(270, s->dimlunit());
    b.integer(271, s->dimdec());
    b.integer(272, s->dimtdec());
    b.integer(273, s->dimaltu());
    b.integer(274, s->dimalttd());
    if (!b.name(340, s->dimtxsty()))
      return nullptr;
    b.integer(275, s->dimaunit());
    b.integer(280, s->dimjust());
    b.integer(281, s->dimsd1());
    b.integer(282, s->dimsd2());
    b.integer(283, s->dimtolj());
    b.integer(284, s->dimtzin());
    b.integer(285, s->dimaltz());
    b.integer(286, s->dimalttz());
    b.integer(287, s->dimfit());
    b.integer(288, s->dimupt());
  } else if (table == db->getGroupDictionaryId(false)) {
    OdDbGroup* group = dynamic_cast<OdDbGroup*>(object.get());
    OdDbDictionaryPtr groups = OdDbDictionary::cast(table.openObject().get());
    if (!group || groups.isNull())
      return nullptr;
    b.text(0, L"GROUP");
    b.text(2, groups->nameAt(record));
    b.integer(70, group->isAnonymous() ? 1 : 0);
    b.text(3, group->description());
    b.integer(71, group->isSelectable() ? 1 : 0);
    b.text(300, group->description());
    OdDbObjectIdArray members;
    group->allEntityIds(members);
    for (const OdDbObjectId& m : members)
      if (!b.name(340, m))
        return nullptr;
  } else {
    // Other dictionaries' entries: their entity data.
    krt_name name = {0, 0};
    if (CJxAPI::GetADSName(record, name) != kRtNormal)
      return nullptr;
    object.release();
    return krt_entgetW(name, false);
  }
  return b.take();
}

krt_resbufW* CJxAPIImpl::krt_tblnextW(const wchar_t* table, int rewind)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !table)
    return nullptr;
  OdDbObjectId tableId;
  if (m_tableUtils.GetTableByName(CJxString(table), tableId) != kRtNormal)
    return nullptr;
  OdDbObjectPtr opened = tableId.openObject();
  if (opened.isNull())
    return nullptr;
  const bool dictionary = dynamic_cast<OdDbDictionary*>(opened.get()) != nullptr;
  opened.release();
  const OdDbObjectId record = dictionary ? m_tableUtils.FindNextDictionaryRecord(tableId, rewind)
                                         : m_tableUtils.FindNextSymbolRecord(tableId, rewind);
  return record.isNull() ? nullptr : ReturnTableMember(tableId, record);
}

krt_resbufA* CJxAPIImpl::krt_tblnextA(const char* table, int rewind)
{
  krt_resbufW* wide = krt_tblnextW(Conv(table).c_str(), rewind);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

krt_resbufW* CJxAPIImpl::krt_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !table || !name)
    return nullptr;
  krt_name found = {0, 0};
  if (krt_tblobjnameW(table, name, found) != kRtNormal)
    return nullptr;
  OdDbObjectId tableId, record;
  if (m_tableUtils.GetTableByName(CJxString(table), tableId) != kRtNormal ||
      m_tableUtils.FindRecord(tableId, CJxString(name), record, setnext != 0) != kRtNormal)
    return nullptr;
  return ReturnTableMember(tableId, record);
}

krt_resbufA* CJxAPIImpl::krt_tblsearchA(const char* table, const char* name, int setnext)
{
  krt_resbufW* wide = krt_tblsearchW(Conv(table).c_str(), Conv(name).c_str(), setnext);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

int CJxAPIImpl::krt_tblobjnameW(const wchar_t* table, const wchar_t* name, krt_name out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !table || !name)
    return kRtError;
  OdDbObjectId tableId, record;
  int rc = m_tableUtils.GetTableByName(CJxString(table), tableId);
  if (rc != kRtNormal)
    return rc;
  rc = m_tableUtils.FindRecord(tableId, CJxString(name), record, false);
  if (rc != kRtNormal)
    return rc;
  return CJxAPI::GetADSName(record, out);
}

int CJxAPIImpl::krt_tblobjnameA(const char* table, const char* name, krt_name out)
{
  return krt_tblobjnameW(Conv(table).c_str(), Conv(name).c_str(), out);
}
