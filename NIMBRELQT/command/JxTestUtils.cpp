/*
 * Runs the test harness: it keeps a stack of test contexts and publishes five LISP functions and
 * one command while a context is installed. The top context decides which document is tested, so
 * captures, tracker pictures and the LISP answers follow the context installed last. A LISP call
 * carries no object with it: the function finds the harness through GetJxTestUtils, from there the
 * context, its document and the document's CJxAPI, and fails when a link is absent.
 * JxTestUtilsInitialize must therefore run before a context can be installed. The stack and the
 * default context are changed under one recursive mutex.
 */
#include "JxTestUtils.h"
#include <CJxAPI.h>
#include <CJxCommand.h>
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxIncrementalTimer.h>
#include <CJxInputPointManager.h>
#include <CJxRenderBaseGate.h>
#include <CJxReplacingFile.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxView.h>
#include <OdEdCommand.h>
#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QMutexLocker>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A picture written at a name a script gives: in the place of whatever
// stands there (a link there, never what it names), in the format its
// suffix names.
bool saveImage(const QImage& image, const QString& file)
{
  // The picture is encoded in memory first, so Write is reached only after the encoding succeeded;
  // a failed encoding leaves the file that stands there as it was. The suffix is lowered before
  // use: "shot.PNG" asks for "png".
  QByteArray bytes;
  QBuffer buffer(&bytes);
  const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format.isEmpty() ? nullptr : format.constData()) &&
         CJxReplacingFile::Write(file, bytes);
}

// Owned here, from JxTestUtilsInitialize to JxTestUtilsUninitialize; the framework holds the same
// pointer through SetJxTestUtils.
CJxTestUtilsImpl* g_testUtils = nullptr;

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

// The command that saves the picture of the trackers after the pointer
// moved to the origin.
class CJxCommandJXATF : public CJxCommand {
public:
  CJxCommandJXATF()
  {
    SetGlobalName(CJxString(L"_JXATF_TR"));
    SetLocalName(CJxString(L"JXATF_TR"));
    AddFlags(0x5840003);
  }
  int Execute(CJxCommandContext*) override
  {
    // Asks the framework for the harness at each run and goes through its public interface, so the
    // picture is of the document under test, which need not be the one the command was typed in.
    CJxTestUtils* utils = GetJxTestUtils();
    if (!utils)
      return kRtError;
    QImage image;
    if (!utils->TestGSTrackers(image, OdGePoint3d(0, 0, 0), 0))
      return kRtError;
    saveImage(image, QStringLiteral("jxatf_tr.png"));
    return kRtNormal;
  }
};
// The command stack receives the address of this object, so it has to exist for as long as the
// command is registered; static storage provides that.
CJxCommandJXATF g_commandJXATF;

// A function here takes no arguments and no document; it fetches both itself through
// GetCurrentTestKRT and Arguments.
struct TestFunction {
  const wchar_t* name;
  int (*function)();
};
// Both RegisterTestFuncs and UnregisterTestFuncs walk this table, so an entry added here is
// registered and taken back without further changes.
const TestFunction kTestFunctions[] = {
  {L"jxatf_statistics", &JxTestKRT::Statistics},
  {L"jxatf_reportteststatus", &JxTestKRT::ReportTestStatus},
  {L"jxatf_comparepictures", &JxTestKRT::ComparePictures},
  {L"jxatf_getsourcefolder", &JxTestKRT::GetSourceFolder},
  {L"jxatf_getdestinationfolder", &JxTestKRT::GetDestinationFolder},
};

// Calls act for the documents open now; those that come later reach the harness through
// DatabaseAttached. Does nothing without a document manager.
void eachDocument(const std::function<void(CJxDocument*)>& act)
{
  CJxDocumentManager* manager = documentManager();
  if (!manager)
    return;
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    act(manager->GetDocumentByIndex(i));
}

} // namespace

// --- the default context

CJxDefaultTestContext::CJxDefaultTestContext()
  : m_source(L"."), m_destination(QDir::tempPath())
{
}

// Looked up anew at each call, so this context follows the user from drawing to drawing instead of
// staying with the one it was installed in.
CJxDocument* CJxDefaultTestContext::GetJxDocument() const { return ACTIVE_DOCUMENT(); }

