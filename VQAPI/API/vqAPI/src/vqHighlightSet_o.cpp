/*
 * Keeps a set of drawing entities that can be highlighted together. The constructor builds the
 * underlying selection set only when the parent is a document, and without that set the member and
 * highlight methods return 0. Adding and removing change the set first and then announce the
 * change once, only if membership changed while highlighting is on.
 */
#include "vqHighlightSet_o.h"
#include "vqEntity.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHighlightedSets.h>
#include <CJxSelectionSet.h>
#include <OdError.h>

namespace {

// The drawing object of an entity of the interface; null for any other
// object.
vqDbObject* entityOf(vqObject* object)
{
  // Both casts are needed: the first proves the object is an entity, the second reaches the
  // interface that gives its id and database. A null object gives null.
  return dynamic_cast<vqEntity*>(object) ? dynamic_cast<vqDbObject*>(object) : nullptr;
}

} // namespace

vqHighlightSet_o::vqHighlightSet_o(vqObject* parent, QList<vqObject*> const& entities)
{
  setVqType(vqHighlightSetType);
  if (parent)
    setVqParent(parent);
  vqDocument_o* doc = document();
  // Leaves m_pSet null, which the other methods test before using it.
  if (!doc)
    return;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(doc->GetJXDocument());
  // A document over a drawing alone keeps its members all the same.
  m_pSet.reset(context ? CreateSelectionSet(context) : new CJxSelectionSet());
  AddEntities(entities);
}

vqHighlightSet_o::~vqHighlightSet_o()
{
  // Highlighting is switched off while the set still exists, since the call needs its pointer.
  if (m_pSet)
    SetJxSetHighlightEnabled(m_pSet.get(), false);
}

vqDocument_o* vqHighlightSet_o::document()
{
  return dynamic_cast<vqDocument_o*>(getVqParent());
}

int vqHighlightSet_o::IsSame(vqHighlightSet* other)
{
  return other == this;
}

int vqHighlightSet_o::get_Highlight(bool* highlight)
{
  if (!highlight || !m_pSet)
    return 0;
  *highlight = IsJxSetHighlightEnabled(m_pSet.get());
  return 1;
}

int vqHighlightSet_o::put_Highlight(bool highlight)
{
  if (!m_pSet)
    return 0;
  SetJxSetHighlightEnabled(m_pSet.get(), highlight);
  return 1;
}

// Objects that are not entities, or belong to another database, are skipped without failing the
// call, so 1 does not mean that everything was added.
int vqHighlightSet_o::AddEntities(QList<vqObject*> entities)
{
  vqDocument_o* doc = document();
  if (!m_pSet || !doc)
    return 0;
  bool changed = false;
  try {
    for (vqObject* object : entities) {
      vqDbObject* entity = entityOf(object);
      // Only entities of this document's drawing.
      if (!entity || entity->GetJxDatabase() != doc->GetJxDatabase())
        continue;
      // Add stands left of the || so that it runs for each entity; the other way round, the first
      // success would short-circuit the rest.
      changed = m_pSet->Add(entity->GetObjectId()) || changed;
    }
  } catch (const OdError&) {
    // Entities added before the exception stay in the set, so a highlighted set must still be
    // announced although the call returns 0.
    if (changed && IsJxSetHighlightEnabled(m_pSet.get()))
      NotifyJxHighlightChanged();
    return 0;
  }
  if (changed && IsJxSetHighlightEnabled(m_pSet.get()))
    NotifyJxHighlightChanged();
  return 1;
}

// Unlike adding, this needs no document: an entity that is not a member is simply passed over.
int vqHighlightSet_o::RemoveEntities(QList<vqObject*> entities)
{
  if (!m_pSet)
    return 0;
  bool changed = false;
  try {
    for (vqObject* object : entities)
      if (vqDbObject* entity = entityOf(object))
        if (m_pSet->IsMember(entity->GetObjectId()))
          changed = m_pSet->Remove(entity->GetObjectId()) || changed;
  } catch (const OdError&) {
    if (changed && IsJxSetHighlightEnabled(m_pSet.get()))
      NotifyJxHighlightChanged();
    return 0;
  }
  if (changed && IsJxSetHighlightEnabled(m_pSet.get()))
    NotifyJxHighlightChanged();
  return 1;
}

int vqHighlightSet_o::HasEntity(vqObject* entity, bool* has)
{
  if (!has || !m_pSet)
    return 0;
  *has = false;
  vqDbObject* db = entityOf(entity);
  // An object that is not an entity returns 0 with *has false; an entity outside the set returns 1
  // with *has false.
  if (!db)
    return 0;
  *has = m_pSet->IsMember(db->GetObjectId());
  return 1;
}

int vqHighlightSet_o::GetEntities(QList<long>* types, QList<vqObject*>* entities)
{
  if (!types || !entities || !m_pSet)
    return 0;
  types->clear();
  entities->clear();
  vqDocument_o* doc = document();
  for (int i = 0; i < m_pSet->GetLength(); ++i) {
    vqObjectType_e type = vqObjectType_e(0);
    vqObject* entity = vqDocument_o::getVqObjectById(m_pSet->GetId(i), doc, type);
    // The two lists stay parallel: an id that yields no object still takes a place in both, as
    // type 0 and a null pointer.
    types->append(entity ? long(type) : 0L);
    entities->append(entity);
  }
  return 1;
}
