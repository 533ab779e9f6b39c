/*
 * Keeps the list of open documents, which of them is active, and the reactors told of their
 * changes, and starts new and opened drawings. NewDocument and OpenDocument work in two passes: a
 * plain call lists an empty document and sends it a start list of commands, and a later call with
 * mode 44 or 43, whose record names that document, reads or creates the drawing and attaches it.
 * The second pass also makes the document active, which the first pass takes as the sign of
 * success. Events are raised in a fixed order around each change of m_documents and m_active, and
 * because reactors may call back in, loops and lookups here allow for the list changing under
 * them.
 */
#include "CJxDocumentManagerImpl.h"
#include <CJxIO.h>
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxProfileImpl.h"
#include "CJxPreferencesImpl.h"
#include "JxCurrentOpenSave.h"
#include <CJxAPI.h>
#include <CJxEditorReactor.h>
#include <CJxFile.h>
#include <CJxFileData.h>
#include <CJxHostAppServices.h>
#include <CJxProfileManager.h>
#include <CJxResources.h>
#include <CJxExpressionParser.h>
#include <CJxInputPointManager.h>
#include <CJxSettings.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <JxRbCommandChain.h>
#include <JxResBufChain.h>
#include <CJxAuditInfoOnlyToFile.h>
#include <CJxHostAppServicesImpl.h>
#include <CJxPreferences.h>
#include <CJxPreferencesOpenSave.h>
#include <CJxProfile.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdEditor.h>
#include <OdError.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QTextStream>
#include <algorithm>
#include <set>

namespace {

// A live view of the manager's list of documents.
class CJxDocumentIteratorImpl : public CJxDocumentIterator {
public:
  // The list is borrowed, not copied, so it must outlive the iterator. The position is an index:
  // after an entry at or before it is erased, the later documents move down one and the next Step
  // passes over one of them.
  void Init(const std::vector<CJxDocumentPtr>* list) { m_list = list; m_pos = 0; }
  bool Done() const override { return !m_list || m_pos >= m_list->size(); }
  void Step() override { ++m_pos; }
  CJxDocument* Document() override { return Done() ? nullptr : (*m_list)[m_pos].get(); }
  // Starts from the front whatever the position was. A document that is not in the list leaves the
  // iterator done, so Document() then gives null.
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

// The index is a place in the list and moves when an earlier document closes; the number that
// GetDocumentByJxNumber looks for stays with its document.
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
  // Null and repeated reactors are ignored, so one reactor holds one slot. One added while an
  // event is being delivered lands behind the count taken by DoReactorCall and first hears the
  // next event.
  if (reactor && !HasReactor(reactor))
    m_reactors.push_back(reactor);
}

// The slot is emptied, not erased: a delivery may be walking the list by index, and erasing would
// shift a reactor past it unheard. DoReactorCall clears the empty slots later.
void CJxDocumentManagerImpl::RemoveReactor(CJxDocumentManagerReactor* reactor)
{
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it != m_reactors.end())
    *it = nullptr;
}

// A copy without the emptied slots, so the caller may add or remove reactors while going through
// it. A pointer in it can be out of date once its reactor is removed.
std::vector<CJxDocumentManagerReactor*> CJxDocumentManagerImpl::GetReactors() const
{
  std::vector<CJxDocumentManagerReactor*> reactors;
  for (CJxDocumentManagerReactor* r : m_reactors)
    if (r)
      reactors.push_back(r);
  return reactors;
}

bool CJxDocumentManagerImpl::HasReactor(const CJxDocumentManagerReactor* reactor) const
{
  // The test for null is needed because emptied slots hold null, and a search for null would find
  // one of them.
  return reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

void CJxDocumentManagerImpl::DoReactorCall(CJxDocument* document, const CJxString& text, int a, int b, bool flag,
                                           DocFn f1, DocTextFn f2, DocTextIntsFn f3, BoolFn f4)
{
  // Emptied slots are dropped at the outermost delivery alone. A nested event that compacted the
  // list would move the entries under the loop of the delivery outside it.
  if (m_deliveryDepth == 0)
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr), m_reactors.end());
  // Puts the depth back however the delivery ends. If a reactor's exception left it raised, the
  // depth would not return to 0 and the emptied slots would pile up.
  struct DepthGuard {
    unsigned& depth;
    unsigned before;
    explicit DepthGuard(unsigned& d) : depth(d), before(d) { ++depth; }
    ~DepthGuard() { depth = before; }
  } guard(m_deliveryDepth);
  // The count is taken once, so reactors added by a reactor wait for the next event. Each slot is
  // read again by index, since an addition may reallocate the vector, and a reactor removed
  // meanwhile shows as null and is skipped.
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

