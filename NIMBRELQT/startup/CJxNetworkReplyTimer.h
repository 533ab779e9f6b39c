#pragma once
// The watchdog of one request: unless the request may take its time, it
// aborts the request when it still runs after the interval (20 seconds).
// While a credentials dialog is open it waits another interval instead, and
// once after stored proxy credentials were handed over.
#include <QObject>
#include <QPointer>

class QNetworkReply;

class CJxNetworkReplyTimer : public QObject {
  Q_OBJECT
public:
  static constexpr int kInterval = 20000;

  CJxNetworkReplyTimer(QNetworkReply* reply, bool noTimeout, int interval = kInterval, QObject* parent = nullptr);
  // The request finished: the watchdog does nothing any more.
  void disable() { m_active = false; }
  bool isActive() const { return m_active; }

public slots:
  void timeout();

private:
  QPointer<QNetworkReply> m_reply;
  bool m_active;
  int m_interval;
  bool m_postponedForCredentials = false;
};
