/*
 * Declares the getters and setters through which the options of this group are read and changed
 * one at a time; callers reach them through CJxPreferences::System. The accessors are pure
 * virtual, so storage, defaults and any range checks lie with the implementing class. The
 * declaration order fixes the virtual table: inserting or moving a function shifts the slots after
 * it, and modules using the interface must then be rebuilt.
 */
#pragma once
// The system option group of a profile's preferences.
#include "CJxString.h"
#include <QLocale>

class CJxPreferencesSystem {
public:
  virtual bool GetDisplayOLEScale() const = 0;
  virtual void SetDisplayOLEScale(const bool& value) = 0;
  virtual bool GetStoreSQLIndex() const = 0;
  virtual void SetStoreSQLIndex(const bool& value) = 0;
  virtual bool GetTablesReadOnly() const = 0;
  virtual void SetTablesReadOnly(const bool& value) = 0;
  virtual bool GetEnableStartupDialog() const = 0;
  virtual void SetEnableStartupDialog(const bool& value) = 0;
  virtual bool GetBeepOnError() const = 0;
  virtual void SetBeepOnError(const bool& value) = 0;
  virtual bool GetShowWarningMessages() const = 0;
  virtual void SetShowWarningMessages(const bool& value) = 0;
  virtual CJxString GetHelpFileName() const = 0;
  virtual void SetHelpFileName(const CJxString& value) = 0;
  virtual bool GetUsePerformanceMonitor() const = 0;
  virtual void SetUsePerformanceMonitor(const bool& value) = 0;
  virtual bool GetCheckBackBufferIssues() const = 0;
  virtual void SetCheckBackBufferIssues(const bool& value) = 0;
  virtual bool GetCheckForKestrixUpdates() const = 0;
  virtual void SetCheckForKestrixUpdates(const bool& value) = 0;
  // The string comes back by value, so editing it changes no setting until it is passed to
  // SetAdditionalSupportPaths.
  virtual CJxString GetAdditionalSupportPaths() const = 0;
  virtual void SetAdditionalSupportPaths(const CJxString& value) = 0;
  virtual int GetUseDefaultFileLocationSetting() const = 0;
  virtual bool GetLoadMFCUI() const = 0;
  virtual void SetLoadMFCUI(const bool& value) = 0;
  virtual bool GetTopLevelMode() const = 0;
  virtual void SetTopLevelMode(const bool& value) = 0;
  virtual bool Get3DMousePlugged() const = 0;
  virtual void Set3DMousePlugged(const bool& value) = 0;
  virtual bool GetPrintDialogQuickPreview() const = 0;
  virtual void SetPrintDialogQuickPreview(const bool& value) = 0;
  virtual CJxString GetScaleListFileName() const = 0;
  virtual void SetScaleListFileName(const CJxString& value) = 0;
  virtual bool GetScaleListIsMetric() const = 0;
  virtual void SetScaleListIsMetric(const bool& value) = 0;
  virtual bool GetScaleListRstDlgUseSystem() const = 0;
  virtual void SetScaleListRstDlgUseSystem(const bool& value) = 0;
  virtual int GetOutputMaxLineCount() const = 0;
  virtual void SetOutputMaxLineCount(const int& value) = 0;
  virtual int GetMaxArray() const = 0;
  virtual void SetMaxArray(const int& value) = 0;
  virtual bool GetAppCastEnabled() const = 0;
  virtual void SetAppCastEnabled(const bool& value) = 0;
  // Virtual, so that deleting an implementation through this base runs its own destructor. It
  // takes its place in the virtual table ahead of the three functions below.
  virtual ~CJxPreferencesSystem() {}
  // The system locale's language recorded when the kit last stopped.
  virtual QLocale::Language GetSavedSystemLanguage() const = 0;
  virtual void SetSavedSystemLanguage(QLocale::Language value) = 0;
  // Moving this up beside its getter would shift the slots of the functions between them.
  virtual void SetUseDefaultFileLocationSetting(const int& value) = 0;
};