// Gives the lowest number not in use, counting from 0: with 0, 1 and 3 taken, the sorted set
// matches 0 and 1, stops at 3 and gives 2. With 0 and 1 taken it gives 2 as well. The number of a
// closed document is thus handed out again, so nothing may stay registered under it after the
// close.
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

namespace {
// A drawing's editing clocks run only while it is the active document's.
// (Only the application's documents: they hold the application's drawings.)
void syncEditingClocks(CJxDocument* document)
{
  // A null document, or one of another class, casts to null and is passed over, so callers need
  // not test the previous document first.
  CJxDocumentImpl* impl = dynamic_cast<CJxDocumentImpl*>(document);
  if (CJxDatabaseImpl* db = impl ? impl->GetJxDatabaseImpl() : nullptr)
    db->ResetTime();
}
} // namespace

// Returns the document that was active before a switch, null if there was none. When nothing
// changes, because the document is active already or is not listed, it returns the current one.
// Null is not in the list either, so this method cannot be used to leave no document active.
CJxDocument* CJxDocumentManagerImpl::SetActiveDocumentImpl(CJxDocument* document)
{
  CJxDocument* previous = m_active;
  if (m_active && m_active == document)
    return m_active;
  if (std::none_of(m_documents.begin(), m_documents.end(), [document](const CJxDocumentPtr& d) { return d.get() == document; }))
    return m_active;
  if (previous)
    Fire_DocumentToBeDeactivated(previous);
  // Listeners of the two "to be" events still find the old document in m_active, and those of the
  // later events find the new one. The clocks are synchronised after the assignment because they
  // depend on which document is active.
  Fire_DocumentToBeActivated(document);
  m_active = document;
  syncEditingClocks(previous);
  syncEditingClocks(document);
  Fire_DocumentActivated(document);
  Fire_DocumentBecameCurrent(document);
  // The user input is told of the quiescent state last, when the switch is complete. The overload
  // for a window and CloseDocument do not raise this.
  if (CJxDocumentImpl* d = dynamic_cast<CJxDocumentImpl*>(document))
    d->GetJxUserIO()->Fire_BeginQuiescentState();
  return previous;
}

// The same switch, looked up by window. A window that belongs to no listed document changes
// nothing and gives back the current one.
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
    syncEditingClocks(previous);
    syncEditingClocks(d.get());
    Fire_DocumentActivated(d.get());
    Fire_DocumentBecameCurrent(d.get());
    return previous;
  }
  return m_active;
}

// Closes from the back and checks the size again at each step, since closing raises events that
// may close other documents too. With three documents, if closing the last also takes a second one
// away, index 1 is no longer below the size of 1 and is skipped, and index 0 is closed next.
void CJxDocumentManagerImpl::Destroy()
{
  for (size_t n = m_documents.size(); n > 0; --n) {
    if (n - 1 < m_documents.size())
      CloseDocument(m_documents[n - 1].get());
  }
}

void CJxDocumentManagerImpl::OnIdle()
{
  // Goes by index and reads the size at each turn, because a document's idle work may open or
  // close documents, which would invalidate an iterator.
  for (size_t i = 0; i < m_documents.size(); ++i)
    if (CJxDocumentImpl* d = dynamic_cast<CJxDocumentImpl*>(m_documents[i].get()))
      d->OnIdle();
}

CJxDocumentIteratorPtr CJxDocumentManagerImpl::CreateDocumentIterator()
{
  OdSmartPtr<CJxDocumentIteratorImpl> it(new OdRxObjectImpl<CJxDocumentIteratorImpl>, kOdRxObjAttach);
  it->Init(&m_documents);
  return CJxDocumentIteratorPtr(it.get());
}

void CJxDocumentManagerImpl::CancelDocumentCreation(CJxDocumentImpl* document, CJxDocument*)
{
  // The cancel event comes before the close, while the document is still alive and listed.
  Fire_DocumentCreateCanceled(document);
  CloseDocument(document);
}

void CJxDocumentManagerImpl::AppendDocument(CJxDocument* document)
{
  // The number is chosen before the document enters the list; otherwise the number it had until
  // now would count as taken.
  document->SetJxNumber(GetFreeJxNumber());
  m_documents.push_back(CJxDocumentPtr(document));
}

