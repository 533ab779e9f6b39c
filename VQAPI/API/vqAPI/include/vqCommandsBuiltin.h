#pragma once
// The module's own commands on the host's command line: "_ADDINS" (the
// add-in manager dialog), "_DISABLEUI" (switch the user interface off and
// on) and "_INSPECTOR" (the tree of live API objects).
#include <CJxCommand.h>
#include <QPointer>
#include <QString>
#include <functional>

#include "vqInspectorWidget.h"

class vqCommandAddinMgr : public CJxCommand
{
public:
  vqCommandAddinMgr();
  int Execute(CJxCommandContext* context) override;
};

// Answer "0" disables the interface, any other non-empty answer enables it
// again; the host's count of nested disables never goes below zero.
class vqCommandDisableUI : public CJxCommand
{
public:
  vqCommandDisableUI();
  int Execute(CJxCommandContext* context) override;
  // The disables this command has made and not yet undone.
  int disabledCount() const { return m_disabled; }
  // Acts on one answer: disableUI(true) for "0", disableUI(false) for any
  // other non-empty text while a disable of this command is outstanding,
  // nothing otherwise. True when it called disableUI.
  bool answer(QString const& text, std::function<void(bool)> const& disableUI);

private:
  int m_disabled = 0;
};

class vqCommandInspectorWidget : public CJxCommand
{
public:
  vqCommandInspectorWidget();
  ~vqCommandInspectorWidget() override;
  int Execute(CJxCommandContext* context) override;
  vqInspectorWidget* widget() const { return m_widget; }

private:
  // Made on first use, a child of the main window.
  QPointer<vqInspectorWidget> m_widget;
};
