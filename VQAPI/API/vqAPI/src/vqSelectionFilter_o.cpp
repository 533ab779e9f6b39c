#include "vqSelectionFilter_o.h"
#include "vqUtility.h"
#include <JxResBufChain.h>
#include <OdRxClass.h>
#include <algorithm>

vqSelectionFilter_o::vqSelectionFilter_o(vqObject* parent)
{
  setVqType(vqSelectionFilterType);
  if (parent)
    setVqParent(parent);
}

int vqSelectionFilter_o::IsSame(vqSelectionFilter* other) { return other == this; }

int vqSelectionFilter_o::get_Active(bool* active)
{
  if (!active)
    return 0;
  *active = m_bActive;
  return 1;
}

int vqSelectionFilter_o::put_Active(bool active)
{
  m_bActive = active;
  return 1;
}

int vqSelectionFilter_o::AddEntityType(vqObjectType_e type)
{
  if (!m_types.contains(type)) {
    m_types.append(type);
    m_classes.clear();
  }
  return 1;
}

int vqSelectionFilter_o::Clear()
{
  m_types.clear();
  m_bActive = false;
  m_classes.clear();
  return 1;
}

std::vector<OdRxClass*> const& vqSelectionFilter_o::getObjectFilter()
{
  if (!m_classes.empty())
    return m_classes;
  for (vqObjectType_e type : m_types) {
    const std::vector<OdRxClass*> classes = vqUtility::vqObjectTypeToOdRxClass(type);
    m_classes.insert(m_classes.end(), classes.begin(), classes.end());
  }
  return m_classes;
}

OdResBufPtr vqSelectionFilter_o::GetResbuf()
{
  if (!m_bActive)
    return OdResBufPtr();
  std::vector<OdRxClass*> const& classes = getObjectFilter();
  if (classes.empty())
    return OdResBufPtr();
  JxResBufChain<OdResBuf> filter;
  filter.append(OdResBuf::newRb(-4, OdString(L"<OR")));
  for (OdRxClass* cls : classes)
    filter.append(OdResBuf::newRb(0, cls->dxfName()));
  filter.append(OdResBuf::newRb(-4, OdString(L"OR>")));
  return filter.release();
}

bool vqSelectionFilter_o::IsContains(OdRxClass const* cls, std::vector<OdRxClass*> const& classes,
                                     vqObjectType_e* type) const
{
  if (!cls || std::find(classes.begin(), classes.end(), cls) == classes.end())
    return false;
  if (type) {
    for (vqObjectType_e listed : m_types) {
      const std::vector<OdRxClass*> of = vqUtility::vqObjectTypeToOdRxClass(listed);
      if (std::find(of.begin(), of.end(), cls) != of.end()) {
        *type = listed;
        break;
      }
    }
  }
  return true;
}

bool vqSelectionFilter_o::ContainsObjType(OdRxClass const* cls) { return IsContains(cls, getObjectFilter()); }

bool vqSelectionFilter_o::Passes(OdRxClass const* cls)
{
  if (!m_bActive || getObjectFilter().empty())
    return true;
  return ContainsObjType(cls);
}
