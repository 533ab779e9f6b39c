#include "vqColorPicker_o.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include <CJxDialog.h>
#include <CJxVQAPIManager.h>
#include <OdCmColor.h>

namespace {

// The dialogs waiting in Execute, the innermost last.
QList<QPointer<CJxDialog>>& openDialogs()
{
  static QList<QPointer<CJxDialog>> open;
  return open;
}

} // namespace

vqColorPicker_o::vqColorPicker_o(vqObject* parent, bool onlyColorByIndex, bool enableByBlockAndLayer)
  : m_onlyColorByIndex(onlyColorByIndex)
  , m_enableByBlockAndLayer(enableByBlockAndLayer)
{
  setVqType(vqColorPickerType);
  if (parent)
    setVqParent(parent);
  if (CJxVQAPIHelper* helper = GetVQAPIHelper())
    m_dialog = helper->CreateColorPicker(onlyColorByIndex, enableByBlockAndLayer);
}

vqColorPicker_o::~vqColorPicker_o()
{
  delete m_dialog.data();
}

int vqColorPicker_o::IsSame(vqColorPicker* other)
{
  vqColorPicker_o* o = dynamic_cast<vqColorPicker_o*>(other);
  return o && m_dialog && o->m_dialog == m_dialog;
}

int vqColorPicker_o::SetColor(vqColor* color)
{
  vqColor_o* c = dynamic_cast<vqColor_o*>(color);
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!c || !m_dialog || !helper)
    return 0;
  helper->setColorPickerColor(m_dialog, c->GetOdColor());
  return 1;
}

int vqColorPicker_o::GetColor(vqColor** color)
{
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!color || !m_dialog || !helper)
    return 0;
  OdCmColor chosen;
  helper->getColorPickerColor(m_dialog, chosen);
  // The caller's value: it goes with its last wrapper.
  *color = vqColor_o::MakeValue(chosen, vqApplication_o::GetVqApplication());
  return 1;
}

int vqColorPicker_o::Execute(vqExecuteDlgResult_e* result)
{
  if (!result || !m_dialog)
    return 0;
  // The host's dialog answers Rejected at once without a display.
  QPointer<CJxDialog> dialog = m_dialog;
  openDialogs().append(dialog);
  const int answer = dialog->exec();
  openDialogs().removeAll(dialog);
  if (answer != QDialog::Accepted && answer != QDialog::Rejected)
    return 0;
  *result = answer == QDialog::Accepted ? vqExecuteDlgResult_Accepted : vqExecuteDlgResult_Rejected;
  return 1;
}

void vqColorPicker_o::RejectOpenDialogs()
{
  const QList<QPointer<CJxDialog>> open = openDialogs();
  for (QPointer<CJxDialog> const& dialog : open)
    if (dialog)
      dialog->reject();
}

int vqColorPicker_o::SetParent(long handle)
{
  // The handle is a window id of this process; a number that names no
  // widget is refused, never taken as an address.
  QWidget* parent = handle ? QWidget::find(WId(handle)) : nullptr;
  if (!parent || !m_dialog)
    return 0;
  m_dialog->setParent(parent, m_dialog->windowFlags());
  return 1;
}

int vqColorPicker_o::GetParent(long* handle)
{
  // The dialog reports no parent: the caller's value is left as it was.
  return handle ? 1 : 0;
}

int vqApplication_o::CreateColorPicker(bool onlyColorByIndex, bool enableByBlockAndLayer, vqColorPicker** picker)
{
  if (!picker)
    return 0;
  *picker = new vqColorPicker_o(this, onlyColorByIndex, enableByBlockAndLayer);
  return 1;
}
