#include "CJxHostAppServicesImpl.h"
#include <QCoreApplication>

CJxHostAppServicesImpl::CJxHostAppServicesImpl() = default;
CJxHostAppServicesImpl::~CJxHostAppServicesImpl() = default;

OdString CJxHostAppServicesImpl::program() const
{
  return OdString(QCoreApplication::applicationName().toStdWString());
}
