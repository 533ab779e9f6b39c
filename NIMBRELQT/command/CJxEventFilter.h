#pragma once
// The application's filter of its own events: posted expressions, the close
// of the main window, and events that carry a document.
#include <QObject>

class CJxEventFilter : public QObject {
  Q_OBJECT
public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