void CJxDefaultTestContext::ReportStatus(bool success, const CJxString& text, const CJxString&, unsigned long)
{
  // The line is markup, so the reported text is escaped before it goes in: "a<b" becomes "a&lt;b"
  // and can't open a tag of its own. The source and the number passed to this method are not
  // shown.
  const QString line =
    success ? QCoreApplication::translate("CJxDefaultTestContext", "<p style=\"color:#009900\">SUCCESS: %1</p>")
            : QCoreApplication::translate("CJxDefaultTestContext",
                                          "<p style=\"color:#990000;font-weight:bold\">FAILURE: %1</p>");
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(line.arg(text.toQString().toHtmlEscaped())), GetJxDocument());
}

CJxString CJxDefaultTestContext::GetSourceFolder() const
{
  // The folder is read again on each call and kept in m_source, which is why that field is
  // mutable. When no document is active, or the variable gives nothing, the answer is the last
  // folder found, and "." only if there never was one.
  if (CJxDocument* document = GetJxDocument())
    if (CJxDatabase* database = document->GetJxDatabase()) {
      OdResBufPtr folder = database->getSysVar(OdString(L"DWGPREFIX"));
      if (!folder.isNull())
        m_source = CJxString(folder->getString());
    }
  return m_source;
}

// --- the harness

CJxTestUtilsImpl::~CJxTestUtilsImpl()
{
  // The default context is the only one the harness owns. Contexts passed to InstallTestContext
  // belong to their callers, who must keep them alive until they are removed.
  delete m_defaultContext;
}

IJxTestContext* CJxTestUtilsImpl::Context() const
{
  // The lock covers the lookup, not the use of the pointer: the caller must see to it that the
  // context isn't deleted while it works with it.
  QMutexLocker lock(&m_mutex);
  return m_contexts.empty() ? nullptr : m_contexts.back();
}

int CJxTestUtilsImpl::GetContextCount() const
{
  QMutexLocker lock(&m_mutex);
  return int(m_contexts.size());
}

void CJxTestUtilsImpl::InstallTestContext(IJxTestContext* context)
{
  if (!context)
    return;
  QMutexLocker lock(&m_mutex);
  // Emptiness is noted before the erase. Otherwise installing the sole context a second time would
  // look like a first installation. With A and B in the stack, installing A again gives B, A, so A
  // becomes current and B comes back when A is removed.
  const bool wasEmpty = m_contexts.empty();
  m_contexts.erase(std::remove(m_contexts.begin(), m_contexts.end(), context), m_contexts.end());
  m_contexts.push_back(context);
  CJxDocumentManager* manager = documentManager();
  if (!wasEmpty || !manager || m_registered)
    return;
  // Set before the listener is added, because DatabaseAttached and DatabaseDetached act only while
  // this flag is true.
  m_registered = true;
  manager->AddReactor(this);
  eachDocument([this](CJxDocument* document) { RegisterTestFuncs(document); });
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->addCommand(&g_commandJXATF);
}

void CJxTestUtilsImpl::RemoveTestContext(IJxTestContext* context)
{
  QMutexLocker lock(&m_mutex);
  // A context that isn't in the stack changes nothing there. When others remain, the one now last
  // becomes current and the registrations stay.
  auto it = std::find(m_contexts.begin(), m_contexts.end(), context);
  if (it != m_contexts.end())
    m_contexts.erase(it);
  CJxDocumentManager* manager = documentManager();
  if (!m_contexts.empty() || !manager || !m_registered)
    return;
  // Mirrors InstallTestContext: listener, functions in the open documents, command. Clearing the
  // flag first makes further calls on an empty stack return early, so nothing is taken back twice.
  m_registered = false;
  manager->RemoveReactor(this);
  eachDocument([this](CJxDocument* document) { UnregisterTestFuncs(document); });
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeCmd(g_commandJXATF.groupName(), g_commandJXATF.globalName());
}

void CJxTestUtilsImpl::InstallDefaultContext()
{
  // InstallTestContext locks the same mutex again while this lock is held, so the mutex must stay
  // recursive; a plain one would block this thread for good. RemoveDefaultContext relies on it in
  // the same way.
  QMutexLocker lock(&m_mutex);
  if (!m_defaultContext)
    m_defaultContext = new CJxDefaultTestContext;
  InstallTestContext(m_defaultContext);
}

