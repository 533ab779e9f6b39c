#include "CJxDocumentManagerImpl.h"
#include <CJxEditorReactor.h>
#include <OdEditor.h>
#include <QFile>
#include <algorithm>
#include <set>

namespace {

// A live view of the manager's list of documents.
class CJxDocumentIteratorImpl : public CJxDocumentIterator {
public:
  void Init(const std::vector<CJxDocumentPtr>* list) { m_list = list; m_pos = 0; }
  bool Done() const override { return !m_list || m_pos >= m_list->size(); }
  void Step() override { ++m_pos; }
  CJxDocument* Document() override { return Done() ? nullptr : (*m_list)[m_pos].get(); }
  void Seek(const CJxDocument* document) override
  {
    m_pos = 0;
    while (!Done() && (*m_list)[m_pos].get() != document)
      ++m_pos;
  }
  void Start() override { m_pos = 0; }
private:
  const std::vector<CJxDocumentPtr>* m_list = nullptr;
  size_t m_pos = 0;
};

} // namespace

CJxDocumentManagerImpl::CJxDocumentManagerImpl() = default;
CJxDocumentManagerImpl::~CJxDocumentManagerImpl() = default;

CJxDocument* CJxDocumentManagerImpl::GetDocumentByIndex(OdUInt16 index) const
{
  return index < m_documents.size() ? m_documents[index].get() : nullptr;
}

CJxDocument* CJxDocumentManagerImpl::GetDocumentByJxNumber(OdUInt16 number) const
{
  for (const CJxDocumentPtr& d : m_documents)
    if (d->GetJxNumber() == OdInt16(number))
      return d.get();
  return nullptr;
}

void CJxDocumentManagerImpl::AddReactor(CJxDocumentManagerReactor* reactor)
{
  if (reactor && !HasReactor(reactor))
    m_reactors.push_back(reactor);
}

void CJxDocumentManagerImpl::RemoveReactor(CJxDocumentManagerReactor* reactor)
{
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it != m_reactors.end())
    *it = nullptr;
}

bool CJxDocumentManagerImpl::HasReactor(const CJxDocumentManagerReactor* reactor) const
{
  return reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

void CJxDocumentManagerImpl::DoReactorCall(CJxDocument* document, const CJxString& text, int a, int b, bool flag,
                                           DocFn f1, DocTextFn f2, DocTextIntsFn f3, BoolFn f4)
{
  if (m_deliveryDepth == 0)
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr), m_reactors.end());
  struct DepthGuard {
    unsigned& depth;
    unsigned before;
    explicit DepthGuard(unsigned& d) : depth(d), before(d) { ++depth; }
    ~DepthGuard() { depth = before; }
  } guard(m_deliveryDepth);
  const size_t count = m_reactors.size();
  for (size_t i = 0; i < count && i < m_reactors.size(); ++i) {
    CJxDocumentManagerReactor* r = m_reactors[i];
    if (!r)
      continue;
    if (f1) (r->*f1)(document);
    if (f2) (r->*f2)(document, text);
    if (f3) (r->*f3)(document, text, a, b);
    if (f4) (r->*f4)(flag);
  }
}

OdInt16 CJxDocumentManagerImpl::GetFreeJxNumber() const
{
  std::set<OdInt16> used;
  for (const CJxDocumentPtr& d : m_documents)
    used.insert(d->GetJxNumber());
  OdInt16 n = 0;
  for (OdInt16 u : used) {
    if (u != n)
      break;
    ++n;
  }
  return n;
}

CJxDocument* CJxDocumentManagerImpl::SetActiveDocumentImpl(CJxDocument* document)
{
  CJxDocument* previous = m_active;
  if (m_active && m_active == document)
    return m_active;
  if (std::none_of(m_documents.begin(), m_documents.end(), [document](const CJxDocumentPtr& d) { return d.get() == document; }))
    return m_active;
  if (previous)
    Fire_DocumentToBeDeactivated(previous);
  Fire_DocumentToBeActivated(document);
  m_active = document;
  Fire_DocumentActivated(document);
  Fire_DocumentBecameCurrent(document);
  OnDocumentActivated(document);
  return previous;
}

CJxDocument* CJxDocumentManagerImpl::SetActiveDocumentImpl(QWidget* window)
{
  if (m_active && m_active->GetDocumentWindow() == window)
    return m_active;
  for (const CJxDocumentPtr& d : m_documents) {
    if (d->GetDocumentWindow() != window)
      continue;
    CJxDocument* previous = m_active;
    if (previous)
      Fire_DocumentToBeDeactivated(previous);
    Fire_DocumentToBeActivated(d.get());
    m_active = d.get();
    Fire_DocumentActivated(d.get());
    Fire_DocumentBecameCurrent(d.get());
    return previous;
  }
  return m_active;
}

void CJxDocumentManagerImpl::Destroy()
{
  for (size_t n = m_documents.size(); n > 0; --n) {
    if (n - 1 < m_documents.size())
      CloseDocument(m_documents[n - 1].get());
  }
}

void CJxDocumentManagerImpl::OnIdle()
{
  for (size_t i = 0; i < m_documents.size(); ++i)
    OnDocumentIdle(m_documents[i].get());
}

CJxDocumentIteratorPtr CJxDocumentManagerImpl::CreateDocumentIterator()
{
  OdSmartPtr<CJxDocumentIteratorImpl> it(new OdRxObjectImpl<CJxDocumentIteratorImpl>, kOdRxObjAttach);
  it->Init(&m_documents);
  return CJxDocumentIteratorPtr(it.get());
}

void CJxDocumentManagerImpl::CancelDocumentCreation(CJxDocumentImpl* document, CJxDocument*)
{
  CJxDocument* d = AsDocument(document);
  Fire_DocumentCreateCanceled(d);
  CloseDocument(d);
}

void CJxDocumentManagerImpl::AppendDocument(CJxDocument* document)
{
  document->SetJxNumber(GetFreeJxNumber());
  m_documents.push_back(CJxDocumentPtr(document));
}

bool CJxDocumentManagerImpl::guessFormat(const QString& fileName, QString& format)
{
  format.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = f.read(100);
  if (bytes.isEmpty())
    return false;
  QString signature;
  for (char c : bytes) {
    const QChar ch = QChar::fromLatin1(c);
    if (ch.isLetter() || ch.isDigit())
      signature += ch;
  }
  if (!signature.isEmpty()) {
    if (signature.startsWith(QLatin1String("AC"), Qt::CaseInsensitive))
      format = QStringLiteral("dwg");
    else if (signature.contains(QLatin1String("AC"), Qt::CaseInsensitive))
      format = QStringLiteral("dxf");
    else if (signature.startsWith(QLatin1String("DWF"), Qt::CaseInsensitive))
      format = QStringLiteral("dwf");
    else if (signature.contains(QLatin1String("PCAD"), Qt::CaseInsensitive))
      format = QStringLiteral("qvz");
  }
  return !format.isEmpty();
}
