#pragma once
// A menu entry of the recent files: opens the drawing.
#include <CJxString.h>
#include <QAction>

class CJxRecentFileAction : public QAction {
  Q_OBJECT
public:
  CJxRecentFileAction(const CJxString& text, const CJxString& path);
  const CJxString& GetPath() const { return m_path; }

public slots:
  void OnTriggered(bool checked);

private:
  CJxString m_path;
};
