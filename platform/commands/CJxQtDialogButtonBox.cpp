/*
 * Hands parent and orientation on to QDialogButtonBox and adds nothing else here.
 */
#include "CJxQtDialogButtonBox.h"

CJxQtDialogButtonBox::CJxQtDialogButtonBox(QWidget* parent) : QDialogButtonBox(parent) {}

CJxQtDialogButtonBox::CJxQtDialogButtonBox(Qt::Orientation orientation, QWidget* parent)
  : QDialogButtonBox(orientation, parent) {}
