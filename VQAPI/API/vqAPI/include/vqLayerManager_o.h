#pragma once
// vqLayerManager_o: the layers of one document (type id 33), a child of the
// document object, made once per document. The layers it hands out are the
// document's API layers, one per layer record.
#include <OdDbObjectId.h>
#include <vqLayerManager_d.h>

class vqDocument_o;
class CJxDatabase;
class OdDbLayerTableRecord;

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

  // Overrides that layers carry for viewports of sheets. Each takes the
  // layers to work on, in order, and stops with false at the first item that
  // is no layer (the layers before it keep their change). A one-viewport
  // removal refuses a viewport that is in no drawing rather than adding it.
  int RemoveAllOverrides(QList<vqObject*> const& layers) override;
  int RemoveViewportOverrides(QList<vqObject*> const& layers, vqViewport* viewport) override;
  int RemoveColorOverrides(QList<vqObject*> const& layers) override;
  int RemoveColorOverride(QList<vqObject*> const& layers, vqViewport* viewport) override;
  int RemoveLineStyleOverrides(QList<vqObject*> const& layers) override;
  int RemoveLineStyleOverride(QList<vqObject*> const& layers, vqViewport* viewport) override;
  int RemoveLineWeightOverrides(QList<vqObject*> const& layers) override;
  int RemoveLineWeightOverride(QList<vqObject*> const& layers, vqViewport* viewport) override;
  int RemoveTransparencyOverrides(QList<vqObject*> const& layers) override;
  int RemoveTransparencyOverride(QList<vqObject*> const& layers, vqViewport* viewport) override;
  int RemovePrintStyleOverrides(QList<vqObject*> const& layers) override;
  int RemovePrintStyleOverride(QList<vqObject*> const& layers, vqViewport* viewport) override;

private:
  using Removal = void (OdDbLayerTableRecord::*)(OdDbObjectId const&);

  // The removal for the one viewport, on every listed layer.
  static int removeIn(QList<vqObject*> const& layers, vqViewport* viewport, Removal removal);
  // The removal for every viewport of every sheet, on every listed layer.
  int removeInSheets(QList<vqObject*> const& layers, Removal removal);
  // The ids of the viewports of every sheet, sheet after sheet in the
  // layout dictionary's order; false without a drawing.
  bool sheetViewports(OdDbObjectIdArray& ids);

  vqDocument_o* document() const;
  CJxDatabase* database() const;
};
