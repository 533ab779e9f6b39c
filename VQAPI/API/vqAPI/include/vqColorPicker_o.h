#pragma once
// The colour selection dialog for add-ins (type id 115): Qt's colour dialog
// over the application's main window. The picked colour reads back as an
// index colour when it equals one exactly, else as a true colour. Without a
// display the dialog is not shown and answers Rejected.
#include <vqColorPicker_d.h>
#include <OdCmColor.h>
#include <QPointer>

class QColorDialog;

class vqColorPicker_o : public vqColorPicker_d
{
public:
  vqColorPicker_o(vqObject* parent, bool onlyColorByIndex, bool enableByBlockAndLayer);
  ~vqColorPicker_o() override;

  bool is_same(QColorDialog* dialog) const { return m_dialog && m_dialog == dialog; }
  QColorDialog* GetDialog() const { return m_dialog.data(); }

  int IsSame(vqColorPicker* other) override;
  int SetColor(vqColor* color) override;
  int GetColor(vqColor** color) override;
  int Execute(vqExecuteDlgResult_e* result) override;
  int SetParent(long handle) override;
  int GetParent(long* handle) override;

  // Closes every colour dialog that waits in Execute as its Cancel would:
  // a cancel of the running command (Escape, a script's peer gone) ends
  // the dialog too, so that nothing waits for an answer nobody gives.
  static void RejectOpenDialogs();

private:
  bool m_onlyColorByIndex;
  bool m_enableByBlockAndLayer;
  QPointer<QColorDialog> m_dialog;
  OdCmColor m_color;
};
