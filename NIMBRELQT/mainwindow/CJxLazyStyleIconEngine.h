#pragma once
// A style's standard icon made when it is first needed. The styles read
// their standard icons from image files, and Qt's first image read without
// a named format loads every image plug-in; most standard icons (the tool
// bars' and menu bar's extension buttons, the windows' title buttons) are
// never drawn in a run. This engine keeps what the request was and asks the
// style on the first question about the icon's pictures; from then on it
// answers with that icon, the same pixmaps and sizes as asked at once.
// Only for screens of one device pixel a point (the caller checks).
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

class CJxLazyStyleIconEngine : public QIconEngine {
public:
  CJxLazyStyleIconEngine(QStyle* style, QStyle::StandardPixmap icon, const QStyleOption* option,
                         const QWidget* widget);
  CJxLazyStyleIconEngine(const CJxLazyStyleIconEngine& other);
  ~CJxLazyStyleIconEngine() override;
  CJxLazyStyleIconEngine& operator=(const CJxLazyStyleIconEngine&) = delete;

  // Makes every icon still waiting on the style now, before the style goes.
  static void ResolveAll(const QStyle* style);
  // Lets go of the icons the style made for several engines alike.
  static void Forget(const QStyle* style);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QString key() const override;
  QIconEngine* clone() const override;
  bool write(QDataStream& out) const override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
  QString iconName() const override;
  void virtual_hook(int id, void* data) override;

  // Whether the style has been asked yet.
  bool isResolved() const { return m_resolved; }

private:
  const QIcon& icon() const;

  QPointer<QStyle> m_style;
  QStyle::StandardPixmap m_which;
  bool m_hasOption = false;
  QStyleOption m_option;
  QPointer<QWidget> m_widget;
  bool m_hasWidget = false;
  mutable bool m_resolved = false;
  mutable QIcon m_icon;
};
