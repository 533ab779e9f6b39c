#pragma once
// The application's own event types and the event that carries a document.
#include <QEvent>
#include <QString>
#include <CJxString.h>
#include <set>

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
  kJxEventOpenDocuments = 1280,
  kJxEventCloseDocument = 1283,
  kJxEventCloseMainWindow = 1284,
  kJxEventUpdateUI = 1285,
  kJxEventOpenQueued = 1286,
  kJxEventAddSelection = 1287,
  kJxEventRemoveSelection = 1288,
  kJxEventLast = 1288
};

class CJxCustomEvent : public QEvent {
public:
  CJxCustomEvent(QEvent::Type type, CJxDocument* document, void* data = nullptr)
    : QEvent(type), m_first(document), m_data(data) {}
  // An event whose first payload is no document (an extra selection of the
  // properties palette).
  static CJxCustomEvent* WithPayloads(QEvent::Type type, void* first, void* second)
  {
    auto* event = new CJxCustomEvent(type, nullptr, second);
    event->m_first = first;
    return event;
  }
  CJxDocument* GetDocument() const { return static_cast<CJxDocument*>(m_first); }
  void* GetFirst() const { return m_first; }
  void* GetData() const { return m_data; }
  // The receiver took what the second payload held.
  void ClearData() { m_data = nullptr; }
private:
  void* m_first;
  void* m_data;
};

// A drawing handed over by another process or the desktop.
class CJxOpenFileEvent : public QEvent {
public:
  // script: a script to run in the drawing once it is open (none when
  // empty).
  explicit CJxOpenFileEvent(const QString& file, const QString& script = QString())
    : QEvent(QEvent::Type(kJxEventOpenHandedOver)), m_file(file), m_script(script)
  {
  }
  const QString& file() const { return m_file; }
  const QString& script() const { return m_script; }
private:
  QString m_file;
  QString m_script;
};

// Drawings to open at once, in the set's order, with one open mode: the
// second payload of a 1280 event, freed by its receiver.
struct CJxOpenDocumentsRequest {
  int mode = 0;
  std::set<CJxString> paths;
};
