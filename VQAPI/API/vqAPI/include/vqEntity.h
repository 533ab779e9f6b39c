#pragma once
// vqEntity: what every API object over a drawing entity offers besides the
// drawing-object members: layer, line style, line weight, visibility,
// colour, transparency, print style, hyperlink, bounding box, selection.
#include "vqDbObject.h"
#include <vqEnums.h>

class vqColor;
class vqHyperLink;
class vqTransparency;

class vqEntity : public vqDbObject
{
public:
  virtual int GetHyperLink(vqHyperLink** link) = 0;
  virtual int SetHyperLink(vqHyperLink* link) = 0;
  virtual int DeleteHyperLink() = 0;
  virtual int Select(bool select, bool* selected) = 0;
  virtual int get_Color(vqColor** color) = 0;
  virtual int put_Color(vqColor* color) = 0;
  virtual int get_Layer(QString* layer) = 0;
  virtual int put_Layer(QString const& layer) = 0;
  virtual int get_LineStyle(QString* lineStyle) = 0;
  virtual int put_LineStyle(QString const& lineStyle) = 0;
  virtual int get_Visible(bool* visible) = 0;
  virtual int put_Visible(bool visible) = 0;
  virtual int get_LineWeight(vqLineWeight_e* weight) = 0;
  virtual int put_LineWeight(vqLineWeight_e weight) = 0;
  virtual int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) = 0;
  virtual int get_PrintStyle(QString* printStyle) = 0;
  virtual int put_PrintStyle(QString const& printStyle) = 0;
  virtual int get_Transparency(vqTransparency** transparency) = 0;
  virtual int put_Transparency(vqTransparency* transparency) = 0;
};
