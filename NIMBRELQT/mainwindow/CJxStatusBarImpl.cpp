#include "CJxStatusBarImpl.h"
#include "CJxDocumentWindow.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CJxStatusBarImpl::CJxStatusBarImpl(QWidget* parent)
  : QStatusBar(parent), m_message(new QLabel(this)), m_layoutButtons(new QWidget(this)),
    m_layoutButtonsLayout(new QHBoxLayout(m_layoutButtons)), m_layoutPanel(new QWidget(this))
{
  m_layoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  m_layoutPanel->setObjectName(QStringLiteral("LayoutPanel"));
  m_layoutButtonsLayout->setContentsMargins(0, 0, 0, 0);
  addWidget(m_layoutButtons);
  addWidget(m_layoutPanel);
  addWidget(m_message, 1);
  m_layoutButtons->hide();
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
