#pragma once
// vqDimensionStyle_o: a dimension style of a document (type id 36), over a
// record of the drawing's dimension style table: its name, renaming,
// activation, and the nine option groups over the record's variables, made
// on first request and kept as its children.
#include "vqDbObjectImpl.h"
#include <OdDbDimStyleTableRecord.h>
#include <vqDimensionStyle_d.h>

class vqDimensionStyle_o : public vqDbObjectImpl<vqDimensionStyle, vqDimensionStyle_d, OdDbDimStyleTableRecord>
{
public:
  vqDimensionStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  // AlreadyExists for a name the drawing has (its own included); Error
  // when the record does not open or the kit refuses the name.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  // Makes the style the drawing's DIMSTYLE.
  int Activate() override;
  int GetDimensionStyleAngularDimensionOptions(vqDimensionStyleAngularDimensionOptions** group) override;
  int GetDimensionStyleArrowsOptions(vqDimensionStyleArrowsOptions** group) override;
  int GetDimensionStyleDualDimensionOptions(vqDimensionStyleDualDimensionOptions** group) override;
  int GetDimensionStyleLinearDimensionOptions(vqDimensionStyleLinearDimensionOptions** group) override;
  int GetDimensionStyleRadialDiameterDimensionOptions(vqDimensionStyleRadialDiameterDimensionOptions** group) override;
  int GetDimensionStyleFitOptions(vqDimensionStyleFitOptions** group) override;
  int GetDimensionStyleLineOptions(vqDimensionStyleLineOptions** group) override;
  int GetDimensionStyleTextOptions(vqDimensionStyleTextOptions** group) override;
  int GetDimensionStyleToleranceOptions(vqDimensionStyleToleranceOptions** group) override;

  // The record open for read or write (erased ones not), null when it
  // does not open.
  OdDbDimStyleTableRecordPtr GetDimStyleTableRecord(bool forWrite);

private:
  vqObject* m_groups[9] = {};
};
