#include "vqColorPicker_o.h"
#include "vqApplicationOptions_o.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <OdCmEntityColor.h>
#include <QColorDialog>
#include <QGuiApplication>

namespace {

QWidget* mainWidget()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// The dialogs waiting in Execute, the innermost last.
QList<QPointer<QColorDialog>>& openDialogs()
{
  static QList<QPointer<QColorDialog>> open;
  return open;
}

bool headless()
{
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QColor toQColor(OdCmColor const& color)
{
  if (color.isByACI()) {
    const OdUInt32 packed = OdCmEntityColor::lookUpRGB(OdUInt8(color.colorIndex()));
    return QColor(int(packed & 0xff), int((packed >> 8) & 0xff), int((packed >> 16) & 0xff));
  }
  return QColor(color.red(), color.green(), color.blue());
}

} // namespace

vqColorPicker_o::vqColorPicker_o(vqObject* parent, bool onlyColorByIndex, bool enableByBlockAndLayer)
  : m_onlyColorByIndex(onlyColorByIndex)
  , m_enableByBlockAndLayer(enableByBlockAndLayer)
  , m_dialog(new QColorDialog(mainWidget()))
{
  setVqType(vqColorPickerType);
  if (parent)
    setVqParent(parent);
  m_color.setColorIndex(7);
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
  if (!c || !m_dialog)
    return 0;
  m_color = c->GetOdColor();
  m_dialog->setCurrentColor(toQColor(m_color));
  return 1;
}

int vqColorPicker_o::GetColor(vqColor** color)
{
  if (!color)
    return 0;
  vqColor_o* made = new vqColor_o(vqApplication_o::GetVqApplication());
  made->SetOdColor(m_color);
  *color = made;
  return 1;
}

int vqColorPicker_o::Execute(vqExecuteDlgResult_e* result)
{
  if (!result || !m_dialog)
    return 0;
  // No display: nobody could answer the dialog.
  if (headless()) {
    *result = vqExecuteDlgResult_Rejected;
    return 1;
  }
  QPointer<QColorDialog> dialog = m_dialog;
  openDialogs().append(dialog);
  const int answer = dialog->exec();
  openDialogs().removeAll(dialog);
  if (answer != QDialog::Accepted && answer != QDialog::Rejected)
    return 0;
  if (answer == QDialog::Accepted && m_dialog) {
    const QColor picked = m_dialog->selectedColor();
    const unsigned int packed = unsigned(picked.red()) | unsigned(picked.green()) << 8 | unsigned(picked.blue()) << 16;
    OdCmColor chosen = vqApplicationOptions_o::UnpackColor(packed);
    if (m_onlyColorByIndex && !chosen.isByACI())
      chosen.setColorIndex(OdCmEntityColor::lookUpACI(OdUInt8(picked.red()), OdUInt8(picked.green()),
                                                      OdUInt8(picked.blue())));
    m_color = chosen;
  }
  *result = answer == QDialog::Accepted ? vqExecuteDlgResult_Accepted : vqExecuteDlgResult_Rejected;
  return 1;
}

void vqColorPicker_o::RejectOpenDialogs()
{
  const QList<QPointer<QColorDialog>> open = openDialogs();
  for (QPointer<QColorDialog> const& dialog : open)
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
  if (!handle)
    return 0;
  *handle = 0;
  return 1;
}

int vqApplication_o::CreateColorPicker(bool onlyColorByIndex, bool enableByBlockAndLayer, vqColorPicker** picker)
{
  if (!picker)
    return 0;
  *picker = new vqColorPicker_o(this, onlyColorByIndex, enableByBlockAndLayer);
  return 1;
}
