#pragma once
// The main window: the command window in its dock, the status bar and the
// drawing area.
#include "CJxCommandWindow.h"
#include <CJxMainFrame.h>
#include <QMainWindow>
#include <QStringList>

class CJxStatusBarImpl;
class CJxDocumentWindowManager;

class CJxMainWindowImpl : public QMainWindow, public CJxMainFrame {
  Q_OBJECT
public:
  explicit CJxMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CJxMainWindowImpl() override;

  QWidget* GetQWidget() override { return this; }
  CJxStatusBar* GetStatusBar() override;
  void ShowPropertiesWindow(bool show) override;
  CJxCommandWindow* GetCommandWindow() const override { return m_commandWindow; }
  // There is no properties palette yet.
  QWidget* GetPropertiesWindow() const override { return nullptr; }
  CJxDockWidget* GetDockWidget(QWidget* widget) override;
  // The dock windows among the main window's descendants.
  std::vector<CJxDockWidget*> GetDockWidgetList() override;

  CJxStatusBarImpl* GetStatusBarImpl() const { return m_statusBar; }
  QWidget* GetStatusBarWidget() const;
  CJxDocumentWindowManager* GetDocumentWindowManager() const { return m_documentWindows; }
  void hideApplicationWindows(bool hide);
  void SetInitialized(bool on) { m_initialized = on; }
  bool IsInitialized() const { return m_initialized; }
  void OpenQueuedDocuments();

public slots:
  void handleMessage(const QString& message, bool& handled);

signals:
  void needToShow();

protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  CJxCommandWindow* m_commandWindow;
  CJxStatusBarImpl* m_statusBar;
  CJxDocumentWindowManager* m_documentWindows;
  QStringList m_queuedDocuments;
  bool m_initialized = false;
};
