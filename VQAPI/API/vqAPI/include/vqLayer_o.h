#pragma once
// vqLayer_o: one layer of a document (type id 31), over a record of the
// drawing's layer table, which every operation opens anew by its id. A change
// writes the record directly and opens no undo record of its own.
#include "vqDbObjectImpl.h"
#include <OdDbLayerTableRecord.h>
#include <vqLayer_d.h>

class vqLayer_o : public vqDbObjectImpl<vqLayer, vqLayer_d, OdDbLayerTableRecord>
{
public:
  vqLayer_o(vqObject* parent, OdDbObjectId const& id);

  int IsSame(vqLayer* other) override;
  int get_Name(QString* name) override;
  int get_Shown(bool* shown) override;
  int put_Shown(bool shown) override;
  int get_Frozen(bool* frozen) override;
  int put_Frozen(bool frozen) override;
  int get_Locked(bool* locked) override;
  int put_Locked(bool locked) override;
  int get_Printable(bool* printable) override;
  int put_Printable(bool printable) override;
  int get_LineStyle(QString* lineStyle) override;
  int put_LineStyle(QString const& lineStyle) override;
  int get_LineWeight(vqLineWeight_e* weight) override;
  int put_LineWeight(vqLineWeight_e weight) override;
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  int Activate(bool* activated) override;
  int get_Color(vqColor** color) override;
  int put_Color(vqColor* color) override;
  int get_PrintStyle(QString* style) override;
  int put_PrintStyle(QString const& style) override;
  int get_Description(QString* description) override;
  int put_Description(QString const& description) override;
  int get_Transparency(long* percent) override;
  int put_Transparency(long percent) override;
  int get_FrozenInNewViewport(bool* frozen) override;
  int put_FrozenInNewViewport(bool frozen) override;

  // The layer's look in one viewport of a sheet: frozen there, and its
  // colour, line style, line weight, transparency and print style
  // overridden there. A viewport in no drawing, or of another drawing, is
  // refused; the getters never write; a change opens no undo record.
  int GetFrozenInViewport(vqViewport* viewport, bool* frozen) override;
  int SetFrozenInViewport(bool frozen, vqViewport* viewport) override;
  int GetColorInViewport(vqViewport* viewport, bool* isOverride, vqColor** color) override;
  int SetColorInViewport(vqColor* color, vqViewport* viewport) override;
  int GetLineSyleInViewport(vqViewport* viewport, bool* isOverride, QString* lineStyle) override;
  int SetLineStyleInViewport(QString const& lineStyle, vqViewport* viewport) override;
  int GetLineWeightInViewport(vqViewport* viewport, bool* isOverride, vqLineWeight_e* weight) override;
  int SetLineWeightInViewport(vqLineWeight_e weight, vqViewport* viewport) override;
  int GetTranparencyInViewport(vqViewport* viewport, bool* isOverride, long* percent) override;
  int SetTranparencyInViewport(long percent, vqViewport* viewport) override;
  int GetPrintStyleInViewport(vqViewport* viewport, bool* isOverride, QString* style) override;
  int SetPrintStyleInViewport(QString const& style, vqViewport* viewport) override;
  // One property's overrides in every viewport of every sheet, or in one.
  int RemoveColorOverrides() override;
  int RemoveColorOverride(vqViewport* viewport) override;
  int RemoveLineStyleOverrides() override;
  int RemoveLineStyleOverride(vqViewport* viewport) override;
  int RemoveLineWeightOverrides() override;
  int RemoveLineWeightOverride(vqViewport* viewport) override;
  int RemoveTransparencyOverrides() override;
  int RemoveTransparencyOverride(vqViewport* viewport) override;
  int RemovePrintStyleOverrides() override;
  int RemovePrintStyleOverride(vqViewport* viewport) override;

  // The record, opened for write or read; null when it does not open.
  OdDbLayerTableRecordPtr GetLayerTableRecord(bool forWrite);
  // Whether this is the drawing's current layer.
  bool GetIsActive();

private:
  // The id of a viewport of this layer's drawing; null for a viewport in
  // no drawing or in another one.
  OdDbObjectId viewportIdOf(vqViewport* viewport);
  // Removes one property's override in the viewports listed.
  int removeOverrides(void (OdDbLayerTableRecord::*remove)(const OdDbObjectId&), QList<OdDbObjectId> const& ids);
  int removeOverride(void (OdDbLayerTableRecord::*remove)(const OdDbObjectId&), vqViewport* viewport);
  // Every viewport of every sheet, the sheets' own among them.
  QList<OdDbObjectId> sheetViewports();
  // The record opened for write; null when it does not open.
  OdDbLayerTableRecordPtr recordForChange();
};