// Guesses a kind from the first 100 bytes for files whose extension tells nothing. It returns
// false with an empty format when the file does not open, is empty or matches no signature.
bool CJxDocumentManagerImpl::guessFormat(const QString& fileName, QString& format)
{
  format.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = f.read(100);
  if (bytes.isEmpty())
    return false;
  // Only letters and digits are kept, so line ends, blanks and signs do not break up a signature.
  // The start of a text DXF, 0, SECTION, 2, HEADER, 9, $ACADVER, becomes
  // "0SECTION2HEADER9ACADVER".
  QString signature;
  for (char c : bytes) {
    const QChar ch = QChar::fromLatin1(c);
    if (ch.isLetter() || ch.isDigit())
      signature += ch;
  }
  if (!signature.isEmpty()) {
    // The order of the tests matters. A DWG starts with its version, such as "AC1032", while a DXF
    // has "AC" further in, so the test of the start must come before the test of the whole
    // signature.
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

// Compares names without regard to case and gives the first match. Documents that have no drawing
// yet, as between the two passes of opening, are passed over.
CJxDocument* CJxDocumentManagerImpl::GetDocumentByFileName(const CJxString& fileName) const
{
  for (const CJxDocumentPtr& d : m_documents) {
    CJxDatabase* db = d->GetJxDatabase();
    if (db && db->GetFileData()->GetFileName().equalNoCase(fileName))
      return d.get();
  }
  return nullptr;
}

CJxDocument* CJxDocumentManagerImpl::GetJxDocument(const OdDbDatabase* database) const
{
  // The test for a null database matters: a document without a drawing also answers null, and
  // would otherwise be found for it.
  for (const CJxDocumentPtr& d : m_documents)
    if (database && d->GetJxDatabase() == database)
      return d.get();
  return nullptr;
}

// Takes a document out of the list, with its events before, during and after. The steps depend on
// their order: whatever needs the drawing comes before OnDestroy, which detaches it.
void CJxDocumentManagerImpl::CloseDocument(CJxDocument* document)
{
  if (!document)
    return;
  const bool wasActive = document == m_active;
  if (wasActive)
    Fire_DocumentToBeDeactivated(document);
  CJxDatabase* db = document->GetJxDatabase();
  if (db) {
    // A read-only or untitled drawing is left out. The callbacks below already called Lock(false)
    // for one opened read-only by its flag and for a template that a new drawing came from.
    const CJxFileData* data = db->GetFileData();
    if (!data->IsReadOnly() && !data->IsUntitled())
      db->LockFile(false);
  }
  Fire_DocumentToBeDestroyed(document);
  // The name is copied now because the last event still needs it, and after OnDestroy the db
  // pointer may no longer be used.
  const CJxString fileName = db ? db->GetFileData()->GetFileName() : CJxString();

  // Holds a reference to the end of the method, so that the document outlives its removal from the
  // list and can still be passed to the destroyed event.
  CJxDocumentPtr keep;
  auto it = std::find_if(m_documents.begin(), m_documents.end(), [document](const CJxDocumentPtr& d) { return d.get() == document; });
  if (it != m_documents.end()) {
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_beginClose(document->GetJxDatabase());
    keep = document;
    if (CJxDocumentImpl* impl = dynamic_cast<CJxDocumentImpl*>(document))
      impl->OnDestroy();
    // Searched for again rather than erased through the iterator found above: OnDestroy raises
    // events, and a document added by a listener could have reallocated the list.
    m_documents.erase(std::find_if(m_documents.begin(), m_documents.end(),
                                   [document](const CJxDocumentPtr& d) { return d.get() == document; }));
  }
  CJxDocument* newActive = nullptr;
  // The last document of the list takes over. m_active is replaced before the destroyed event, so
  // that a listener asking for the active document does not get the closed one; the activation
  // events follow after it. With the list empty, m_active becomes null and no activation is
  // raised.
  if (wasActive) {
    m_active = m_documents.empty() ? nullptr : m_documents.back().get();
    newActive = m_active;
    syncEditingClocks(newActive);
  }
  Fire_DocumentDestroyed(document, fileName);
  if (newActive) {
    Fire_DocumentToBeActivated(newActive);
    Fire_DocumentActivated(newActive);
    Fire_DocumentBecameCurrent(newActive);
  }
}

namespace {
// The last template a new drawing was based on, kept in the current
// profile as its folder and its name.
const wchar_t kLastTemplateGroup[] = L"/NewDrawing";
const wchar_t kLastTemplateFolder[] = L"LastTemplateFolder";
const wchar_t kLastTemplateName[] = L"LastTemplateName";

// Gives null when any link on the way to the settings is missing, as before a profile is current;
// both callers test for it.
CJxSettings* currentProfileSettings()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSettings() : nullptr;
}

QString readSetting(CJxSettings* settings, const wchar_t* key)
{
  // A value counts only with the type 5005 that SetLastNewFileTemplatePath writes; a missing entry
  // or one of another type reads as an empty string.
  const OdResBufPtr value = settings->Read(CJxString(kLastTemplateGroup), CJxString(key), CJxSettings::kTypeString);
  return (!value.isNull() && value->restype() == 5005) ? CJxString(value->getString()).toQString() : QString();
}
} // namespace

CJxString CJxDocumentManagerImpl::GetLastNewFileTemplatePath() const
{
  CJxSettings* settings = currentProfileSettings();
  if (!settings)
    return CJxString();
  // The name decides: without one there is no template, even if a folder is stored. Folder and
  // name are simply joined, which relies on the folder having been stored with its closing
  // separator.
  const QString name = readSetting(settings, kLastTemplateName);
  if (name.isEmpty())
    return CJxString();
  return CJxString(readSetting(settings, kLastTemplateFolder) + name);
}

void CJxDocumentManagerImpl::SetLastNewFileTemplatePath(const CJxString& templateFile)
{
  CJxSettings* settings = currentProfileSettings();
  if (!settings)
    return;
  // A relative path is made absolute first, so that the entry does not depend on the working
  // directory. "/tmpl/a.dwt" is stored as the folder "/tmpl/" and the name "a.dwt".
  const QFileInfo info(templateFile.toQString());
  const QString folder = QDir::toNativeSeparators(info.absolutePath()) + QDir::separator();
  settings->Write(CJxString(kLastTemplateGroup), CJxString(kLastTemplateFolder),
                  OdResBuf::newRb(5005, CJxString(folder).toOdString()));
  settings->Write(CJxString(kLastTemplateGroup), CJxString(kLastTemplateName),
                  OdResBuf::newRb(5005, CJxString(info.fileName()).toOdString()));
}

// --- New and open drawings -------------------------------------------------

namespace {

// No object lives in the lowest pages of the address space, which are
// never mapped.
const unsigned long kLowestRecordAddress = 65536;

// The start record a value stands for: a plain mode below the limit; a
// value that can be no record's address (in the lowest pages, or not
// aligned as a record) asks for nothing and reads as mode -1.
CJxDocumentManager::StartRecord recordOf(unsigned long value, unsigned long plainLimit)
{
  CJxDocumentManager::StartRecord r;
  // A plain value serves as both mode and flags: opening with 2 gives mode 2 and flags 2, whose
  // second bit later asks for read-only.
  if (value < plainLimit) {
    r.mode = OdInt32(value);
    r.flags = OdInt32(value);
    return r;
  }
  // Mode -1 is accepted by neither NewDocument nor OpenDocument, so such a value ends in null
  // before any document is made. An odd value like 65537 is above the limit but fails the
  // alignment test.
  if (value < kLowestRecordAddress || value % alignof(CJxDocumentManager::StartRecord) != 0) {
    r.mode = -1;
    return r;
  }
  // Whatever passes the tests is read as a record, so the caller must pass the address of a live
  // StartRecord. It is copied, but the document it points to is not held.
  return *reinterpret_cast<const CJxDocumentManager::StartRecord*>(value);
}

// The same services as kitHostServices, seen through the application's own class for its variables
// such as PSTYLEPOLICY and AUDITCTL. Null when the installed object is of another class, even
// though kitHostServices finds one.
CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

OdDbHostAppServices* kitHostServices()
{
  return GetJxSystemServices() ? GetJxSystemServices()->GetHostAppServices() : nullptr;
}

// Whether a recovered file's kind is the product's own drawing format:
// only where the resources name its extension.
bool isNativeKind(const QString& kind)
{
  CJxResources* resources = GetJxResources();
  QString native = resources ? resources->GetNativeDrawingExtension().toQString() : QString();
  // The suffix compared with it comes from QFileInfo, which gives it without the dot.
  if (native.startsWith(QLatin1Char('.')))
    native.remove(0, 1);
  return !native.isEmpty() && kind.compare(native, Qt::CaseInsensitive) == 0;
}

// Tells the applications of the host interface (the current one's) of a
// document event.
void notifyHost(int code, const CJxString& text)
{
  // The callers send 2 before an opened document is listed, 3 once its drawing is attached, and 1
  // once a new drawing is attached. Without a current host interface the event is dropped.
  if (CJxAPI* api = JXAPI())
    api->krti_notify(code, text.c_str());
}

} // namespace

// Makes a document, gives it a number and lists it, still without a drawing. The list owns it: the
// pointer returned is borrowed and stays good while the document is listed or otherwise held.
CJxDocumentImpl* CJxDocumentManagerImpl::CreateListedDocument(bool open, const CJxString& fileName)
{
  CJxDocumentImpl* document = new OdRxObjectImpl<CJxDocumentImpl>;
  Fire_DocumentCreateStarted(document);
  if (open)
    notifyHost(2, fileName);
  document->SetJxNumber(GetFreeJxNumber());
  m_documents.push_back(CJxDocumentPtr(static_cast<CJxDocument*>(document)));
  // The new object starts with one reference and the list's pointer adds its own. Giving up the
  // first leaves the list as owner; without this the document would never be freed.
  static_cast<CJxDocument*>(document)->release();   // the list holds it now
  document->OnCreate();
  return document;
}

CJxDocument* CJxDocumentManagerImpl::SendStartList(CJxDocumentImpl* document, OdResBufPtr list)
{
  // The commands may close the document, and cancelling does so below; this reference keeps the
  // pointer good until the method returns.
  CJxDocumentPtr keep(static_cast<CJxDocument*>(document));
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bAllowHiddenCommands = true;
  CJxSystemServices* services = GetJxSystemServices();
  OdResBufPtr result = services ? services->SendStringToExecute(document, &data, list) : OdResBufPtr();
  // No result at all, as without system services, counts as an error, so the document is cancelled
  // and does not stay in the list.
  const int type = result.isNull() ? kRtError : result->restype();
  // A normal end is not enough: the callbacks make the document active only after a drawing is
  // attached, so one that is not active gives null.
  if (type == kRtNormal || type == kRtNone)
    return m_active == document ? document : nullptr;
  CancelDocumentCreation(document, nullptr);
  return nullptr;
}

CJxDocument* CJxDocumentManagerImpl::NewDocument(const CJxString& templateName, unsigned long mode,
                                                 const OdString& kitText, const CJxString& documentName)
{
  const StartRecord record = recordOf(mode, kPlainNewLimit);
  if (record.mode == 44)
    return NewDocumentCallback(templateName, record, documentName);
  // Unknown modes are turned away before a document is listed, so nothing has to be taken back.
  if (record.mode != 0 && record.mode != 1 && record.mode != 38 && record.mode != 40)
    return nullptr;
  // The number of the document active before goes into the list, -1 for none.
  const OdInt32 prev = m_active ? m_active->GetJxNumber() : -1;
  CJxDocumentImpl* document = CreateListedDocument(false, CJxString());
  OdResBufPtr list;
  // Modes 0 and 1 share the code 42 and pass the mode further on, with the texts; 38 and 40 are
  // themselves the code and carry no names. For mode 1 with document 0 active the list runs
  // ._DOCINIT, 42, 0, 0, -1, 1, then the kit text, the document name and the template name.
  if (record.mode == 0 || record.mode == 1)
    list = CreateRbCommandChain(kRtString, L"._DOCINIT", kRtShort, 42, kRtLong, int(prev), kRtLong, 0, kRtLong, -1,
                                kRtLong, int(record.mode), kRtString, kitText.c_str(), kRtString, documentName.c_str(),
                                kRtString, templateName.c_str(), kRtNone);
  else
    list = CreateRbCommandChain(kRtString, L"._DOCINIT", kRtShort, int(record.mode), kRtLong, int(prev), kRtLong, 0,
                                kRtNone);
  return SendStartList(document, list);
}

CJxDocument* CJxDocumentManagerImpl::OpenDocument(const CJxString& fileName, OdCodePageId* codePage, unsigned long flags,
                                                  const OdString& password)
{
  const StartRecord record = recordOf(flags, kPlainOpenLimit);
  if (record.mode == 43)
    return OpenDocumentCallback(fileName, codePage, record, password);
  const bool plain = record.mode >= 0 && record.mode <= 3;
  const bool other = record.mode == 32 || record.mode == 34 || record.mode == 35 || record.mode == 36 || record.mode == 45;
  if (!plain && !other)
    return nullptr;
  const OdInt32 prev = m_active ? m_active->GetJxNumber() : -1;
  CJxDocumentImpl* document = CreateListedDocument(true, fileName);
  OdResBufPtr list;
  // The plain modes 0 to 3 share the code 41, and the flags travel in the list. No code page is
  // passed as -1.
  if (plain) {
    list = CreateRbCommandChain(kRtString, L"._DOCINIT", kRtShort, 41, kRtLong, int(prev), kRtLong, int(record.extra),
                                kRtLong, codePage ? int(*codePage) : -1, kRtLong, int(record.flags),
                                kRtString, password.c_str(), kRtString, L"", kRtString, fileName.c_str(), kRtNone);
  } else {
    JxResBufChain<OdResBuf> chain;
    chain.append(OdResBuf::newRb(kRtString, OdString(L"._DOCINIT")));
    chain.add(kRtShort)->setInt16(OdInt16(record.mode));
    chain.append(OdResBuf::newRb(kRtLong, int(prev)));
    chain.append(OdResBuf::newRb(kRtLong, int(record.extra)));
    // An empty name is left out altogether and not sent as an empty string, so the carried input
    // follows the numbers directly.
    if (!fileName.empty())
      chain.append(OdResBuf::newRb(kRtString, fileName.toOdString()));
    // The input still waiting in the parser at work (the previous drawing's,
    // or the one of the whole process without a drawing), the rest of a
    // script for one, goes on in the new drawing after its start command.
    CJxExpressionParser* parser = nullptr;
    if (CJxDocumentImpl* previous = dynamic_cast<CJxDocumentImpl*>(m_active)) {
      if (CJxInputPointManager* points = previous->GetJxInputPointManager())
        parser = points->GetParameterParser();
    } else if (!m_active) {
      parser = CJxExpressionParser::GetStaticExpressionParser();
    }
    // The waiting input is taken into the chain before the parser is emptied. Left in the buffer,
    // it would also remain for the old drawing to run; emptied first, it would be lost.
    if (parser) {
      chain.append(parser->GetBuffer());
      parser->ClearBuffer();
      parser->SetHiddenCommandAllowed(true);
    }
    chain.add(kRtNone);
    list = chain.release();
  }
  return SendStartList(document, list);
}

// The second pass for a new drawing. It gives null, without a created event or a change of the
// active document, when the record names no application document, there is no host or no drawing
// could be made.
CJxDocument* CJxDocumentManagerImpl::NewDocumentCallback(const CJxString& templateName, const StartRecord& record,
                                                         const CJxString& documentName)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(record.document);
  if (!document)
    return nullptr;
  if (record.number >= 0)
    GetDocumentByJxNumber(OdUInt16(record.number));
  OdDbHostAppServices* host = kitHostServices();
  if (!host)
    return nullptr;
  // The units matter only for an empty drawing; a template brings its own. Flags 1 gives English,
  // flags 0 metric.
  const OdDb::MeasurementValue measurement = (record.flags & 1) ? OdDb::kEnglish : OdDb::kMetric;
  CJxDatabasePtr db;
  bool fromTemplate = false;
  // A template that is missing, or no regular file, gives an empty drawing
  // without a word; one that exists is read like any drawing.
  if (!templateName.empty() && CJxFile::IsRegularFile(templateName)) {
    // A template that fails to load is treated like a missing one: the error stops here and the
    // empty drawing below takes its place.
    try {
      db = CJxDatabase::LoadFile(templateName, nullptr, OdString());
    } catch (const OdError&) {
      db.release();
    }
    fromTemplate = !db.isNull();
  }
  if (db.isNull())
    db = CJxDatabase::cast(host->createDatabase(true, measurement).get());
  if (!db.isNull()) {
    // The plot-style policy decides between colour-dependent and named plot
    // styles for every new drawing, from a template or not.
    CJxHostAppServices* own = hostServices();
    // True means colour-dependent styles, the value ConvertToColourDependentPlotStyles sets as
    // well. Without the application's host services the drawing gets named styles.
    odDbSetPSTYLEMODE(db.get(), own && own->getPSTYLEPOLICY() != 0);
    // A drawing from a template starts its times afresh.
    if (fromTemplate) {
      odDbSetTDUUPDATE(db.get(), OdDbDate(OdDbDate::kInitUniversalTime));
      odDbSetTDINDWG(db.get(), OdDbDate(OdDbDate::kInitZero));
    }
    // The drawing must not pass for its template: the lock is let go while the data still has the
    // template's name, then the name is replaced and the drawing marked untitled. This precedes
    // the attach, which stamps the file on disk for titled drawings.
    CJxFileData* data = db->GetFileData();
    if (fromTemplate)
      data->Lock(false);
    data->SetFileName(documentName.empty() ? CJxFileData::GetAutoName() : documentName);
    data->SetFileType(CJxFileData::kNone);
    data->SetReadOnly(false);
    data->SetUntitled(true);
    document->AttachDatabase(db);
    if (CJxDatabaseImpl* impl = document->GetJxDatabaseImpl())
      impl->SetTitled(false);
  }
  if (!document->GetJxDatabase())
    return nullptr;
  // Remembered only when the template was really loaded, so a failed or missing one does not
  // replace the last good entry.
  if (fromTemplate)
    SetLastNewFileTemplatePath(templateName);
  Fire_DocumentCreated(document);
  notifyHost(1, document->GetJxDatabase()->GetFileData()->GetFileName());
  // Activation comes last, with the drawing in place. SendStartList of the first pass looks for
  // exactly this.
  SetActiveDocumentImpl(static_cast<CJxDocument*>(document));
  return document;
}

