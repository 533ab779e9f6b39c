#include "OdResBuf.h"
#include "OdDbObjectId.h"

KIT_RX_DEFINE(OdResBuf, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdResBuf>))

OdResBuf::OdResBuf() = default;

OdResBuf::~OdResBuf()
{
  // Unlink long chains iteratively so that releasing one cannot overflow the stack.
  OdResBufPtr next = m_next;
  m_next.release();
  while (!next.isNull() && next->numRefs() == 1) {
    OdResBufPtr after = next->m_next;
    next->m_next.release();
    next = after;
  }
}

OdResBufPtr OdResBuf::newRb(int restype)
{
  OdResBufPtr rb(new OdRxObjectImpl<OdResBuf>, kOdRxObjAttach);
  rb->m_type = restype;
  return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdString& s) { OdResBufPtr rb = newRb(restype); rb->setString(s); return rb; }
OdResBufPtr OdResBuf::newRb(int restype, int v) { OdResBufPtr rb = newRb(restype); rb->setInt32(v); return rb; }
OdResBufPtr OdResBuf::newRb(int restype, double v) { OdResBufPtr rb = newRb(restype); rb->setDouble(v); return rb; }
OdResBufPtr OdResBuf::newRb(int restype, const OdGePoint3d& p) { OdResBufPtr rb = newRb(restype); rb->setPoint3d(p); return rb; }

OdResBuf* OdResBuf::last()
{
  OdResBuf* p = this;
  while (!p->m_next.isNull())
    p = p->m_next.get();
  return p;
}

bool OdResBuf::operator==(const OdResBuf& o) const
{
  if (m_type != o.m_type || m_kind != o.m_kind)
    return false;
  switch (m_kind) {
  case kNone: return true;
  case kString: return m_string == o.m_string;
  case kDouble: return m_double == o.m_double;
  case kPoint: return m_point == o.m_point;
  case kBinary: return m_binary == o.m_binary;
  case kObject: return m_object.get() == o.m_object.get();
  case kObjectId: return m_stub == o.m_stub;
  case kColor: return m_color == o.m_color;
  default: return m_int == o.m_int;
  }
}

void OdResBuf::copyFrom(const OdRxObject* src)
{
  const OdResBuf* o = dynamic_cast<const OdResBuf*>(src);
  if (!o)
    return;
  m_type = o->m_type; m_kind = o->m_kind; m_string = o->m_string; m_int = o->m_int;
  m_double = o->m_double; m_point = o->m_point; m_binary = o->m_binary; m_object = o->m_object;
  m_stub = o->m_stub; m_color = o->m_color;
}

OdDbObjectId OdResBuf::getObjectId() const { return OdDbObjectId(m_kind == kObjectId ? m_stub : nullptr); }

void OdResBuf::setObjectId(const OdDbObjectId& id)
{
  m_kind = kObjectId;
  m_stub = id;
}
