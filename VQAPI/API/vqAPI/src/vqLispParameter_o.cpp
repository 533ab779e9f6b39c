#include "vqLispParameter_o.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqLispFunction_o.h"
#include "vqMathPoint_o.h"
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <JxResBufCodes.h>
#include <OdDbDatabase.h>
#include <OdDbHandle.h>
#include <CJxAPI.h>
#include <NimbrelAssert.h>
#include <QString>
#include <cstring>

vqLispParameter_o::vqLispParameter_o(vqObject* parent, CJxAPI* api, krt_resbufW* value)
  : m_pAPI(api)
  , m_pValue(value)
{
  setVqType(vqLispParameterType);
  if (parent)
    setVqParent(parent);
}

vqLispParameter_o::~vqLispParameter_o()
{
  if (m_pValue && m_pAPI)
    m_pAPI->krt_relrbW(m_pValue);
}

int vqLispParameter_o::IsSame(vqLispParameter* other)
{
  return other && other == this;
}

int vqLispParameter_o::get_Type(vqLispParameterType_e* type)
{
  if (!type)
    return 0;
  if (!m_pValue) {
    *type = vqLispParameterType_None;
    return 1;
  }
  switch (m_pValue->restype) {
  case 5001:
  case 5004:
  case 5008: *type = vqLispParameterType_Double; break;
  case 5002:
  case 5009: *type = vqLispParameterType_Point; break;
  case 5003:
  case 5010: *type = vqLispParameterType_Integer; break;
  case 5005: *type = vqLispParameterType_String; break;
  case 5006: *type = vqLispParameterType_Handle; break;
  case 5014: *type = vqLispParameterType_Void; break;
  case 5016: *type = vqLispParameterType_List; break;
  case 5019: *type = vqLispParameterType_Nil; break;
  case 5021: *type = vqLispParameterType_True; break;
  default: {
    *type = vqLispParameterType_None;
    static bool reported = false;
    if (!reported) {
      reported = true;
      NimbrelAssertFuncW(L"0", L"" __FILE__, __LINE__);
    }
  }
  }
  return 1;
}

int vqLispParameter_o::GetInteger(long* value)
{
  if (!value || !m_pValue)
    return 0;
  if (m_pValue->restype == 5003) {
    *value = long(m_pValue->resval.rint);
    return 1;
  }
  if (m_pValue->restype == 5010) {
    *value = long(m_pValue->resval.rlong);
    return 1;
  }
  return 0;
}

int vqLispParameter_o::GetDouble(double* value)
{
  if (!value || !m_pValue || m_pValue->restype != 5001)
    return 0;
  *value = m_pValue->resval.rreal;
  return 1;
}

int vqLispParameter_o::GetString(QString* value)
{
  if (!value || !m_pValue || m_pValue->restype != 5005 || !m_pValue->resval.rstring)
    return 0;
  *value = QString::fromWCharArray(m_pValue->resval.rstring);
  return 1;
}

krt_resbufW* vqLispParameter_o::newItem(int type)
{
  return m_pAPI ? m_pAPI->krt_newrbW(type) : nullptr;
}

void vqLispParameter_o::takeValue(krt_resbufW* item)
{
  if (m_pValue && m_pAPI)
    m_pAPI->krt_relrbW(m_pValue);
  m_pValue = item;
}

