// An add-in for the tests of the service hub, built as outside libraries
// are, against the kernel's interfaces alone. Loaded, it registers LISP
// functions:
//   (svcthrow kind)      throws from the handler of an event it posts, which
//                        the outermost event loop delivers: 2 the kit's
//                        error "SVC-ERROR-TEXT", 3 the kit's cancel;
//   (svcnested kind)     throws the same from a handler inside a nested
//                        event loop and answers what the loop's caller
//                        caught;
//   (svcbox text caption flags)  the hub's message box, its answer (also
//                        printed: "SVCBOX <caption> <answer>");
//   (svcboxclose ms)     closes the modal box open after ms, as closing its
//                        window does;
//   (svcfiledialogs)     both file dialog forms with null out arguments;
//   (svcbagfiler)        a line written through a filer the hub makes: the
//                        number of groups and whether group 10 is among them;
//                        then a filer over a chain of two items read one
//                        item past its end: the codes read and atEOF;
//   (svcsym "name")      whether the program offers a C function of that
//                        name, and its answer;
//   (svchelp "topic")    the hub's general help;
//   (svcassert)          whether the kit has an assertion handler, after a
//                        failed assertion "svc_cond" of svc_file.cpp:4242
//                        is reported to it;
//   (svcextents)         the drawn extents of a point closed again, open
//                        for read, and of a placing of a block of a text;
//   (svcnet method url wait [name value ...])  a "GET" or "POST" through the
//                        application's network access manager, with the
//                        form fields given (values sent as their UTF-8
//                        bytes), no receiver; wait 1 waits, 2 waits with no
//                        time-out: "err=<code> body=<body>" of the reply;
//                        wait 0: "sent" (or "null" when nothing was sent).
#include <CJxAPI.h>
#include <CJxBagFiler.h>
#include <CJxDatabase.h>
#include <CJxDbExtension.h>
#include <CJxDocument.h>
#include <CJxLISP.h>
#include <CJxNetworkAccessManager.h>
#include <CJxSystemServices.h>
#include <OdDbBlockReference.h>
#include <OdKit.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <OdDbText.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

struct Args {
  CJxAPI* api;
  krt_resbufW* head;
  explicit Args(CJxAPI* a) : api(a), head(a->krt_getargsW()) {}
  ~Args() { api->krt_relrbW(head); }
  const krt_resbufW* at(int i) const
  {
    const krt_resbufW* rb = head;
    while (rb && i-- > 0)
      rb = rb->rbnext;
    return rb;
  }
  int number(int i, int fallback = 0) const
  {
    const krt_resbufW* rb = at(i);
    if (rb && rb->restype == 5003)
      return rb->resval.rint;
    if (rb && rb->restype == 5010)
      return int(rb->resval.rlong);
    return fallback;
  }
  std::wstring text(int i) const
  {
    const krt_resbufW* rb = at(i);
    return rb && rb->restype == 5005 && rb->resval.rstring ? std::wstring(rb->resval.rstring) : std::wstring();
  }
};

CJxSystemServices* hub() { return GetJxSystemServices(); }

int answerText(CJxAPI* api, const std::wstring& text) { return api->krt_retstrW(text.c_str()); }

void throwKind(int kind)
{
  if (kind == 2)
    throw OdError(eInvalidInput, OdString(L"SVC-ERROR-TEXT"));
  throw OdEdCancel();
}

// Throws from its handler of the event posted to it.
class Thrower : public QObject {
public:
  explicit Thrower(int kind) : m_kind(kind) { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
  bool event(QEvent* event) override
  {
    if (event->type() != QEvent::User)
      return QObject::event(event);
    throwKind(m_kind);
    return true;
  }

private:
  int m_kind;
};

// The throwers of (svcthrow): they go before this library does.
std::vector<QPointer<Thrower>> g_throwers;

int svcthrow()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  g_throwers.emplace_back(new Thrower(Args(api).number(0, 2)));
  return api->krt_retvoid();
}

