#pragma once
// A menu entry that types a keyword of the running command into the command
// line, followed by a blank.
#include <CJxString.h>
#include <QAction>

class CJxKeywordAction : public QAction {
  Q_OBJECT
public:
  CJxKeywordAction(const CJxString& label, CJxString keyword);
  const CJxString& GetKeyword() const { return m_keyword; }

public slots:
  void OnTriggered(bool checked);

private:
  CJxString m_label;
  CJxString m_keyword;
};
