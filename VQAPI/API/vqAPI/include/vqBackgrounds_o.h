#pragma once
// The backgrounds a named view shows: vqSolidBackground_o (type id 117),
// vqGradientBackground_o (118) and vqImageBackground_o (119), each over its
// kit background. A background of a drawing is held by its id; one the view
// manager makes belongs to no drawing and is held as the kit object until a
// view takes it. Every property is read and written on the kit object.
#include "vqDbObjectImpl.h"
#include <vqGradientBackground_d.h>
#include <vqImageBackground_d.h>
#include <vqSolidBackground_d.h>
#include <OdDbBackground.h>

class vqSolidBackground_o
  : public vqDbObjectImpl<vqSolidBackground, vqSolidBackground_d, OdDbSolidBackground>
{
public:
  vqSolidBackground_o(vqObject* parent, OdDbObjectId const& id);
  vqSolidBackground_o(vqObject* parent, OdDbSolidBackgroundPtr const& object);

  int get_Color(vqColor** color) override;
  int put_Color(vqColor* color) override;
};

class vqGradientBackground_o
  : public vqDbObjectImpl<vqGradientBackground, vqGradientBackground_d, OdDbGradientBackground>
{
public:
  vqGradientBackground_o(vqObject* parent, OdDbObjectId const& id);
  vqGradientBackground_o(vqObject* parent, OdDbGradientBackgroundPtr const& object);

  int get_TopColor(vqColor** color) override;
  int put_TopColor(vqColor* color) override;
  // In two-colour mode the middle colour reads as black.
  int get_MiddleColor(vqColor** color) override;
  int put_MiddleColor(vqColor* color) override;
  int get_BottomColor(vqColor** color) override;
  int put_BottomColor(vqColor* color) override;
  // Two colours: the middle colour's method is "none".
  int get_UseTwoColors(bool* two) override;
  // Leaving two-colour mode makes the middle colour the mean of the top and
  // bottom colours.
  int put_UseTwoColors(bool two) override;
  // Radians, unchanged.
  int get_Angle(double* angle) override;
  int put_Angle(double angle) override;
};

class vqImageBackground_o
  : public vqDbObjectImpl<vqImageBackground, vqImageBackground_d, OdDbImageBackground>
{
public:
  vqImageBackground_o(vqObject* parent, OdDbObjectId const& id);
  vqImageBackground_o(vqObject* parent, OdDbImageBackgroundPtr const& object);

  int get_FileName(QString* fileName) override;
  int put_FileName(QString const& fileName) override;
  // Tile when tiling is on, else Stretch when the picture fits the screen,
  // else Center.
  int get_Position(vqImageBackgroundPosition_e* position) override;
  // Center clears both flags; Stretch fits the screen and clears tiling;
  // Tile sets tiling; any other value changes nothing and answers 0.
  int put_Position(vqImageBackgroundPosition_e position) override;
  int get_OffsetX(double* offset) override;
  int put_OffsetX(double offset) override;
  int get_OffsetY(double* offset) override;
  int put_OffsetY(double offset) override;
  int get_ScaleX(double* scale) override;
  int put_ScaleX(double scale) override;
  int get_ScaleY(double* scale) override;
  int put_ScaleY(double scale) override;
};
