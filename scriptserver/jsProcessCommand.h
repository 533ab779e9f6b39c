// The request processor: one request text in, the reply bytes out. It reads
// the text, hands the request to the process function registered for its
// owner's type (122 of them: "jsScriptManager" and the 121 API classes) and
// writes the reply value as JSON text in UTF-8. A text that doesn't read, an
// unknown owner type, and any exception while the request runs (a value
// type's or a wrapper's) give the reply null.
#ifndef JSPROCESSCOMMAND_H
#define JSPROCESSCOMMAND_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

typedef QVariant (*jsProcessFunction)(QVariant&);

class jsProcessCommand
{
public:
  explicit jsProcessCommand(QString const& request);

  QByteArray const& reply() const { return m_reply; }

  // Fills the dispatch table when it is empty.
  static void initMap();
  // The reply value of one decoded request.
  static QVariant executeCommand(QVariant& request);
  // The owner types of the dispatch table, in its order.
  static QStringList registeredTypes();

private:
  QString m_request;
  QByteArray m_reply;
};

#endif
