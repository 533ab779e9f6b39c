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
    // The kit's own class test: cheaper than the language's cast across
    // libraries, for every entity of a selection.
    if (object->isKindOf(OdDbEntity::desc()))
      m_entity = static_cast<const OdDbEntity*>(object);
  }
  ~EntitySource() override { CJxAPIImpl::ReleaseChain(m_list); }

  // False when the full list was needed and could not be built; the
  // evaluation then fails.
  bool Good() const { return m_good; }

  void Values(short code, std::vector<CKRTFilter::Value>& out) override
  {
    // One value read into the storage of the last: its text's room is kept.
    auto one = [&out](const OdString& text) {
      out.resize(1);
      out[0].text.assign(text.str());
    };
    switch (code) {
    case 0:
      one(typeName());
      return;
    case 8:
      if (m_entity) {
        one(m_entity->layer());
        return;
      }
      break;
    case 6:
      if (m_entity) {
        // By layer is what a list without the group means.
        const OdString name = m_entity->linetype();
        if (!name.isEmpty() && name.iCompare(L"BYLAYER") != 0)
          one(name);
        else
          out.clear();
        return;
      }
      break;
    case 62:
      if (m_entity) {
        if (m_entity->colorIndex() != 256) {
          out.resize(1);
          out[0].integer = m_entity->colorIndex();
        } else {
          out.clear();
        }
        return;
      }
      break;
    }
    const krt_resbufW* list = fullList();
    if (list)
      CKRTFilter::ListSource(list).Values(code, out);
    else
      out.clear();
  }

  std::vector<std::wstring> Applications() override
  {
    const krt_resbufW* list = fullList();
    return list ? CKRTFilter::ListSource(list).Applications() : std::vector<std::wstring>();
  }

private:
  OdString typeName() const
  {
    // A revision cloud is a block reference that says so in its data.
    if (m_object->isKindOf(OdDbBlockReference::desc()) && !m_object->xData(OdString(L"PE_CLOUD")).isNull())
      return OdString(L"CLOUD");
    return m_object->dxfTypeName();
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
