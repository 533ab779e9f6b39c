#pragma once
// vqHighlightSet_o: entities of one document that an add-in highlights
// together (type id 113), apart from the user's selection. Its members are
// a selection set of the document's own; while its highlighting is
// enabled the views draw them highlighted. Membership is looked up by id.
#include <vqHighlightSet_d.h>
#include <QList>
#include <memory>

class CJxSelectionSet;
class vqDocument_o;

class vqHighlightSet_o : public vqHighlightSet_d
{
public:
  vqHighlightSet_o(vqObject* parent, QList<vqObject*> const& entities);
  ~vqHighlightSet_o() override;

  int IsSame(vqHighlightSet* other) override;
  int get_Highlight(bool* highlight) override;
  int put_Highlight(bool highlight) override;
  int AddEntities(QList<vqObject*> entities) override;
  int RemoveEntities(QList<vqObject*> entities) override;
  int HasEntity(vqObject* entity, bool* has) override;
  int GetEntities(QList<long>* types, QList<vqObject*>* entities) override;

private:
  vqDocument_o* document();
  std::unique_ptr<CJxSelectionSet> m_pSet;
};