void CJxTestUtilsImpl::RemoveDefaultContext()
{
  QMutexLocker lock(&m_mutex);
  if (!m_defaultContext)
    return;
  // Out of the stack first, deleted second, so that Context can't hand out a pointer to a deleted
  // object. Setting the field to null lets a later InstallDefaultContext make a new one and keeps
  // the destructor from deleting it twice.
  RemoveTestContext(m_defaultContext);
  delete m_defaultContext;
  m_defaultContext = nullptr;
}

void CJxTestUtilsImpl::RegisterTestFuncs(CJxDocument* document)
{
  // A null document, or one without its host interface, is passed over silently.
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  if (!api)
    return;
  for (const TestFunction& f : kTestFunctions)
    api->krt_register_funcW(f.name, f.function);
}

void CJxTestUtilsImpl::UnregisterTestFuncs(CJxDocument* document)
{
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  if (!api)
    return;
  for (const TestFunction& f : kTestFunctions)
    api->krt_unregisterW(f.name);
}

void CJxTestUtilsImpl::DatabaseAttached(CJxDocument* document)
{
  // Serves documents that get their database after the first context was installed;
  // InstallTestContext handled those open at that moment.
  if (m_registered)
    RegisterTestFuncs(document);
}

void CJxTestUtilsImpl::DatabaseDetached(CJxDocument* document)
{
  if (m_registered)
    UnregisterTestFuncs(document);
}

CJxDocument* CJxTestUtilsImpl::documentUnderTest() const
{
  // The active document is used only when no context is installed. A context that gives no
  // document yields null, and the captures then fail rather than picture some other drawing.
  IJxTestContext* context = Context();
  return context ? context->GetJxDocument() : ACTIVE_DOCUMENT();
}

bool CJxTestUtilsImpl::TestGSCapture(QImage& image)
{
  // Emptied first, so a caller never keeps an older picture when there is no device to capture.
  image = QImage();
  CJxDocument* document = documentUnderTest();
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  if (!device)
    return false;
  // A QImage with a side of 0 is a null image without memory, so each side is at least 1: a device
  // of 0 x 600 gets a picture of 1 x 600.
  image = QImage(std::max(1, device->GetWidth()), std::max(1, device->GetHeight()), QImage::Format_RGB32);
  return device->Capture(image);
}

