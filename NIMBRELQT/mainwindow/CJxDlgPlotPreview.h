#pragma once
// The print preview: the plot library's preview engine renders a page and
// asks the registered preview dialog (CJxPreviewDialogImp) to show it. The
// dialog shows the page with a drop shadow in CJxPlotPreviewScrollArea,
// where it is panned and zoomed with the mouse, the wheel and a zoom
// window; its answer tells the engine whether to plot (1) or not (2). The
// dialog keeps its geometry in the profile ("dialog_data/" and its object
// name, key "geometry").
#include <CJxDialog.h>
#include <CJxPreviewDialog.h>
#include <QCursor>
#include <QFrame>
#include <QRect>

class CJxPlPreviewEngine;
class QAction;
class QLabel;
class QScrollBar;
class QToolBar;

class CJxPreviewDialogImp : public CJxPreviewDialog {
public:
  int Run(CJxPlPreviewEngine* engine) const override;
};

class CJxPlotPreviewScrollArea : public QFrame {
  Q_OBJECT
public:
  enum InteractingMode { kPan = 0, kZoom = 1, kZoomWindow = 2 };
  CJxPlotPreviewScrollArea(CJxPlPreviewEngine* engine, QScrollBar* vertical, QScrollBar* horizontal, QWidget* parent);
  ~CJxPlotPreviewScrollArea() override;
  void setMode(InteractingMode mode);
  void setActiveMode(InteractingMode mode);
  InteractingMode mode() const { return m_mode; }
  InteractingMode activeMode() const { return m_activeMode; }
  // Fits the page: 80 % of the area's height, centred.
  void reset();
  // The page holder: its geometry is where the page is drawn.
  QLabel* widget() const { return m_page; }
  void widgetChanged();
  void zoomGeom(double factor, QPoint centre, bool);
  void drawSmoothPixmap();
  void drawInitPixmap();

signals:
  void zoomWindowFinished();

public slots:
  void onVSliderChanged(int value);
  void onHSliderChanged(int value);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void recordPage();

  InteractingMode m_mode = kZoom;
  InteractingMode m_activeMode = kZoom;
  QPoint m_pressPos;
  QPoint m_pagePosAtPress;
  QRect m_pageRectAtPress;
  QRect m_zoomWindowRect;
  QLabel* m_page;
  QScrollBar* m_vScrollBar;
  QScrollBar* m_hScrollBar;
  QCursor m_zoomCursor;
  CJxPlPreviewEngine* m_engine;
};

class CJxDlgPlotPreview : public CJxDialog {
  Q_OBJECT
public:
  CJxDlgPlotPreview(CJxPlPreviewEngine* engine, QWidget* parent);
  int exec() override;
  int GetHelpId() const override { return 2205; }
  CJxPlotPreviewScrollArea* previewArea() const { return m_previewArea; }
  QToolBar* toolBar() const { return m_toolBar; }

public slots:
  void reset();
  void print();
  void pan();
  void zoom();
  void window();
  void cancel();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CJxPlPreviewEngine* m_engine;
  QAction* m_printAction;
  QAction* m_panAction;
  QAction* m_zoomAction;
  QAction* m_windowAction;
  QAction* m_resetAction;
  QAction* m_closeAction;
  QToolBar* m_toolBar;
  CJxPlotPreviewScrollArea* m_previewArea;
  bool m_restoringGeometry = false;
};
