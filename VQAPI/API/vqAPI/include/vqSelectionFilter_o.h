#pragma once
// vqSelectionFilter_o: the entity types a selection of the automation
// interface may pick (type id 38), owned by its selection manager. While
// active and naming types with kit classes it gives the host's selection a
// filter chain of their DXF names, and tells whether a selected object's
// own class is one of them (types sharing a DXF name, such as 2D and 3D
// polylines or the dimension kinds, are told apart that way).
#include <vqSelectionFilter_d.h>
#include <OdResBuf.h>
#include <QList>
#include <vector>

class OdRxClass;

class vqSelectionFilter_o : public vqSelectionFilter_d
{
public:
  explicit vqSelectionFilter_o(vqObject* parent);

  int IsSame(vqSelectionFilter* other) override;
  int get_Active(bool* active) override;
  int put_Active(bool active) override;
  int AddEntityType(vqObjectType_e type) override;
  int Clear() override;

  bool IsActive() const { return m_bActive; }
  // The kit classes of the listed types, in the order of the types.
  std::vector<OdRxClass*> const& getObjectFilter();
  // (-4 "<OR"), (0 DXF name) per class, (-4 "OR>"); null while inactive or
  // without classes.
  OdResBufPtr GetResbuf();
  // Whether cls is in classes; type, when given and found, receives the
  // listed type the class came from.
  bool IsContains(OdRxClass const* cls, std::vector<OdRxClass*> const& classes, vqObjectType_e* type = nullptr) const;
  bool ContainsObjType(OdRxClass const* cls);
  // Whether an object of that class passes: always while the filter gives
  // no chain, else only when its class is one of the filter's.
  bool Passes(OdRxClass const* cls);

private:
  bool m_bActive = false;
  QList<vqObjectType_e> m_types;
  std::vector<OdRxClass*> m_classes;
};
