#pragma once
// One keyword of a prompt: the global form the host reads (the API's global
// keyword with a leading underscore) and the local form shown to the user.
#include <QList>
#include <QString>

class vqKeyword
{
public:
  QString global;
  QString local;

  // "_" and the text: the host's mark of a global keyword.
  static QString FromUser(QString const& text);
  static vqKeyword FromUser(QString const& globalText, QString const& localText);
  // The text without one leading underscore.
  static QString ToUser(QString const& text);
  // The first keyword of that global form; two empty texts when none is.
  static vqKeyword FindByGlobal(QList<vqKeyword> const& keywords, QString const& global);
};
