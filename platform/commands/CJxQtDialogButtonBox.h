#pragma once
// The family's dialog button box: a QDialogButtonBox whose buttons follow
// the application's order on every platform (OK before Cancel).
#include <QDialogButtonBox>

class CJxQtDialogButtonBox : public QDialogButtonBox {
  Q_OBJECT
public:
  explicit CJxQtDialogButtonBox(QWidget* parent = nullptr);
  CJxQtDialogButtonBox(Qt::Orientation orientation, QWidget* parent = nullptr);
};
