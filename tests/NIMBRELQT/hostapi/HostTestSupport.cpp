/*
 * Starts the application with its LISP engine for each test and gives tests short calls to open a
 * drawing, run LISP in it and read the result as text. SetUp must have run first, because Manager
 * reaches the documents through the application object. Results travel as kit chains, which Text
 * flattens for comparison. On teardown the engine is unloaded last, so its code is still there
 * while the application shuts down.
 */
#include "HostTestSupport.h"
#include "JxSendCommand.h"
#include <CJxLISP.h>
#include <QCoreApplication>
#include <sstream>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

void HostApplication::SetUp()
{
  StartedApplication::SetUp();
  ASSERT_TRUE(lisp.Load()) << "the LISP engine's library is missing";
}

void HostApplication::TearDown()
{
  StartedApplication::TearDown();
  lisp.Unload();
}

namespace JxHostTest {

CJxDocumentManagerImpl& Manager() { return *HostApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

CJxDocumentImpl* NewDocument()
{
  return dynamic_cast<CJxDocumentImpl*>(Manager().NewDocument(CJxString(), 0, OdString(), CJxString()));
}

OdResBufPtr Evaluate(CJxDocumentImpl* document, const wchar_t* text)
{
  OdResBufPtr result;
  document->GetJxLISPRadozu()->ExecuteLISP(CJxString(text), result, true);
  return result;
}

// Each line becomes one item ending in a line feed, and an item of type 5000 closes the chain.
// Head owns the chain while tail only points at its last item. Without lines, head stays null and
// no closing item is added.
OdResBufPtr RunLines(CJxDocumentImpl* document, const std::vector<std::wstring>& lines)
{
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  for (const std::wstring& line : lines) {
    OdResBufPtr item = OdResBuf::newRb(1000, OdString(line + L"\n"));
    if (tail)
      tail = tail->setNext(item.get());
    else {
      head = item;
      tail = head.get();
    }
  }
  if (tail)
    tail->setNext(OdResBuf::newRb(5000).get());
  CJxSystemServices::CJxExpressionParserData data;
  return JxSendCommand(true, document, &data, head);
}

// The answer keeps the type prefix that Text writes, so a symbol holding ab compares as "5005:ab".
std::wstring Symbol(CJxDocumentImpl* document, const wchar_t* name)
{
  return Text(Evaluate(document, (std::wstring(L"(vl-princ-to-string ") + name + L")").c_str()));
}

std::wstring Text(const OdResBufPtr& chain)
{
  std::wostringstream out;
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next()) {
    if (p.get() != chain.get())
      out << L' ';
    out << p->restype() << L':';
    switch (p->kind()) {
    case OdResBuf::kString: out << p->getString().c_str(); break;
    case OdResBuf::kDouble: out << p->getDouble(); break;
    case OdResBuf::kPoint: {
      const OdGePoint3d q = p->getPoint3d();
      out << q.x << L',' << q.y << L',' << q.z;
      break;
    }
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kBool: out << p->getInt64(); break;
    default: break;
    }
  }
  return out.str();
}

} // namespace JxHostTest
