#pragma once
// vqLayerManager_o: the layers of one document (type id 33), a child of the
// document object, made once per document. The layers it hands out are the
// document's API layers, one per layer record.
#include <vqLayerManager_d.h>

class vqDocument_o;
class CJxDatabase;

class vqLayerManager_o : public vqLayerManager_d
{
public:
  explicit vqLayerManager_o(vqDocument_o* document);

  int IsSame(vqLayerManager* other) override;
  int CreateLayer(QString const& name, vqLayer** layer, vqCreateObjectResult_e* result) override;
  int GetLayer(QString const& name, vqLayer** layer) override;
  int GetActiveLayer(vqLayer** layer) override;
  int GetLayers(QList<vqLayer*>* layers) override;
  // Erases the layer when the drawing no longer needs it: layer "0", the
  // current layer, a layer in use and one of an external reference stay.
  int RemoveLayer(QString const& name, bool* removed) override;

private:
  vqDocument_o* document() const;
  CJxDatabase* database() const;
};