int vqLispParameter_o::SetToInteger(long value)
{
  krt_resbufW* item = newItem(5010);
  if (!item)
    return 0;
  item->resval.rlong = std::int32_t(value);
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToDouble(double value)
{
  krt_resbufW* item = newItem(5001);
  if (!item)
    return 0;
  item->resval.rreal = value;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToNil()
{
  krt_resbufW* item = newItem(5019);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToVoid()
{
  krt_resbufW* item = newItem(5014);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToTrue()
{
  krt_resbufW* item = newItem(5021);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToString(QString const& value)
{
  krt_resbufW* item = newItem(5005);
  if (!item)
    return 0;
  const std::wstring text = value.toStdWString();
  wchar_t* copy = m_pAPI->krt_strmallocW(int(text.size()));
  if (!copy) {
    m_pAPI->krt_relrbW(item);
    return 0;
  }
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  item->resval.rstring = copy;
  takeValue(item);
  return 1;
}

// --- points, handles and lists

namespace {

// The drawing whose handles the parameter's entity names stand for: that
// of the document its function belongs to, else the active document's.
OdDbDatabase* parameterDatabase(vqObject* parameter)
{
  for (vqObject* o = parameter ? parameter->getVqParent() : nullptr; o; o = o->getVqParent())
    if (auto* document = dynamic_cast<vqDocument_o*>(o))
      return document->GetJxDatabase();
  CJxDocument* active = ACTIVE_DOCUMENT();
  return active ? active->GetJxDatabase() : nullptr;
}

} // namespace

krt_resbufW* vqLispParameter_o::ListEnd(krt_resbufW* begin)
{
  int depth = 0;
  for (krt_resbufW* p = begin; p; p = p->rbnext) {
    if (p->restype == kRtListBegin)
      ++depth;
    else if (p->restype == kRtListEnd || p->restype == kRtDotEnd) {
      if (--depth == 0)
        return p;
    }
  }
  return nullptr;
}

krt_resbufW* vqLispParameter_o::GetCARCopy(CJxAPI* api, krt_resbufW* item)
{
  if (!api || !item)
    return nullptr;
  krt_resbufW* last = item->restype == kRtListBegin ? ListEnd(item) : item;
  if (!last)
    return nullptr;
  // The chain is cut after the item's last one for the copy, then joined
  // again.
  krt_resbufW* rest = last->rbnext;
  last->rbnext = nullptr;
  krt_resbufW* copy = nullptr;
  const int rc = api->krt_copyresbufW(item, &copy);
  last->rbnext = rest;
  if (rc != kRtNormal) {
    if (copy)
      api->krt_relrbW(copy);
    return nullptr;
  }
  return copy;
}

int vqLispParameter_o::GetPoint(vqMathPoint** point)
{
  if (!point || !m_pValue || (m_pValue->restype != kRtPoint2d && m_pValue->restype != kRtPoint3d))
    return 0;
  const double* xyz = m_pValue->resval.rpoint;
  const double z = m_pValue->restype == kRtPoint3d ? xyz[2] : 0.0;
  *point = vqMathResult(new vqMathPoint_o(vqApplication_o::GetVqApplication(), xyz[0], xyz[1], z));
  return 1;
}

int vqLispParameter_o::GetHandle(QString* handle)
{
  if (!handle || !m_pValue || m_pValue->restype != kRtEntName)
    return 0;
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(m_pValue->resval.rlname, id) != kRtNormal || id.isNull())
    return 0;
  *handle = QString::fromStdWString(std::wstring(id.getHandle().ascii().c_str()));
  return 1;
}

int vqLispParameter_o::GetList(QList<vqLispParameter*>* items)
{
  if (!items || !m_pValue || m_pValue->restype != kRtListBegin)
    return 0;
  auto* function = dynamic_cast<vqLispFunction_o*>(getVqParent());
  krt_resbufW* p = m_pValue->rbnext;
  while (p) {
    if (p->restype == kRtListEnd || p->restype == kRtDotEnd) {
      if (p->rbnext)
        NimbrelAssertFuncW(L"!pRb->rbnext", L"" __FILE__, __LINE__);
      break;
    }
    krt_resbufW* copy = GetCARCopy(m_pAPI, p);
    krt_resbufW* last = p->restype == kRtListBegin ? ListEnd(p) : p;
    if (copy)
      items->append(function ? function->CreateParameter(copy)
                             : new vqLispParameter_o(this, m_pAPI, copy));
    if (!last) {
      // A nested list without its end: what there is has been given.
      NimbrelAssertFuncW(L"0", L"" __FILE__, __LINE__);
      break;
    }
    if (!last->rbnext) {
      // The chain ends without closing the list.
      NimbrelAssertFuncW(L"0", L"" __FILE__, __LINE__);
      break;
    }
    p = last->rbnext;
  }
  return 1;
}

int vqLispParameter_o::SetToPoint(vqMathPoint* point)
{
  if (!point)
    return 0;
  double x = 0, y = 0, z = 0;
  if (!point->GetPosition(&x, &y, &z))
    return 0;
  krt_resbufW* item = newItem(kRtPoint3d);
  if (!item)
    return 0;
  item->resval.rpoint[0] = x;
  item->resval.rpoint[1] = y;
  item->resval.rpoint[2] = z;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToHandle(QString const& handle)
{
  krt_resbufW* item = newItem(kRtEntName);
  if (!item)
    return 0;
  OdDbObjectId id;
  const QByteArray text = handle.trimmed().toLatin1();
  OdUInt64 value = 0;
  OdDbDatabase* db = parameterDatabase(this);
  if (db && OdDbHandle::parse(text.constData(), size_t(text.size()), value) && value != 0)
    id = db->getOdDbObjectId(OdDbHandle(value), false);
  CJxAPI::GetADSName(id, item->resval.rlname);
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToList(QList<vqObject*> const& elements)
{
  if (!m_pAPI)
    return 0;
  krt_resbufW* head = newItem(kRtListBegin);
  if (!head)
    return 0;
  krt_resbufW* tail = head;
  for (vqObject* element : elements) {
    auto* parameter = dynamic_cast<vqLispParameter_o*>(element);
    krt_resbufW* value = parameter ? parameter->GetResbuf() : nullptr;
    // An element without a value (or of another class) has nothing to give.
    krt_resbufW* copy = value ? GetCARCopy(m_pAPI, value) : nullptr;
    if (!copy) {
      m_pAPI->krt_relrbW(head);
      return 0;
    }
    tail->rbnext = copy;
    while (tail->rbnext)
      tail = tail->rbnext;
  }
  krt_resbufW* end = newItem(kRtListEnd);
  if (!end) {
    m_pAPI->krt_relrbW(head);
    return 0;
  }
  tail->rbnext = end;
  takeValue(head);
  return 1;
}
