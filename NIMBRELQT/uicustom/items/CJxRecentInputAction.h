#pragma once
// A menu entry of the recent input: types the value into the command line,
// followed by a blank.
#include <CJxString.h>
#include <QAction>

class CJxRecentInputAction : public QAction {
  Q_OBJECT
public:
  explicit CJxRecentInputAction(const CJxString& input);
  const CJxString& GetInput() const { return m_input; }

public slots:
  void OnTriggered(bool checked);

private:
  CJxString m_input;
};