namespace {
// The Open and Save preference that opens every drawing with colour-
// dependent plot styles.
bool forceColourDependentPlotStyles()
{
  CJxPreferencesOpenSave* openSave = JxCurrentOpenSave();
  return openSave && openSave->GetForceOpenWithCtbPrintMode();
}

void plotStylesById(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (block.isNull())
    return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    // Each entity is opened for writing in turn, and what does not open or is no entity is passed
    // over.
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForWrite).get());
    if (!entity.isNull())
      entity->setPlotStyleName(OdDb::kPlotStyleNameById, OdDbObjectId::kNull, true);
  }
}
} // namespace

// A drawing of named plot styles made one of colour-dependent styles: no
// layout keeps a named style table, no entity a named style.
void CJxDocumentManagerImpl::ConvertToColourDependentPlotStyles(CJxDatabase* db)
{
  OdDbHostAppServices* host = kitHostServices();
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  // The layouts are first only read and their ids collected; the changes come after the walk
  // through the dictionary is over.
  std::vector<OdDbObjectId> withSheets;
  if (!layouts.isNull())
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
      if (!layout.isNull() && !layout->getCurrentStyleSheet().isEmpty())
        withSheets.push_back(it->objectId());
    }
  for (const OdDbObjectId& id : withSheets) {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    if (layout.isNull())
      continue;
    // The validator is asked first; without one, or when it refuses, the empty sheet is set
    // directly, so that the name goes in either case.
    if (!validator || validator->setCurrentStyleSheet(layout.get(), OdString()) != eOk)
      layout->setCurrentStyleSheet(OdString());
  }
  plotStylesById(db->getModelSpaceId());
  plotStylesById(db->getPaperSpaceId());
  // Set last, when the sheets and styles have been dealt with. OpenDocumentCallback tests this
  // value and does not convert such a drawing again.
  odDbSetPSTYLEMODE(db, true);
}

