#include "CJxDocumentWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "JxCommandVariables.h"
#include <CJxDisplayContext.h>
#include <CJxFileData.h>
#include <CJxString.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <QFileInfo>
#include <QGridLayout>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

namespace {

CJxPreferencesDisplay* displayPreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

// The kind of display context RENDERENGINE asks for.
int displayKind()
{
  switch (JxCommandVariables::GetInt(L"RENDERENGINE", 1)) {
  case 2:
  case 5: return CJxDisplayContext::kAccelerated;
  case 3: return CJxDisplayContext::kSoftware;
  default: return CJxDisplayContext::kPlain;
  }
}

} // namespace

QStringList CJxDocumentWindow::LayoutNames(OdDbDatabase* database)
{
  if (!database)
    return {};
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId().openObject().get());
  if (layouts.isNull())
    return {};
  std::vector<std::pair<int, QString>> ordered;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    if (!layout.isNull())
      ordered.emplace_back(layout->getTabOrder(), CJxString(layout->getLayoutName()).toQString());
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList names;
  for (const auto& entry : ordered)
    names << entry.second;
  return names;
}

CJxDocumentWindow::CJxDocumentWindow(CJxDocumentImpl* document)
  : QWidget(nullptr), m_document(document),
    m_displayContext(CJxDisplayContext::CreateDisplayContext(displayKind(), this)),
    m_drawingArea(m_displayContext && m_displayContext->GetOverallWindow() ? m_displayContext->GetOverallWindow()
                                                                            : new QWidget(this)),
    m_horizontal(new QScrollBar(Qt::Horizontal, this)), m_vertical(new QScrollBar(Qt::Vertical, this)),
    m_tabBar(new QTabBar(this))
{
  m_drawingArea->setObjectName(QStringLiteral("DrawingArea"));
  m_tabBar->setObjectName(QStringLiteral("LayoutTabs"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_drawingArea, 0, 0);
  layout->addWidget(m_vertical, 0, 1);
  layout->addWidget(m_horizontal, 1, 0);
  layout->addWidget(m_tabBar, 2, 0, 1, 2);
  layout->setRowStretch(0, 1);
  layout->setColumnStretch(0, 1);
  const CJxPreferencesDisplay* display = displayPreferences();
  m_horizontal->setVisible(display && display->GetDisplayScrollBars());
  m_vertical->setVisible(display && display->GetDisplayScrollBars());
  m_tabBar->setVisible(!display || display->GetDisplayLayoutTabs());
}

CJxDocumentWindow::~CJxDocumentWindow() = default;

CJxDocument* CJxDocumentWindow::GetDocument() const { return m_document; }

void CJxDocumentWindow::setCurrentFile(const QString& file, bool readOnly)
{
  m_currentFile = file;
  QString title = QFileInfo(file).fileName();
  if (readOnly)
    title += QLatin1Char(' ') + tr("- Read Only");
  setWindowTitle(title);
}

void CJxDocumentWindow::UpdateLayoutTabs()
{
  if (!m_document || !m_document->GetJxDatabase())
    return;
  const CJxFileData* data = m_document->GetJxDatabase()->GetFileData();
  setCurrentFile(data->GetFileName().toQString(), data->IsReadOnly());
  const QStringList names = LayoutNames(m_document->GetJxDatabase());
  while (m_tabBar->count() > 0)
    m_tabBar->removeTab(m_tabBar->count() - 1);
  for (const QString& name : names)
    m_tabBar->addTab(name);
}

void CJxDocumentWindow::ShowScrollBars(bool show)
{
  m_horizontal->setVisible(show);
  m_vertical->setVisible(show);
  Arrange();
}

void CJxDocumentWindow::ShowTabBar(bool show)
{
  m_tabBar->setVisible(show);
  Arrange();
}

bool CJxDocumentWindow::AreScrollBarsShown() const { return !m_horizontal->isHidden() && !m_vertical->isHidden(); }
bool CJxDocumentWindow::IsTabBarShown() const { return !m_tabBar->isHidden(); }

void CJxDocumentWindow::Arrange()
{
  if (QLayout* grid = layout())
    grid->activate();
}
