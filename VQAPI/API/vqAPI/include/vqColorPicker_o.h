#pragma once
// The colour selection dialog for add-ins (type id 115): the host's colour
// picker, made by the host's automation helper with the two flags (only
// colours by index, ByBlock and ByLayer offered), so that an add-in's user
// chooses a colour as everywhere else in the program. Without a display
// the dialog is not shown and answers Rejected.
#include <vqColorPicker_d.h>
#include <CJxDialog.h>
#include <QPointer>

class vqColorPicker_o : public vqColorPicker_d
{
public:
  vqColorPicker_o(vqObject* parent, bool onlyColorByIndex, bool enableByBlockAndLayer);
  ~vqColorPicker_o() override;

  bool is_same(CJxDialog* dialog) const { return m_dialog && m_dialog == dialog; }
  CJxDialog* GetDialog() const { return m_dialog.data(); }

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
  QPointer<CJxDialog> m_dialog;
};