CJxDocument* CJxDocumentManagerImpl::OpenDocumentCallback(const CJxString& fileName, OdCodePageId* codePage,
                                                          const StartRecord& record, const OdString& password)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(record.document);
  if (!document)
    return nullptr;
  if (record.number >= 0)
    GetDocumentByJxNumber(OdUInt16(record.number));
  // Raised before the file is read, with no document. A missing code page is 0 here, unlike the -1
  // of the start list.
  Fire_DocumentPreOpen(nullptr, fileName, codePage ? int(*codePage) : 0, record.flags);
  // Bit 1 of the flags asks for recovery and bit 2 for read-only: 2 loads read-only, 1 recovers, 3
  // does both. An OdError from this load is not caught here, unlike that of a template.
  if ((record.flags & 1) == 0) {
    CJxDatabasePtr db = CJxDatabase::LoadFile(fileName, codePage, password);
    if (!db.isNull()) {
      if (record.flags & 2) {
        db->GetFileData()->SetReadOnly(true);
        db->GetFileData()->Lock(false);
      }
      document->AttachDatabase(db);
      // A file this user may not replace opens read-only, and says why (a
      // lock that another session holds says so where it is found).
      const CJxFileData* data = db->GetFileData();
      if (data->IsReadOnly() && data->GetReadOnlyCause() == CJxFileData::kFileRights && GetJxSystemServices())
        GetJxSystemServices()->WriteLine(
          CJxString(QCoreApplication::translate("CJxDocumentManagerImpl", "%1 is opened read-only: %2.")
                      .arg(data->GetFileName().toQString(), data->GetReadOnlyReason().toQString()))
              .htmlEncoded() +
            CJxString(L"\n"),
          document);
    }
  } else {
    RecoverInto(document, fileName, record, password);
  }
  // A failed load or recovery shows as a document without a drawing; no created event follows and
  // the active document stays.
  if (!document->GetJxDatabase())
    return nullptr;
  // Converted after the attach, which cleared the modified state, so the drawing shows as changed
  // by it.
  if (forceColourDependentPlotStyles() && !document->GetJxDatabase()->getPSTYLEMODE())
    ConvertToColourDependentPlotStyles(document->GetJxDatabase());
  Fire_DocumentCreated(document);
  notifyHost(3, document->GetJxDatabase()->GetFileData()->GetFileName());
  SetActiveDocumentImpl(static_cast<CJxDocument*>(document));
  return document;
}