int svcnested()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const int kind = Args(api).number(0, 2);
  QEventLoop loop;
  const Thrower thrower(kind);
  // (Objects of this function's own: nothing of Qt's keeps code of this
  // library once they went.)
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, &loop, &QEventLoop::quit);
  safety.start(5000);
  std::wstring caught = L"NOTHING";
  try {
    loop.exec();
  } catch (const OdEdCancel&) {
    caught = L"CANCEL";
  } catch (const OdError& e) {
    caught = std::wstring(L"ERROR ") + e.description().c_str();
  }
  return answerText(api, caught);
}

int svcbox()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const int answer =
    hub()->MessageBox(CJxString(a.text(0).c_str()), CJxString(a.text(1).c_str()), unsigned(a.number(2)));
  // Also where a test of the window reads it.
  std::printf("SVCBOX %ls %d\n", a.text(1).c_str(), answer);
  std::fflush(stdout);
  return api->krt_retint(answer);
}

int svcboxclose()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  QTimer::singleShot(Args(api).number(0, 500), qApp, []() {
    if (QWidget* box = QApplication::activeModalWidget())
      box->close();
  });
  return api->krt_retvoid();
}

int svcfiledialogs()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  CJxUserIO::_FileNameRetVal ret = CJxUserIO::eFileNameCancelled;
  const CJxString none;
  const int single = hub()->FileDialog(&ret, static_cast<CJxString*>(nullptr), 0, CJxUserIO::eFileNameOpen, none,
                                       none, none, none, nullptr, nullptr, CJxUserIO::eFileNameNoFlags, nullptr);
  const int several =
    hub()->FileDialog(&ret, static_cast<std::vector<CJxString>*>(nullptr), 0, CJxUserIO::eFileNameOpen, none, none,
                      none, none, nullptr, nullptr, CJxUserIO::eFileNameNoFlags, nullptr);
  return answerText(api, L"single=" + std::to_wstring(single) + L" several=" + std::to_wstring(several));
}

OdDbDatabase* activeDatabase()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxDatabase() : nullptr;
}

OdDbObjectId appendToModel(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr model =
    OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  return model->appendOdDbEntity(entity);
}

int svcbagfiler()
{
  CJxAPI* api = JXAPI();
  OdDbDatabase* db = activeDatabase();
  if (!api || !db)
    return -5001;
  OdSmartPtr<CJxBagFiler> filer = hub()->CreateBagFiler(db, 27, nullptr, true);
  if (filer.isNull())
    return answerText(api, L"no filer");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 0));
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  const OdDbObjectId id = appendToModel(db, line.get());
  line.release();
  OdDbObjectPtr read = id.safeOpenObject(OdDb::kForRead);
  read->dxfOut(filer.get());
  int groups = 0;
  bool start = false;
  for (const krt_resbufW* rb = filer->getResBuf(); rb; rb = rb->rbnext) {
    ++groups;
    start = start || rb->restype == 10;
  }
  std::wstring answer = L"groups=" + std::to_wstring(groups) + L" start=" + std::to_wstring(int(start));
  wchar_t layer[] = L"0";
  wchar_t type[] = L"X";
  krt_resbufW second = {nullptr, 8, {}};
  second.resval.rstring = layer;
  krt_resbufW first = {&second, 0, {}};
  first.resval.rstring = type;
  OdSmartPtr<CJxBagFiler> reader = hub()->CreateBagFiler(db, 31, &first, false);
  if (reader.isNull())
    return answerText(api, answer + L" no reader");
  answer += L" read=";
  for (int i = 0; i < 3; ++i)
    answer += std::to_wstring(reader->nextItem()) + (i < 2 ? L"," : L"");
  answer += L" eof=" + std::to_wstring(int(reader->atEOF()));
  return answerText(api, answer);
}

int svcassert()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const bool hooked = odGetAssertFunc() != nullptr;
  odAssert("svc_cond", "svc_file.cpp", 4242);
  return answerText(api, hooked ? L"hooked" : L"none");
}

int svcsym()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  std::string name;
  for (wchar_t c : Args(api).text(0))
    name += char(c);
  void* found = dlsym(RTLD_DEFAULT, name.c_str());
  if (!found)
    return answerText(api, L"missing");
  const bool answer = reinterpret_cast<bool (*)()>(found)();
  return answerText(api, L"found answers " + std::to_wstring(int(answer)));
}