bool CJxTestUtilsImpl::TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags)
{
  image = QImage();
  CJxDocument* document = documentUnderTest();
  if (!document)
    return false;
  CJxView* view = document->GetActiveJxView();
  // Turns the world point into a pixel and plays a mouse move there, without a button or key. When
  // the document has no active view, the move goes to pixel (0, 0).
  const QPointF pixel = view ? view->WorldToPixel(point) : QPointF();
  QMouseEvent move(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The overload below reads up to the null entry, so the array must end with one. The event lives
  // on this stack frame and is valid only during the call.
  QEvent* events[] = {&move, nullptr};
  return TestGSTrackers(image, events, flags);
}

bool CJxTestUtilsImpl::TestGSTrackers(QImage& image, QEvent** events, unsigned int flags)
{
  image = QImage();
  CJxDocument* document = documentUnderTest();
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  if (!device)
    return false;
  // Without events the trackers are drawn as they stand. With events, the document's input object
  // must also be a CJxInputPointManager; otherwise the call fails before anything is drawn.
  if (events && events[0]) {
    auto* manager = dynamic_cast<CJxInputPointManager*>(document->GetJxUserIO());
    if (!manager)
      return false;
    // The events are applied in order before the drawing, so the picture shows the state after the
    // last one.
    for (QEvent** e = events; *e; ++e)
      manager->UpdateTrackers(*e);
  }
  CJxRenderBaseGate* gate = GetJxRenderBaseGate();
  return gate && gate->DrawTrackers(device, image, flags);
}

// --- the process's harness

void JxTestUtilsInitialize()
{
  // A second call keeps the existing harness, and with it the installed contexts.
  if (g_testUtils)
    return;
  g_testUtils = new CJxTestUtilsImpl;
  SetJxTestUtils(g_testUtils);
}

void JxTestUtilsUninitialize()
{
  if (!g_testUtils)
    return;
  // The framework's pointer is cleared before the deletion, so GetJxTestUtils can't return a
  // deleted harness in between.
  SetJxTestUtils(nullptr);
  delete g_testUtils;
  g_testUtils = nullptr;
}

bool JxTestUtilsExists() { return g_testUtils != nullptr; }

// --- the LISP functions

namespace {

// The arguments of the running function, released when it returns.
class Arguments {
public:
  // Takes the whole argument list at once. The items next() returns belong to this object and are
  // valid only while it lives.
  explicit Arguments(CJxAPI* api) : m_api(api), m_first(api->krt_getargsW()), m_next(m_first) {}
  // Releases from the head of the list, not from m_next, which has moved on with the reading.
  ~Arguments() { m_api->krt_relrbW(m_first); }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  // The next argument, or null when there is none.
  const krt_resbufW* next()
  {
    // At the end m_next is null and stays so; reading past the last argument is allowed and gives
    // null each time.
    const krt_resbufW* item = m_next;
    if (m_next)
      m_next = m_next->rbnext;
    return item;
  }
  // Also refuses a string item with a null pointer. text() doesn't check, so it may be called only
  // after this returned true.
  static bool isString(const krt_resbufW* item) { return item && item->restype == kRtString && item->resval.rstring; }
  static QString text(const krt_resbufW* item) { return QString::fromWCharArray(item->resval.rstring); }

private:
  CJxAPI* m_api;
  krt_resbufW* m_first;
  krt_resbufW* m_next;
};

// Prints the message as it is (never as a format) and answers nil.
int errorWithMsg(CJxAPI* api, const QString& message)
{
  // The message needs a harness and a current context; without them nothing is printed and only
  // the error code goes back.
  if (!GetJxTestUtils() || !JxTestKRT::GetCurrentTestContext() || !api)
    return kRtError;
  api->krt_printfW(L"%ls", message.toStdWString().c_str());
  api->krt_retnil();
  return kRtError;
}

QString tr(const char* text) { return QCoreApplication::translate("JxTestKRT", text); }

// Reads a string argument: missing and wrong kinds have messages of their own.
bool stringArgument(CJxAPI* api, Arguments& args, const char* missing, const char* wrong, QString& value,
                    int& result)
{
  // The argument is used up even when it is of the wrong kind. result is written only on failure
  // and is then what the caller has to return; on success only value is set.
  const krt_resbufW* item = args.next();
  if (!item) {
    result = errorWithMsg(api, tr(missing));
    return false;
  }
  if (!Arguments::isString(item)) {
    result = errorWithMsg(api, tr(wrong));
    return false;
  }
  value = Arguments::text(item);
  return true;
}

int countersStatistics(CJxAPI* api, Arguments& args)
{
  int result = kRtError;
  QString command;
  if (!stringArgument(api, args, "*Error*: No string parameter passed!\n", "*Error*: String parameter should be passed!\n",
                      command, result))
    return result;
  // Case doesn't matter: "GETTIMER" works too. These two commands need a timer key as a further
  // argument, the others take none.
  const bool getTimer = command.compare(QLatin1String("getTimer"), Qt::CaseInsensitive) == 0;
  const bool resetTimer = command.compare(QLatin1String("resetTimer"), Qt::CaseInsensitive) == 0;
  if (getTimer || resetTimer) {
    QString key;
    if (!stringArgument(api, args, "*Error*: Timer key should be passed!\n",
                        "*Error*: String should be passed as Timer key!\n", key, result))
      return result;
    CJxIncrementalTimer* timer = CJxIncrementalTimerManager::getTimer(CJxString(key), false, false);
    if (!timer)
      return errorWithMsg(api, tr("\n*Error*: No such Timer: ") + key);
    if (resetTimer) {
      timer->reset();
      api->krt_retnil();
      return kRtNormal;
    }
    const CJxIncrementalTimerInfo info = timer->getInfo();
    // The arguments are pairs of a type code and a value, closed by 0, so each value must have
    // exactly the type its code announces; the casts ensure this for the integers. The LISP list
    // reads: count, total, shortest and longest time in milliseconds, last depth, greatest depth,
    // enabled.
    krt_resbufW* list = api->krt_buildlistW(kRtLong, std::int32_t(info.count), kRtReal, info.totalMs, kRtReal,
                                            info.minMs, kRtReal, info.maxMs, kRtLong, std::int32_t(info.lastDepth),
                                            kRtLong, std::int32_t(info.maxDepth), kRtLong,
                                            std::int32_t(info.enabled), 0);
    if (!list)
      return errorWithMsg(api, tr("*Error*: Unable to create the result list\n"));
    api->krt_retlistW(list);
    // The list was built here and is released here, after it has been handed over as the answer.
    api->krt_relrbW(list);
    return kRtNormal;
  }
  if (command.compare(QLatin1String("resetAll"), Qt::CaseInsensitive) == 0)
    CJxIncrementalTimerManager::resetAll();
  else if (command.compare(QLatin1String("enableAll"), Qt::CaseInsensitive) == 0)
    CJxIncrementalTimerManager::enableAll(true);
  else if (command.compare(QLatin1String("disableAll"), Qt::CaseInsensitive) == 0)
    CJxIncrementalTimerManager::enableAll(false);
  else
    return errorWithMsg(api, tr("*Error*: No such command: ") + command + QLatin1Char('\n'));
  api->krt_retnil();
  return kRtNormal;
}

int graphicsStatistics(CJxAPI* api, Arguments& args)
{
  int result = kRtError;
  QString option;
  if (!stringArgument(api, args, "*Error*: option string parameter should be passed!\n",
                      "*Error*: option string parameter should be passed!\n", option, result))
    return result;
  // Lowered for the comparisons below, so an unknown option appears in lower case in the error
  // message.
  option = option.toLower();
  // The harness needs no null check: Statistics gets here only with an api, and GetCurrentTestKRT
  // finds that through the harness and its context.
  CJxTestUtils* utils = GetJxTestUtils();
  IJxTestContext* context = JxTestKRT::GetCurrentTestContext();
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  if (option == QLatin1String("capture")) {
    QString file;
    if (!stringArgument(api, args, "*Error*: filename string should be passed!\n",
                        "*Error*: filename string should be passed!\n", file, result))
      return result;
    QImage image;
    if (!utils->TestGSCapture(image))
      return errorWithMsg(api, tr("*Error*: TestGSCapture failed\n"));
    saveImage(image, file);
  } else if (option == QLatin1String("trackers")) {
    // The point comes before the file name and must have the type code kRtPoint3d; anything else
    // ends the call before a picture is made.
    const krt_resbufW* point = args.next();
    if (!point || point->restype != kRtPoint3d)
      return errorWithMsg(api, tr("*Error*: cursor point should be passed!\n"));
    QString file;
    if (!stringArgument(api, args, "*Error*: filename string should be passed!\n",
                        "*Error*: filename string should be passed!\n", file, result))
      return result;
    QImage image;
    const OdGePoint3d at(point->resval.rpoint[0], point->resval.rpoint[1], point->resval.rpoint[2]);
    if (!utils->TestGSTrackers(image, at, 0))
      return errorWithMsg(api, tr("*Error*: TestGSTrackers failed\n"));
    saveImage(image, file);
  } else if (option == QLatin1String("redraw")) {
    // Without a device there is nothing to redraw; the function still answers nil with kRtNormal,
    // and the same holds for "regen".
    if (CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr)
      device->Redraw();
  } else if (option == QLatin1String("regen")) {
    if (CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr)
      device->Regenerate();
  } else {
    return errorWithMsg(api, tr("*Error*: unknown option: ") + option + QLatin1Char('\n'));
  }
  api->krt_retnil();
  return kRtNormal;
}

} // namespace

IJxTestContext* JxTestKRT::GetCurrentTestContext()
{
  // Null both without a harness and with an empty context stack; callers treat the two alike.
  CJxTestUtils* utils = GetJxTestUtils();
  return utils ? utils->Context() : nullptr;
}

CJxAPI* JxTestKRT::GetCurrentTestKRT()
{
  IJxTestContext* context = GetCurrentTestContext();
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  return document ? document->GetJxAPI() : nullptr;
}

int JxTestKRT::Statistics()
{
  CJxAPI* api = GetCurrentTestKRT();
  if (!api)
    return kRtError;
  // One reader serves the whole call. The first argument is taken here, and the function chosen
  // goes on with the second: for "counters" "getTimer" "load", countersStatistics reads "getTimer"
  // and then "load".
  Arguments args(api);
  int result = kRtError;
  QString kind;
  if (!stringArgument(api, args, "*Error*: No string parameter passed!\n",
                      "*Error*: String parameter should be passed!\n", kind, result))
    return result;
  // The choice ignores case, while the error message shows the word as it was given.
  const QString lower = kind.toLower();
  if (lower == QLatin1String("counters"))
    return countersStatistics(api, args);
  if (lower == QLatin1String("gs"))
    return graphicsStatistics(api, args);
  return errorWithMsg(api, tr("*Error*: No such type of command: ") + kind + QLatin1Char('\n'));
}

int JxTestKRT::ReportTestStatus()
{
  CJxAPI* api = GetCurrentTestKRT();
  if (!api)
    return kRtError;
  Arguments args(api);
  int result = kRtError;
  QString kind, status, comment;
  if (!stringArgument(api, args, "*Error*: No string parameter passed!\n",
                      "*Error*: String parameter should be passed!\n", kind, result))
    return result;
  // Compared exactly, unlike the words of Statistics: "Report" is refused.
  if (kind != QLatin1String("report"))
    return errorWithMsg(api, tr("*Error*: No such type of command: ") + kind + QLatin1Char('\n'));
  if (!stringArgument(api, args, "*Error*: No status string parameter passed!\n",
                      "*Error*: String status parameter should be passed!\n", status, result))
    return result;
  if (!stringArgument(api, args, "*Error*: No comment parameter passed!\n",
                      "*Error*: String comment parameter should be passed!\n", comment, result))
    return result;
  // The status "Success" in whatever case counts as a success; each other word, such as "passed",
  // is reported as a failure.
  if (IJxTestContext* context = GetCurrentTestContext())
    context->ReportStatus(status.compare(QLatin1String("success"), Qt::CaseInsensitive) == 0, CJxString(comment),
                          CJxString(), 0);
  api->krt_retnil();
  return kRtNormal;
}

int JxTestKRT::ComparePictures()
{
  CJxAPI* api = GetCurrentTestKRT();
  if (!api)
    return kRtError;
  Arguments args(api);
  QString files[3];
  const char* messages[3] = {"*Error*: First parameter should be string!\n",
                             "*Error*: Second parameter should be string!\n",
                             "*Error*: Third parameter should be string!\n"};
  // A missing argument and one of the wrong kind get the same message here, which names the
  // position; hence no use of stringArgument.
  for (int i = 0; i < 3; ++i) {
    const krt_resbufW* item = args.next();
    if (!Arguments::isString(item))
      return errorWithMsg(api, tr(messages[i]));
    files[i] = Arguments::text(item);
  }
  // The limit must be of type kRtShort; a real number is refused even when its value is whole.
  const krt_resbufW* limit = args.next();
  if (!limit || limit->restype != kRtShort)
    return errorWithMsg(api, tr("*Error*: Fourth parameter should be int!\n"));
  const QImage source(files[0]);
  if (source.isNull())
    return errorWithMsg(api, tr("*Error*: Can't read source image!\n"));
  const QImage reference(files[1]);
  if (reference.isNull())
    return errorWithMsg(api, tr("*Error*: Can't read reference image!\n"));
  QImage difference;
  int differing = 0, tolerated = 0;
  // The script names the source first and the reference second, but the comparison takes the
  // reference first. The radius passed is 0.
  GetJxTestUtils()->CompareImages(reference, source, difference, 0, differing, tolerated);
  // An empty third name means that no picture of the differences is wanted.
  if (!files[2].isEmpty())
    saveImage(difference, files[2]);
  // The limit itself is already too many: with a limit of 10, a count of 9 answers T and 10
  // answers nil.
  if (differing < limit->resval.rint)
    api->krt_rett();
  else
    api->krt_retnil();
  return kRtNormal;
}

int JxTestKRT::GetSourceFolder()
{
  CJxAPI* api = GetCurrentTestKRT();
  IJxTestContext* context = GetCurrentTestContext();
  if (!api || !context)
    return kRtError;
  // The folder is a temporary string that lives to the end of this statement, so its characters
  // are valid only during the call.
  api->krt_retstrW(context->GetSourceFolder().c_str());
  return kRtNormal;
}

int JxTestKRT::GetDestinationFolder()
{
  CJxAPI* api = GetCurrentTestKRT();
  IJxTestContext* context = GetCurrentTestContext();
  if (!api || !context)
    return kRtError;
  api->krt_retstrW(context->GetDestinationFolder().c_str());
  return kRtNormal;
}