void CJxDocumentManagerImpl::RecoverInto(CJxDocumentImpl* document, const CJxString& fileName, const StartRecord& record,
                                         const OdString& password)
{
  // The file data is gathered apart because there is no drawing yet to hold it; it is copied into
  // the drawing once recovery succeeds.
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(CJxString()));
  data->SetFileName(fileName);
  if (record.flags & 2)
    data->SetReadOnly(true);
  const QFileInfo info(fileName.toQString());
  QString kind = info.suffix().toLower();
  // The content is looked at only when the extension holds none of the known kinds. "bak" is
  // guessed from the bytes, and stays "bak" if that fails; "dwg1" contains "dwg", so it is not
  // guessed and matches none of the drawing kinds below.
  if (!QRegExp(QStringLiteral("dwg|dxf|dwt|qvz|ziz|shp|dws"), Qt::CaseInsensitive).exactMatch(kind) &&
      QRegExp(QStringLiteral("dwg|dxf|dwt|qvz|ziz|shp|dws"), Qt::CaseInsensitive).indexIn(kind) < 0) {
    QString guessed;
    if (guessFormat(fileName.toQString(), guessed))
      kind = guessed;
  }
  CJxDatabasePtr db;
  if (kind == QLatin1String("dwg") || kind == QLatin1String("dxf") || kind == QLatin1String("dwt") ||
      kind == QLatin1String("dws")) {
    // A template (dwt) is recorded as a DWG; only dxf and dws have types of their own.
    data->SetFileType(kind == QLatin1String("dxf") ? CJxFileData::kDXF
                      : kind == QLatin1String("dws") ? CJxFileData::kDWS
                                                      : CJxFileData::kDWG);
    OdRxSystemServices* kit = odrxSystemServices();
    OdStreamBufPtr stream = kit->createFile(fileName.toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
    CJxAuditInfoOnlyToFile audit;
    CJxHostAppServices* host = hostServices();
    // With AUDITCTL 0 no report file is asked for, but the audit object still goes through the
    // recovery.
    if (host && host->getAUDITCTL() != 0)
      audit.ReportBeside(info.filePath());
    OdDbHostAppServices* kitHost = kitHostServices();
    OdDbDatabasePtr read = kitHost ? kitHost->recoverFile(stream.get(), &audit, password) : OdDbDatabasePtr();
    db = CJxDatabase::cast(read.get());
    if (db.isNull() && GetJxSystemServices())
      GetJxSystemServices()->MessageBox(CJxString(QCoreApplication::translate("CJxDatabase", "Unable to recover drawing file")),
                                        CJxString(QCoreApplication::translate("CJxDatabase", "Recover Drawing")), 0);
    audit.EndReport();
    // The report went to its file alone (none with AUDITCTL 0).
    if (GetJxSystemServices()) {
      GetJxSystemServices()->AuditPrintReport(&audit, CJxString());
      GetJxSystemServices()->WriteLine(CJxString(), document);
    }
    if (!db.isNull()) {
      CJxHostAppServicesImpl::ReportRepairs(db.get(), fileName);
      data->SetDwgVersion(int(db->originalFileVersion()));
    }
  } else if (isNativeKind(kind) || kind == QLatin1String("shp")) {
    db = readThroughIO(fileName, kind, *data);
  }
  // Any other kind (one only the pattern knows, a guessed "dwf") gives no
  // drawing.
  if (!db.isNull()) {
    // What the drawing has not yet read is loaded from its input first. The file data must be in
    // place before the attach, which looks at it to decide whether to stamp the file.
    db->closeInput();
    db->GetFileData()->CopyFrom(*data);
    document->AttachDatabase(db);
  }
}

// The product's own format (only where the resources name one) and SHP,
// through the input/output object. What gives no drawing ends as a failed
// read does, with no message of its own.
CJxDatabasePtr CJxDocumentManagerImpl::readThroughIO(const CJxString& fileName, const QString& kind, CJxFileData& data)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxIO* io = hub ? hub->GetJxIO() : nullptr;
  // A null drawing is the sign of failure here; RecoverInto then attaches nothing and drops the
  // file data filled so far.
  if (!io)
    return CJxDatabasePtr();
  OdDbDatabasePtr read;
  if (kind == QLatin1String("shp")) {
    data.SetFileType(CJxFileData::kDWG);
    read = io->ReadSHPFile(fileName);
  } else {
    // The version starts as the current one, and whatever it holds after the read is recorded.
    CJxFileData::QvzVersion version = CJxFileData::kQvzCurrent;
    data.SetFileType(CJxFileData::kQVZ);
    read = io->ReadQVZFile(fileName, version);
    data.SetNativeVersion(int(version));
  }
  return CJxDatabase::cast(read.get());
}
