#pragma once
// The progress meter the kit shows long operations with: the percentage of
// the steps counted against the limit, shown in the status bar of the main
// window (on the application's thread only), from one second after start on.
#include <OdDbHostAppProgressMeter.h>
#include <CJxString.h>

class CJxProgressor : public OdDbHostAppProgressMeter {
public:
  CJxProgressor() = default;
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

  int limit() const { return m_limit; }
  int count() const { return m_count; }
  // The percentage last shown; -1 before the first.
  int shownPercent() const { return m_percent; }

private:
  bool onMainThread() const;
  void show(const CJxString& text);

  int m_limit = 100;
  int m_count = 0;
  int m_percent = -1;
  qint64 m_started = 0;
  CJxString m_text;
  CJxString m_saved;
  bool m_showing = false;
};
