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
