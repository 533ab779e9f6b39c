#pragma once
// vqSheet_o: a sheet of a document (type id 4), over the block record of a
// paper layout (or of the model, which it then knows: such a sheet is never
// renamed and has no viewports). Renaming and viewport insertion run the
// application's own commands in the host document, one undo record each.
#include "vqDbObjectImpl.h"
#include <CJxString.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdResBuf.h>
#include <vqSheet_d.h>

class vqSketchManager_o;
class vqDocument_o;

class vqSheet_o : public vqDbObjectImpl<vqSheet, vqSheet_d, OdDbBlockTableRecord>
{
public:
  vqSheet_o(vqObject* parent, OdDbObjectId const& id);

  // The sheet object of a layout, found or made under the document; null
  // when the layout cannot be opened.
  static vqSheet_o* ofLayout(OdDbObjectId const& layoutId, vqDocument_o* document);
  // The sheet's layout, open for read; null when it cannot be reached.
  OdDbLayoutPtr get_layout();
  OdDbObjectId get_layout_id();
  // Makes the layout of the block record current in the sheet's drawing.
  bool activate(OdDbObjectId const& blockId);
  // The id of the drawing's newest entity; null without one.
  OdDbObjectId get_last_entity();
  // Whether after was made later than before (by handle).
  static bool is_new_entity(OdDbObjectId const& before, OdDbObjectId const& after);
  void StartUndoRecord(CJxString const& label);
  // Whether a layout may bear the name: not empty, at most 255 characters,
  // none of <>/\":;?*|,= and no control character.
  static bool IsSheetNameAllowed(QString const& name);
  bool IsModelType() const { return m_bModelType; }

  int IsSame(vqSheet* other) override;
  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  int IsActive(bool* active) override;
  int Activate() override;
  int GetSketchManager(vqSketchManager** manager) override;
  int GetViewports(QList<vqViewport*>* viewports) override;
  int GetActiveViewport(vqViewport** viewport) override;
  // Viewports made by the viewport command on this sheet (made current for
  // it, the earlier layout current again after a success); a mode outside
  // the ten arrangements is refused before anything changes.
  int InsertRectangularViewport(vqStandardViewports_e mode, bool fit, vqMathPoint* start, vqMathPoint* opposite,
                                vqViewport** viewport) override;
  int InsertPolygonalViewport(QList<double> const& coordinates, vqViewport** viewport) override;
  int InsertViewportByEntity(vqObject* entity, vqViewport** viewport) override;
  // The layout's style sheet (only while the sheet is current; "." switches
  // plotting with print styles off) and the drawing's style for new objects.
  int get_PrintStyleTable(QString* name) override;
  int put_PrintStyleTable(QString const& name) override;
  int get_PrintStyle(QString* name) override;
  int put_PrintStyle(QString const& name) override;

  // One row of the standard arrangements: the viewport command's count and
  // arrangement tokens (empty where the command takes none).
  struct ViewPort {
    const char* count;
    const char* arrangement;
  };
  static const ViewPort s_standardViewports[10];

private:
  OdDbLayoutPtr open_layout_for_write();
  // Runs the chain in the host document inside an undo record of the label;
  // true only when the command ended normally.
  bool runSheetCommand(CJxString const& label, OdResBufPtr const& chain);

  // This sheet made current, the chain run, the new viewport recognised
  // as the sheet's newest entity, the earlier layout current again.
  int insertViewport(CJxString const& label, OdResBufPtr const& chain, vqViewport** viewport);

  vqSketchManager_o* m_pSketchManager = nullptr;
  bool m_bModelType = false;
};
