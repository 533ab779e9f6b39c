#pragma once
// The application's own event types and the event that carries a document.
#include <QEvent>
#include <QString>

class CJxDocument;

enum JxCustomEventType {
  kJxEventFirst = 1257,
  kJxEventOrthoChanged = 1257,
  kJxEventDocument1260 = 1260,
  kJxEventDocument1261 = 1261,
  kJxEventDocument1262 = 1262,
  kJxEventDocument1263 = 1263,
  kJxEventChainedInput = 1264,
  kJxEventTrackerEnter = 1265,
  kJxEventTrackerLeave = 1266,
  kJxEventPostedExpression = 1267,
  kJxEventRefreshProperties = 1268,
  kJxEventDocument1270 = 1270,
  kJxEventOpenHandedOver = 1278,
  kJxEventStartup = 1279,
  kJxEventCloseMainWindow = 1284,
  kJxEventLast = 1288
};

class CJxCustomEvent : public QEvent {
public:
  CJxCustomEvent(QEvent::Type type, CJxDocument* document, void* data = nullptr)
    : QEvent(type), m_document(document), m_data(data) {}
  CJxDocument* GetDocument() const { return m_document; }
  void* GetData() const { return m_data; }
private:
  CJxDocument* m_document;
  void* m_data;
};

// A drawing handed over by another process or the desktop.
class CJxOpenFileEvent : public QEvent {
public:
  explicit CJxOpenFileEvent(const QString& file) : QEvent(QEvent::Type(kJxEventOpenHandedOver)), m_file(file) {}
  const QString& file() const { return m_file; }
private:
  QString m_file;
};
