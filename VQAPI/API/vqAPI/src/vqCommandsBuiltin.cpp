#include "vqCommandsBuiltin.h"
#include "vqApplication_o.h"
#include "vqInspectorWidget.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <QCoreApplication>
#include <QTreeWidget>
#include <cstdio>

// ------------------------------------------------------------------ ADDINS

vqCommandAddinMgr::vqCommandAddinMgr()
{
  SetGlobalName(CJxString(L"_ADDINS"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandAddinMgr", "ADDINS")));
  AddFlags(0x1 | 0x1000000);
}

int vqCommandAddinMgr::Execute(CJxCommandContext*) { return vqApplication_o::callAddInsMenu() ? kNormal : kError; }

// --------------------------------------------------------------- DISABLEUI

vqCommandDisableUI::vqCommandDisableUI()
{
  SetGlobalName(CJxString(L"_DISABLEUI"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandDisableUI", "DISABLEUI")));
  SetFlags(1);
}

bool vqCommandDisableUI::answer(QString const& text, std::function<void(bool)> const& disableUI)
{
  if (text.isEmpty())
    return false;
  if (text == QLatin1String("0")) {
    ++m_disabled;
    disableUI(true);
    return true;
  }
  // The host counts nested disables: an enable without a disable of ours
  // would take its count below zero, and the next disable would do nothing.
  if (m_disabled == 0)
    return false;
  --m_disabled;
  disableUI(false);
  return true;
}

int vqCommandDisableUI::Execute(CJxCommandContext* context)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  CJxSystemServices* services = GetJxSystemServices();
  if (!io || !services)
    return kError;
  CJxString text;
  const int got = io->GetString(false, CJxString(L"Enable/Disable(0/1): "), CJxString(L"0"), &text, nullptr, nullptr);
  if (got == kRtCancel || got == kRtError)
    return got;
  answer(text.toQString(), [services](bool disable) { services->DisableUI(disable, true, true); });
  return kNormal;
}

// --------------------------------------------------------------- INSPECTOR

vqCommandInspectorWidget::vqCommandInspectorWidget()
{
  SetGlobalName(CJxString(L"_INSPECTOR"));
  SetLocalName(CJxString(L"INSPECTOR"));
  AddFlags(0x1000001);
}

vqCommandInspectorWidget::~vqCommandInspectorWidget()
{
  // A child of the main window goes with it; one without a parent goes here.
  if (m_widget && !m_widget->parent() && QCoreApplication::instance())
    delete m_widget.data();
}

int vqCommandInspectorWidget::Execute(CJxCommandContext*)
{
  vqApplication_o* application = vqApplication_o::GetVqApplication();
  if (!application)
    return kError;
  if (!m_widget) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    m_widget = new vqInspectorWidget(application, frame ? frame->GetQWidget() : nullptr);
  }
  m_widget->refresh(application);
  if (CJxMessageBox::isHeadless()) {
    std::fprintf(stderr, "%s: %d\n", m_widget->windowTitle().toLocal8Bit().constData(),
                 m_widget->tree()->topLevelItemCount());
    std::fflush(stderr);
  }
  m_widget->show();
  return kNormal;
}
