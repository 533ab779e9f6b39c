#include "CJxStatusBarImpl.h"
#include "CJxDIESELParser.h"
#include "CJxDocumentWindow.h"
#include <CJxDocumentManager.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

CJxStatusBarImpl::CJxStatusBarImpl(QWidget* parent)
  : QStatusBar(parent), m_message(new QLabel(this)), m_layoutButtons(new QWidget(this)),
    m_layoutButtonsLayout(new QHBoxLayout(m_layoutButtons)), m_layoutPanel(new QWidget(this)),
    m_progress(new QProgressBar(this)), m_modeButtons(new QWidget(this))
{
  auto* modes = new QHBoxLayout(m_modeButtons);
  modes->setContentsMargins(0, 0, 0, 0);
  for (const char* name : {"ORTHO", "POLAR", "ESNAP", "ETRACK", "DYN"}) {
    auto* button = new QToolButton(m_modeButtons);
    const QString text = QString::fromLatin1(name);
    button->setObjectName(text);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, text](bool on) { modeButtonClicked(text, on); });
    modes->addWidget(button);
  }
  m_modeButtons->setObjectName(QStringLiteral("ModeButtons"));
  m_layoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  m_layoutPanel->setObjectName(QStringLiteral("LayoutPanel"));
  m_layoutButtonsLayout->setContentsMargins(0, 0, 0, 0);
  addWidget(m_layoutButtons);
  addWidget(m_layoutPanel);
  addWidget(m_progress);
  addWidget(m_message, 1);
  addPermanentWidget(m_modeButtons);
  m_layoutButtons->hide();
  m_progress->setObjectName(QStringLiteral("Progress"));
  m_progress->setRange(0, 100);
  m_progress->hide();
}

CJxString CJxStatusBarImpl::GetText(bool) const { return CJxString(m_message->text()); }
void CJxStatusBarImpl::SetText(const CJxString& text, bool) { m_message->setText(text.toQString()); }

void CJxStatusBarImpl::ShowLayoutButtons(bool show)
{
  m_layoutButtons->setVisible(show);
  m_layoutPanel->setVisible(!show);
  if (show)
    RefreshLayoutButtons();
}

bool CJxStatusBarImpl::AreLayoutButtonsShown() const { return !m_layoutButtons->isHidden(); }

void CJxStatusBarImpl::RefreshLayoutButtons()
{
  while (QLayoutItem* item = m_layoutButtonsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  CJxDocument* document = ACTIVE_DOCUMENT();
  for (const QString& name : CJxDocumentWindow::LayoutNames(document ? document->GetJxDatabase() : nullptr)) {
    auto* button = new QToolButton(m_layoutButtons);
    button->setText(name);
    m_layoutButtonsLayout->addWidget(button);
  }
}

void CJxStatusBarImpl::StartProgressor(const CJxString& text)
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  m_progressOff = host && (host->getDEBUGMODE() & 0x10000000);
  if (m_progressOff)
    return;
  if (!m_progressRunning) {
    m_layoutButtonsWereShown = AreLayoutButtonsShown();
    m_layoutButtons->hide();
    m_layoutPanel->hide();
  }
  m_progressRunning = true;
  m_progress->reset();
  m_progress->show();
  m_message->setText(text.toQString());
}

void CJxStatusBarImpl::StopProgressor()
{
  if (m_progressOff || !m_progressRunning)
    return;
  m_progressRunning = false;
  m_progress->hide();
  m_layoutButtons->setVisible(m_layoutButtonsWereShown);
  m_layoutPanel->setVisible(!m_layoutButtonsWereShown);
  m_message->setText(QStringLiteral(" "));
}

void CJxStatusBarImpl::MeterProgress(double percent)
{
  if (m_progressOff)
    return;
  m_progress->setValue(int(percent));
}

bool CJxStatusBarImpl::IsProgressShown() const { return m_progressRunning; }
int CJxStatusBarImpl::ProgressValue() const { return m_progress->value(); }

