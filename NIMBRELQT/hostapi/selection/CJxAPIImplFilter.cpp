// Whether an entity passes a selection filter. The type, layer, linetype
// and colour are read from the entity itself; the full data list (with the
// extended data of every application) is built only when the filter asks
// for another group.
#include "CJxAPIImpl.h"
#include "CKRTFilter.h"
#include <OdDbBlockReference.h>
#include <OdDbEntity.h>
#include <OdDbObjectId.h>
#include <memory>

namespace {

class EntitySource : public CKRTFilter::Source {
public:
  EntitySource(CJxAPIImpl& api, const OdDbObject* object) : m_api(api), m_object(object)
  {
    m_entity = dynamic_cast<const OdDbEntity*>(object);
  }
  ~EntitySource() override { CJxAPIImpl::ReleaseChain(m_list); }

  // False when the full list was needed and could not be built; the
  // evaluation then fails.
  bool Good() const { return m_good; }

  std::vector<CKRTFilter::Value> Values(short code) override
  {
    std::vector<CKRTFilter::Value> values;
    CKRTFilter::Value v;
    switch (code) {
    case 0:
      v.text = typeName();
      values.push_back(v);
      return values;
    case 8:
      if (m_entity) {
        v.text = m_entity->layer().c_str();
        values.push_back(v);
        return values;
      }
      break;
    case 6:
      if (m_entity) {
        // By layer is what a list without the group means.
        const OdString name = m_entity->linetype();
        if (!name.isEmpty() && name.iCompare(L"BYLAYER") != 0) {
          v.text = name.c_str();
          values.push_back(v);
        }
        return values;
      }
      break;
    case 62:
      if (m_entity) {
        if (m_entity->colorIndex() != 256) {
          v.integer = m_entity->colorIndex();
          values.push_back(v);
        }
        return values;
      }
      break;
    }
    const krt_resbufW* list = fullList();
    return list ? CKRTFilter::ListSource(list).Values(code) : values;
  }

  std::vector<std::wstring> Applications() override
  {
    const krt_resbufW* list = fullList();
    return list ? CKRTFilter::ListSource(list).Applications() : std::vector<std::wstring>();
  }

private:
  std::wstring typeName() const
  {
    // A revision cloud is a block reference that says so in its data.
    if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(m_object))
      if (!reference->xData(OdString(L"PE_CLOUD")).isNull())
        return L"CLOUD";
    return m_object->dxfTypeName().c_str();
  }

  const krt_resbufW* fullList()
  {
    if (!m_listRead) {
      m_listRead = true;
      krt_resbufW all;
      all.rbnext = nullptr;
      all.restype = 5005;
      wchar_t star[] = L"*";
      all.resval.rstring = star;
      if (m_api.GetEntityW(m_object, &all, false, &m_list) != 5100 || !m_list)
        m_good = false;
    }
    return m_list;
  }

  CJxAPIImpl& m_api;
  const OdDbObject* m_object;
  const OdDbEntity* m_entity = nullptr;
  krt_resbufW* m_list = nullptr;
  bool m_listRead = false;
  bool m_good = true;
};

} // namespace

bool CJxAPIImpl::CheckFilter(const krt_name entity, const krt_resbufW* filter)
{
  if (!filter)
    return true;
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(entity, id) != kRtNormal || id.isNull()) {
    SetERRNO(2);
    return false;
  }
  OdDbObjectPtr object = id.openObject();
  if (object.isNull())
    return false;
  EntitySource source(*this, object.get());
  int error = 0;
  const bool pass = CKRTFilter::Evaluate(filter, source, error);
  if (error)
    SetERRNO(error);
  return pass && source.Good();
}
