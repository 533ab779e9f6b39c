#include "CJxStatusBarImpl.h"
#include <QLabel>

CJxStatusBarImpl::CJxStatusBarImpl(QWidget* parent) : QStatusBar(parent), m_message(new QLabel(this))
{
  addWidget(m_message, 1);
}

CJxString CJxStatusBarImpl::GetText(bool) const { return CJxString(m_message->text()); }
void CJxStatusBarImpl::SetText(const CJxString& text, bool) { m_message->setText(text.toQString()); }
