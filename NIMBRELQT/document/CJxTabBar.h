#pragma once
// The sheet tabs along the bottom of a drawing window: the model tab, then
// the sheets in tab order. Choosing a tab makes its layout current; the
// context menu of a tab creates, deletes, renames, moves and copies sheets;
// a double click on a sheet tab edits its name in place. The tabs never
// change the drawing themselves: every change goes out as the sheet-control
// command, and the tabs are built again from the drawing when the document
// is quiescent after it (CreateLayoutTabs).
#include <OdDbObjectId.h>
#include <QStringList>
#include <QTabBar>
#include <QVariant>

class CJxDocument;
class CJxDocumentImpl;
class OdDbDatabase;

class CJxTabBar : public QTabBar {
  Q_OBJECT
public:
  CJxTabBar(CJxDocumentImpl* document, QWidget* parent);
  // Owned by its drawing window; nothing counts references to it.
  virtual void addRef() {}
  virtual void release() {}

  // Throws the tabs away and builds them from the drawing, then places the
  // bar in its window.
  void CreateLayoutTabs();
  // Places the bar in the bottom left corner of its drawing window: as wide
  // as its tabs, but with scroll bars shown no wider than the view less the
  // horizontal scroll bar, and never wider than the view.
  void Place();

  // The layout shown by a tab (null when the tab has none or it is gone).
  OdDbObjectId LayoutIdAt(int index) const;
  QString LayoutNameAt(int index) const;
  CJxDocumentImpl* GetDocument() const { return m_document; }
  int ContextTabIndex() const { return m_contextTabIndex; }
  QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index); }

  // --- the rules, for everything that shows or proposes sheet names
  // A tab's text for a layout name: more than 30 characters become the
  // first 31 and "...".
  static QString ShortName(const QString& name);
  // The name "New" (fromTemplate false) or "From Template..." proposes
  // for a drawing whose layouts have these names.
  static QString ProposedName(const QStringList& layoutNames, bool fromTemplate);
  // The layouts of a drawing in the tabs' order: the model first, then the
  // sheets by tab order (0 read as 1), equal orders by name.
  static std::vector<OdDbObjectId> LayoutsInTabOrder(OdDbDatabase* database);
  // Sends "_.SHEET_CONTROL" with the option and its operands to the
  // document (the active one when null), after two cancels.
  static void SendSheetControl(CJxDocument* document, const QString& option, const QStringList& operands);
  // The macros of the tab menu's entries that run a command of their own
  // (the page layout manager of either storage, the print preview, which
  // prints); the sheet changes go as "_.SHEET_CONTROL".
  static QStringList MenuMacros();

public slots:
  void OnTabChanged(int index);
  void OnNewLayout();
  void OnFromTemplate();
  void OnDelete();
  void OnRename();
  void OnMoveCopy();
  void OnActivatePrevious();
  void OnActivateModel();
  void OnPageSetupManager();
  void OnPlot();
  void OnHide();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  OdDbDatabase* database() const;
  bool previousSheetOpens() const;
  void sendMacro(const wchar_t* macro);

  CJxDocumentImpl* m_document;
  OdDbObjectId m_previousLayoutId;
  int m_contextTabIndex = 0;
  // The sheet under the last left press, taken before that press's
  // activation may scroll the bar: a double-click renames this one.
  QVariant m_pressedTabData;
};
