#pragma once
// vqLineStyle_o: a line style of a document (type id 101), over a record of
// the drawing's line type table: its name, description, activation and
// renaming.
#include "vqDbObjectImpl.h"
#include <OdDbLinetypeTableRecord.h>
#include <vqLineStyle_d.h>

class vqLineStyle_o : public vqDbObjectImpl<vqLineStyle, vqLineStyle_d, OdDbLinetypeTableRecord>
{
public:
  vqLineStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  int get_Description(QString* description) override;
  int put_Description(QString const& description) override;
  // Makes the style the drawing's current one (CELTYPE).
  int Activate() override;
  // Refused with AlreadyExists for a name the drawing has, with Error for
  // an empty name and for the built-in Continuous, ByLayer and ByBlock.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
};
