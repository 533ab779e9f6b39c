#include "vqClientAdapters.h"

#include <memory>

static_assert(sizeof(wchar_t) == 4, "the value types' text is UTF-32");

namespace {

// Texts read back are mostly short: they are converted on the stack.
const int kStackText = 256;

// UTF-16 to UTF-32 into out (room for text.size() + 1); answers the count.
int toUcs4(QString const& text, wchar_t* out)
{
  const QChar* p = text.constData();
  const QChar* end = p + text.size();
  int n = 0;
  while (p < end) {
    const char16_t u = p->unicode();
    ++p;
    if (QChar::isHighSurrogate(u) && p < end && p->isLowSurrogate()) {
      out[n++] = static_cast<wchar_t>(QChar::surrogateToUcs4(u, p->unicode()));
      ++p;
    } else if (QChar::isSurrogate(u)) {
      out[n++] = static_cast<wchar_t>(QChar::ReplacementCharacter);
    } else {
      out[n++] = static_cast<wchar_t>(u);
    }
  }
  out[n] = 0;
  return n;
}

} // namespace

QString vqToQString(vqString const& text)
{
  const wchar_t* chars = text;
  if (!chars)
    return QString();
  // Text below the surrogates (nearly all) is copied unit by unit; the rest
  // (a leading byte-order mark among it, which the decoder drops) takes
  // Qt's decoder.
  int size = 0;
  bool plain = true;
  for (; chars[size] != 0; ++size)
    plain = plain && static_cast<unsigned>(chars[size]) < 0xD800u;
  if (!plain || size == 0)
    return QString::fromUcs4(reinterpret_cast<const uint*>(chars), size);
  QString converted(size, Qt::Uninitialized);
  QChar* out = converted.data();
  for (int i = 0; i < size; ++i)
    out[i] = QChar(static_cast<char16_t>(chars[i]));
  return converted;
}

void vqAssignText(vqString* target, QString const& text)
{
  // Straight into the string's part: the buffer is never the target's own,
  // so the one copy the part makes is enough.
  if (text.size() < kStackText) {
    wchar_t buffer[kStackText];
    toUcs4(text, buffer);
    *target->getImpl() = buffer;
    return;
  }
  std::unique_ptr<wchar_t[]> buffer(new wchar_t[static_cast<size_t>(text.size()) + 1]);
  toUcs4(text, buffer.get());
  *target->getImpl() = buffer.get();
}

vqString vqToVqString(QString const& text)
{
  vqString s;
  vqAssignText(&s, text);
  return s;
}

vqStringArrayPtr::vqStringArrayPtr(vqStringArray const& texts)
{
  const unsigned int n = texts.getSize();
  m_list.reserve(static_cast<int>(n));
  try {
    for (unsigned int i = 0; i < n; ++i) {
      std::unique_ptr<QString> s(new QString(vqToQString(texts[i])));
      m_list.append(s.get());
      s.release();
    }
  } catch (...) {
    QListClear();
    throw;
  }
}

vqStringArrayPtr::~vqStringArrayPtr() noexcept(false)
{
  // The copies are made before the elements go, then the elements go
  // whatever the delivery did.
  struct Clear {
    vqStringArrayPtr* self;
    ~Clear() { self->QListClear(); }
  } clear{this};
  vqDeliver(m_watch, [this] { writeBack(); });
}

void vqStringArrayPtr::writeBack()
{
  if (!m_target)
    return;
  m_target->clear();
  for (QString* s : qAsConst(m_list))
    m_target->add(s ? vqToVqString(*s) : vqString());
}

void vqStringArrayPtr::QListClear()
{
  for (QString* s : qAsConst(m_list))
    delete s;
  m_list.clear();
}
