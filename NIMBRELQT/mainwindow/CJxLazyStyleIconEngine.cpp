#include "CJxLazyStyleIconEngine.h"
#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QWidget>
#include <QGuiApplication>
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {
// The engines that have not asked their style yet.
std::unordered_set<CJxLazyStyleIconEngine*>& waiting()
{
  static std::unordered_set<CJxLazyStyleIconEngine*> engines;
  return engines;
}

// The icons a style made for no option and no widget: they depend on the
// style, the application's direction and its icon theme alone, and a start
// asks for some of them several times (the windows' menu button), each time
// reading the same image files.
struct SharedIcon {
  const QStyle* style;
  QStyle::StandardPixmap which;
  Qt::LayoutDirection direction;
  QString theme;
  QIcon icon;
};

std::vector<SharedIcon>& sharedIcons()
{
  // Kept to the end of the process: the icons' pixmaps are not freed after
  // the application is gone.
  static auto* icons = new std::vector<SharedIcon>;
  return *icons;
}

QIcon sharedIcon(QStyle* style, QStyle::StandardPixmap which)
{
  const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
  const QString theme = QIcon::themeName();
  for (const SharedIcon& known : sharedIcons())
    if (known.style == style && known.which == which && known.direction == direction && known.theme == theme)
      return known.icon;
  QIcon icon = style->standardIcon(which, nullptr, nullptr);
  sharedIcons().push_back({style, which, direction, theme, icon});
  return icon;
}

// The icon as QDataStream has it: its engine's key, then the engine's data.
QByteArray streamed(const QIcon& icon)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QDataStream out(&buffer);
  out << icon;
  return bytes;
}
} // namespace

CJxLazyStyleIconEngine::CJxLazyStyleIconEngine(QStyle* style, QStyle::StandardPixmap icon,
                                               const QStyleOption* option, const QWidget* widget)
  : m_style(style), m_which(icon), m_hasOption(option != nullptr), m_widget(const_cast<QWidget*>(widget)),
    m_hasWidget(widget != nullptr)
{
  if (option) {
    // The option's common part; the caller's own kind of option and the
    // object it styles are not kept past the call.
    m_option = *option;
    m_option.type = QStyleOption::SO_Default;
    m_option.version = QStyleOption::Version;
    m_option.styleObject = nullptr;
  }
  waiting().insert(this);
}

CJxLazyStyleIconEngine::CJxLazyStyleIconEngine(const CJxLazyStyleIconEngine& other)
  : QIconEngine(other), m_style(other.m_style), m_which(other.m_which), m_hasOption(other.m_hasOption),
    m_option(other.m_option), m_widget(other.m_widget), m_hasWidget(other.m_hasWidget), m_resolved(other.m_resolved),
    m_icon(other.m_icon)
{
  if (!m_resolved)
    waiting().insert(this);
}

CJxLazyStyleIconEngine::~CJxLazyStyleIconEngine() { waiting().erase(this); }

void CJxLazyStyleIconEngine::ResolveAll(const QStyle* style)
{
  std::vector<CJxLazyStyleIconEngine*> engines;
  for (CJxLazyStyleIconEngine* engine : waiting())
    if (engine->m_style == style)
      engines.push_back(engine);
  for (CJxLazyStyleIconEngine* engine : engines)
    engine->icon();
}

void CJxLazyStyleIconEngine::Forget(const QStyle* style)
{
  auto& icons = sharedIcons();
  icons.erase(std::remove_if(icons.begin(), icons.end(), [style](const SharedIcon& i) { return i.style == style; }),
              icons.end());
}

const QIcon& CJxLazyStyleIconEngine::icon() const
{
  if (!m_resolved) {
    m_resolved = true;
    auto* self = const_cast<CJxLazyStyleIconEngine*>(this);
    waiting().erase(self);
    if (m_style && !m_hasOption && !m_hasWidget)
      m_icon = sharedIcon(m_style, m_which);
    else if (m_style)
      m_icon = m_style->standardIcon(m_which, m_hasOption ? &m_option : nullptr, m_widget.data());
  }
  return m_icon;
}

// The pixmap and theme engines paint the pixmap of the rectangle's size
// into it.
void CJxLazyStyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
  painter->drawPixmap(rect, icon().pixmap(rect.size(), mode, state));
}

QSize CJxLazyStyleIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  return icon().actualSize(size, mode, state);
}

QPixmap CJxLazyStyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  return icon().pixmap(size, mode, state);
}

void CJxLazyStyleIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
  icon();
  m_icon.addPixmap(pixmap, mode, state);
}

void CJxLazyStyleIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                     QIcon::State state)
{
  icon();
  m_icon.addFile(fileName, size, mode, state);
}

QString CJxLazyStyleIconEngine::key() const
{
  QByteArray bytes = streamed(icon());
  QDataStream in(&bytes, QIODevice::ReadOnly);
  QString key;
  in >> key;
  return key;
}

QIconEngine* CJxLazyStyleIconEngine::clone() const { return new CJxLazyStyleIconEngine(*this); }

// The style's icon's own data, after its key (which the stream has from key()).
bool CJxLazyStyleIconEngine::write(QDataStream& out) const
{
  QByteArray bytes = streamed(icon());
  QDataStream in(&bytes, QIODevice::ReadOnly);
  QString key;
  in >> key;
  const qint64 start = in.device()->pos();
  return out.writeRawData(bytes.constData() + start, int(bytes.size() - start)) == bytes.size() - start;
}

QList<QSize> CJxLazyStyleIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
  return icon().availableSizes(mode, state);
}

QString CJxLazyStyleIconEngine::iconName() const { return icon().name(); }

void CJxLazyStyleIconEngine::virtual_hook(int id, void* data)
{
  if (id == QIconEngine::IsNullHook) {
    *static_cast<bool*>(data) = icon().isNull();
    return;
  }
  QIconEngine::virtual_hook(id, data);
}
