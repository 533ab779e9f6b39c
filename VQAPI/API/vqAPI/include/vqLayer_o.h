#pragma once
// vqLayer_o: one layer of a document (type id 31), over a record of the
// drawing's layer table, which every operation opens anew by its id. Every
// change starts an undo record in the document first.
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

  // The record, opened for write or read; null when it does not open.
  OdDbLayerTableRecordPtr GetLayerTableRecord(bool forWrite);
  // Whether this is the drawing's current layer.
  bool GetIsActive();

private:
  // The record opened for write after the undo record is started.
  OdDbLayerTableRecordPtr recordForChange();
};
