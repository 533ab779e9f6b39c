#include "CJxStatusBarImpl.h"
#include "CJxDocumentWindow.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {

int debugMode()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getDEBUGMODE() : 0;
}

} // namespace

CJxStatusBarImpl::CJxStatusBarImpl(QWidget* parent)
  : QStatusBar(parent), m_message(new QLabel(this)), m_layoutButtons(new QWidget(this)),
    m_layoutButtonsLayout(new QHBoxLayout(m_layoutButtons)), m_layoutPanel(new QWidget(this)),
    m_progress(new QProgressBar(this))
{
  m_layoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  m_layoutPanel->setObjectName(QStringLiteral("LayoutPanel"));
  m_layoutButtonsLayout->setContentsMargins(0, 0, 0, 0);
  addWidget(m_layoutButtons);
  addWidget(m_layoutPanel);
  addWidget(m_progress);
  addWidget(m_message, 1);
  m_layoutButtons->hide();
  m_progress->setObjectName(QStringLiteral("Progress"));
  m_progress->setRange(0, 100);
  m_progress->hide();
}

CJxString CJxStatusBarImpl::GetText(bool) const { return CJxString(m_message->text()); }
void CJxStatusBarImpl::SetText(const CJxString& text, bool) { m_message->setText(text.toQString()); }

void CJxStatusBarImpl::StartProgressor(const CJxString& text)
{
  m_progressOff = (debugMode() & 0x10000000) != 0;
  if (m_progressOff)
    return;
  if (m_progress->isHidden()) {
    m_hidButtons = !m_layoutButtons->isHidden();
    m_hidPanel = !m_layoutPanel->isHidden();
  }
  m_layoutButtons->hide();
  m_layoutPanel->hide();
  m_progress->reset();
  m_progress->show();
  SetText(text, false);
}

void CJxStatusBarImpl::StopProgressor()
{
  if (m_progressOff || m_progress->isHidden())
    return;
  m_progress->hide();
  m_layoutButtons->setVisible(m_hidButtons);
  m_layoutPanel->setVisible(m_hidPanel);
  SetText(CJxString(L" "), false);
}

void CJxStatusBarImpl::MeterProgress(double percent)
{
  if (!m_progressOff)
    m_progress->setValue(int(percent));
}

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
