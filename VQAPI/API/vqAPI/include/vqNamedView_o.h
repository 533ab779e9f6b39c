#pragma once
// The named views of a document: records of the drawing's view table, shown
// as the general named view (type id 83: name, renaming, window) and as a
// view of model space (84) or of a sheet (85), each of which hands out the
// one general object of its record.
#include "vqDbObjectImpl.h"
#include <OdDbViewTableRecord.h>
#include <vqModelNamedView_d.h>
#include <vqNamedView_d.h>
#include <vqSheetNamedView_d.h>

class vqNamedView_o : public vqDbObjectImpl<vqNamedView, vqNamedView_d, OdDbViewTableRecord>
{
public:
  vqNamedView_o(vqObject* parent, OdDbObjectId const& id);

  int GetName(QString* name) override;
  // Refused (AlreadyExists) when a view of the drawing has the name, its own
  // included; one undo record.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  // The corners of the view's field around its target, as new points.
  int GetWindow(vqMathPoint** lowerLeft, vqMathPoint** upperRight) override;
  // The view of the active viewport, fitted to the window of the two
  // corners.
  int SetWindow(vqMathPoint* first, vqMathPoint* second) override;
  // The view's category.
  int get_Class(QString* name) override;
  int put_Class(QString const& name) override;
  // The view's own coordinate system: a named record of the drawing, one
  // of the orthographic systems, or origin and axes of its own. Setting one
  // of another drawing, or one without usable axes, is refused; each change
  // is one undo record.
  int RemoveCustomCoordinateSystem() override;
  int GetCustomCoordinateSystem(vqCustomCoordinateSystem** out) override;
  int SetCustomCoordinateSystem(vqCustomCoordinateSystem* ucs) override;
};

class vqModelNamedView_o : public vqDbObjectImpl<vqModelNamedView, vqModelNamedView_d, OdDbViewTableRecord>
{
public:
  vqModelNamedView_o(vqObject* parent, OdDbObjectId const& id);
  int GetNamedView(vqNamedView** view) override;
  // The background the view shows: a background of no drawing yet is
  // entered in the drawing's background dictionary first (never left
  // without an owner); a sheet's view takes none.
  int GetBackgroundType(vqViewBackgroundType_e* type) override;
  int GetSolidBackground(vqSolidBackground** background) override;
  int SetSolidBackground(vqSolidBackground* background) override;
  int GetGradientBackground(vqGradientBackground** background) override;
  int SetGradientBackground(vqGradientBackground* background) override;
  int GetImageBackground(vqImageBackground** background) override;
  int SetImageBackground(vqImageBackground* background) override;
  int RemoveBackground() override;

private:
  template <class O, class K, class I>
  int getBackground(I** out);
  template <class K>
  int setBackground(vqObject* background);
};

class vqSheetNamedView_o : public vqDbObjectImpl<vqSheetNamedView, vqSheetNamedView_d, OdDbViewTableRecord>
{
public:
  vqSheetNamedView_o(vqObject* parent, OdDbObjectId const& id);
  int GetNamedView(vqNamedView** view) override;
  // The sheet of the layout the view was made on; none for a view that
  // names no layout, or one whose layout is gone.
  int GetSheet(vqSheet** sheet) override;
};
