#include "CJxMatrixToolbar.h"

CJxMatrixToolbar::CJxMatrixToolbar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("MatrixToolbar"));
}