int svchelp()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  hub()->Help(CJxString(Args(api).text(0).c_str()));
  return api->krt_retvoid();
}

// The code the hook answers, or the kit's error it raised.
std::wstring extentsOf(const OdDbEntity* entity)
{
  CJxDbExtension* extension = GetJxDbExtension();
  if (!extension)
    return L"none";
  try {
    OdGeExtents3d extents;
    return std::to_wstring(int(extension->getGeomExtents(entity, extents, false, false)));
  } catch (const OdError& e) {
    return L"raised " + std::to_wstring(int(e.code()));
  }
}

int svcextents()
{
  CJxAPI* api = JXAPI();
  OdDbDatabase* db = activeDatabase();
  if (!api || !db)
    return -5001;
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(5, 6, 0));
  const OdDbObjectId pointId = appendToModel(db, point.get());
  // Closed again: the pointer stays, the open does not.
  const OdDbEntity* closed = point.get();
  point.release();
  std::wstring answer = L"closed=" + extentsOf(closed);
  {
    OdDbEntityPtr open = OdDbEntity::cast(pointId.safeOpenObject(OdDb::kForRead).get());
    answer += L" open=" + extentsOf(open.get());
  }
  // A text in a block, measured through a placing of the block (the kit
  // reads the block's entities under the placing's open).
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(L"SVCTEXTBLOCK"));
  const OdDbObjectId blockId = blocks->add(block.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OdString(L"in a block"));
  text->setHeight(2);
  block->appendOdDbEntity(text.get());
  text.release();
  block.release();
  blocks.release();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(20, 0, 0));
  const OdDbObjectId referenceId = appendToModel(db, reference.get());
  reference.release();
  {
    OdDbEntityPtr open = OdDbEntity::cast(referenceId.safeOpenObject(OdDb::kForRead).get());
    answer += L" placed=" + extentsOf(open.get());
  }
  return answerText(api, answer);
}

int svcnet()
{
  CJxAPI* api = JXAPI();
  CJxNetworkAccessManager* manager = hub() ? hub()->GetJxNetworkAccessManager() : nullptr;
  if (!api || !manager)
    return -5001;
  Args a(api);
  CJxNetworkAccessManager::AccessData data;
  data.request = QNetworkRequest(QUrl(QString::fromStdWString(a.text(1))));
  data.wait = a.number(2) != 0;
  data.noTimeout = a.number(2) == 2;
  for (int i = 3; a.at(i) && a.at(i + 1); i += 2)
    data.parameters.append({CJxString(a.text(i).c_str()), QString::fromStdWString(a.text(i + 1)).toUtf8()});
  QNetworkReply* reply = a.text(0) == L"POST" ? manager->post(data) : manager->get(data);
  if (!reply)
    return answerText(api, L"null");
  if (!data.wait)
    return answerText(api, L"sent");
  const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
  return answerText(api, L"err=" + std::to_wstring(int(reply->error())) + L" body=" +
                           QString::fromUtf8(body).toStdWString());
}

} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"SVCTHROW", svcthrow);
    api->krt_register_funcW(L"SVCNESTED", svcnested);
    api->krt_register_funcW(L"SVCBOX", svcbox);
    api->krt_register_funcW(L"SVCBOXCLOSE", svcboxclose);
    api->krt_register_funcW(L"SVCFILEDIALOGS", svcfiledialogs);
    api->krt_register_funcW(L"SVCBAGFILER", svcbagfiler);
    api->krt_register_funcW(L"SVCASSERT", svcassert);
    api->krt_register_funcW(L"SVCSYM", svcsym);
    api->krt_register_funcW(L"SVCHELP", svchelp);
    api->krt_register_funcW(L"SVCEXTENTS", svcextents);
    api->krt_register_funcW(L"SVCNET", svcnet);
  }
  if (message == kJxLispAppUnloading) {
    for (QPointer<Thrower>& thrower : g_throwers)
      delete thrower.data();
    g_throwers.clear();
  }
  return 5100;
}
