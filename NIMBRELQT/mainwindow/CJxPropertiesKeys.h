#pragma once
// The properties window keeps no typing of its own: a key with text
// pressed while it has the focus (after a wheel turn over the drawing gave
// it the focus) goes on into the command line, which takes the focus back.
// Up and down stay the list's; so do the keys typed after a double click
// on a row (the palette drops them: its rows are read-only).
#include <QObject>

class CJxCommandLine;
class QWidget;

class CJxPropertiesKeys : public QObject {
public:
  CJxPropertiesKeys(QWidget* properties, CJxCommandLine* line);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CJxCommandLine* m_line;
};