QToolButton* CJxStatusBarImpl::GetModeButton(const QString& name) const
{
  return m_modeButtons->findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

void CJxStatusBarImpl::setModeButton(const QString& name, bool on)
{
  if (m_blocked)
    return;
  if (QToolButton* button = GetModeButton(name)) {
    const bool blocked = button->blockSignals(true);
    button->setChecked(on);
    button->blockSignals(blocked);
  }
}

void CJxStatusBarImpl::OnORTHOChanged(bool on) { setModeButton(QStringLiteral("ORTHO"), on); }
void CJxStatusBarImpl::OnPOLARChanged(bool on) { setModeButton(QStringLiteral("POLAR"), on); }
void CJxStatusBarImpl::OnOSNAPChanged(bool on, bool) { setModeButton(QStringLiteral("ESNAP"), on); }
void CJxStatusBarImpl::OnENTTRACKChanged(bool on) { setModeButton(QStringLiteral("ETRACK"), on); }
void CJxStatusBarImpl::OnDYNChanged(bool on) { setModeButton(QStringLiteral("DYN"), on); }

void CJxStatusBarImpl::UpdateButtons(CJxDocument* document)
{
  if (!document || document != ACTIVE_DOCUMENT() || !document->GetJxDatabase())
    return;
  const bool ortho = document->GetJxDatabase()->getORTHOMODE();
  OnORTHOChanged(ortho);
  if (ortho)
    OnPOLARChanged(false);
}

namespace {
CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}
} // namespace

// A click sets the variable; the application's reaction to the change
// sets the switches (and the ones it turns off) again. A variable that
// refused the value, or could not be set, shows its value again.
void CJxStatusBarImpl::modeButtonClicked(const QString& name, bool on)
{
  CJxHostAppServices* host = hostServices();
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  bool state = !on;
  if (name == QLatin1String("ORTHO")) {
    if (database) {
      database->setORTHOMODE(on);
      state = database->getORTHOMODE();
    }
  } else if (!host) {
    // No variables to set yet.
  } else if (name == QLatin1String("POLAR") || name == QLatin1String("ETRACK")) {
    const short bit = name == QLatin1String("POLAR") ? 8 : 0x10;
    host->setDYNASNAP(short(on ? (host->getDYNASNAP() | bit) : (host->getDYNASNAP() & ~bit)));
    state = host->getDYNASNAP() & bit;
  } else if (name == QLatin1String("ESNAP")) {
    // Bit 0x4000 of OSMODE suppresses the running snaps and keeps them.
    const int osmode = host->getOSMODE();
    host->setOSMODE(OdInt16(on ? (osmode & ~0x4000) : (osmode | 0x4000)));
    state = host->getOSMODE() != 0 && !(host->getOSMODE() & 0x4000);
  } else if (name == QLatin1String("DYN")) {
    // A negative DYNMODE is the switched-off form of the same settings.
    const short dyn = host->getDYNMODE();
    host->setDYNMODE(short(on ? (dyn < 0 ? -dyn : (dyn ? dyn : 3)) : (dyn > 0 ? -dyn : dyn)));
    state = host->getDYNMODE() > 0;
  }
  setModeButton(name, state);
}

void CJxStatusBarImpl::sysVarChanged(OdDbDatabase* database, const OdString& name)
{
  if (m_blocked)
    return;
  CJxDocument* active = ACTIVE_DOCUMENT();
  if (!active)
    return;
  if (database && database != active->GetJxDatabase())
    return;
  CJxHostAppServices* host = hostServices();
  if (!host)
    return;
  const CJxString macro = host->getMODEMACRO();
  // An empty status text leaves the message area alone, unless the text
  // itself was just emptied.
  if (macro.empty() && name != OdString(L"MODEMACRO"))
    return;
  OdSmartPtr<OdResBuf> result;
  CJxDIESELParser parser(active, true);
  SetText(macro.empty() ? CJxString() : parser.ParseString(macro, result), false);
}
