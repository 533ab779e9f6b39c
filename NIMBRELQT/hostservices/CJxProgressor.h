#pragma once
// The progress meter the kit shows long operations with: the whole
// percentage of the steps counted against the limit, shown in the status
// bar of the main window. Start, stop and steps count only on the
// application's thread; steps made in the first second after the start are
// not counted, and the status bar hears only of a percentage that changed.
// A limit of 0 or less shows no percentage at all.
#include <OdDbHostAppProgressMeter.h>
#include <atomic>
#include <ctime>

class CJxStatusBar;

class CJxProgressor : public OdDbHostAppProgressMeter {
public:
  // The clock answers calendar time in whole seconds; time() by default.
  explicit CJxProgressor(std::time_t (*clock)() = nullptr);
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  // On any thread: the new limit, and the count back to 0.
  void setLimit(int max) override;

  int limit() const { return m_limit; }
  int count() const { return m_count; }

private:
  std::time_t now() const;
  static CJxStatusBar* statusBar();

  std::time_t (*m_clock)();
  std::atomic<int> m_limit{100};
  std::atomic<int> m_count{0};
  std::time_t m_started = 0;
};
