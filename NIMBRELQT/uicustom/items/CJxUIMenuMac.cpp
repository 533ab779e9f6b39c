#include "CJxUIMenuMac.h"
#include "CJxUIMenuMacNative.h"
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
void execute(const wchar_t* command)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->SendStringToExecute(CJxString(command), nullptr);
}
} // namespace

CJxUIMenuMac* CJxUIMenuMac::instance()
{
  static CJxUIMenuMac* single = new CJxUIMenuMac();
  return single;
}

CJxUIMenuMac::~CJxUIMenuMac()
{
  delete m_preferencesAction;
  delete m_aboutAction;
  delete m_quitAction;
  delete m_shadowMenu;
}

void CJxUIMenuMac::installMenuShadow(QMenuBar* bar)
{
  if (!bar)
    return;
  if (!m_shadowMenu) {
    m_shadowMenu = new QMenu(QStringLiteral("Mac"), bar);
    m_shadowMenu->setObjectName(QStringLiteral("MenuShadow"));
    m_preferencesAction = new QAction(QStringLiteral("Preferences"), m_shadowMenu);
    m_aboutAction = new QAction(QStringLiteral("About"), m_shadowMenu);
    m_quitAction = new QAction(QStringLiteral("Quit"), m_shadowMenu);
    m_preferencesAction->setMenuRole(QAction::PreferencesRole);
    m_aboutAction->setMenuRole(QAction::AboutRole);
    m_quitAction->setMenuRole(QAction::QuitRole);
    if (connect(m_quitAction, &QAction::triggered, this, &CJxUIMenuMac::triggerQuit) &&
        connect(m_aboutAction, &QAction::triggered, this, &CJxUIMenuMac::triggerAbout))
      connect(m_preferencesAction, &QAction::triggered, this, &CJxUIMenuMac::triggerPreferences);
    m_shadowMenu->addAction(m_preferencesAction);
    m_shadowMenu->addAction(m_aboutAction);
    m_shadowMenu->addAction(m_quitAction);
    // The menu and its actions go with the bar that owns them.
    connect(m_shadowMenu, &QObject::destroyed, this, [this]() {
      m_shadowMenu = nullptr;
      m_preferencesAction = m_aboutAction = m_quitAction = nullptr;
    });
    CJxUIMenuMacNative::instance()->setMenuShadow(m_shadowMenu);
    CJxUIMenuMacNative::instance()->hideMenuShadow(true);
  }
  // Where the desktop has no application menu to take the entries (here),
  // the bars carry no shadow: the entries are the menus' own.
  if (CJxUIMenuMacNative::instance()->hasApplicationMenu()) {
    bar->addMenu(m_shadowMenu);
    m_shadowMenu->menuAction()->setVisible(false);
  }
}

QAction* CJxUIMenuMac::getAction(enumLinkedAction which) const
{
  switch (which) {
  case kQuit: return m_quitAction;
  case kAbout: return m_aboutAction;
  case kPreferences: return m_preferencesAction;
  }
  return nullptr;
}

void CJxUIMenuMac::setBlockAppleMenuActions(bool block)
{
  for (QAction* action : {m_preferencesAction, m_aboutAction, m_quitAction})
    if (action)
      action->setEnabled(!block);
}

bool CJxUIMenuMac::isMacMenuVisible() const { return CJxUIMenuMacNative::instance()->isMacMenuVisible(); }

void CJxUIMenuMac::triggerAbout() { execute(L"'_ABOUT "); }
void CJxUIMenuMac::triggerQuit() { execute(L"^C^C_EXIT "); }
void CJxUIMenuMac::triggerPreferences() { execute(L"^C^C_OPTIONS "); }
