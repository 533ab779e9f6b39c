/*
 * Works out beforehand how far one call of a client wrapper must get, then holds the recording
 * log, the call journal and the caller's values against that. The constructor settles the outcome
 * and status, the argument builders note the implementation objects behind their wrappers, and
 * call() takes the real status. The in-value checks depend on the m_reached that call() sets, so
 * it has to run before them; the out-value checks go by the predicted m_outcome. Event cases run
 * the other way: hooks fill a shared hook log, which is compared with what was raised. The logs
 * are shared by all cases, so only one case may be alive at a time.
 */
#include "vqClientCase.h"

#include <vqinterface.h>

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// A const object pointer array is read through its buffer's array.
inline vqArray<vqObject*> const& cells(vqObjectPtrArray const& a)
{
  return *a.getPImpl();
}


// Put into the journal at the end of call(). Without it, a refused call of an operation could find
// that operation's entry from the case before and look as if it had got through to the interface
// object.
const char kMark[] = "vqClientCase::mark";

QString newestJournalEntry()
{
  const QStringList journal = auAPICallJournal();
  return journal.isEmpty() ? QString() : journal.last();
}

// The interface object behind a wrapper, null for null.
vqObject* faceBehind(vqObject* wrapper)
{
  return wrapper ? vqGetVqObjectIbyC(wrapper) : nullptr;
}

// Hands back two objects: the interface object as the result and the implementation object through
// the out-pointer. Callers keep the second to recognise it in the log, or delete it to make a
// wrapper whose object is gone.
vqObject* newFace(vqObjectType_e type, vqObject* root, vqObject** implementation)
{
  vqObject* made = vqMakeTestImplementation(type);
  made->setVqParent(root);
  *implementation = made;
  return vqGetVqObjectI(type, made);
}

} // namespace

QString vqTestText(vqString const& s)
{
  const wchar_t* chars = s;
  // Reads each wchar_t as one 32-bit code point, so it needs a platform with a four-byte wchar_t.
  // The -1 makes Qt read up to the terminating zero.
  return QString::fromUcs4(reinterpret_cast<const uint*>(chars), -1);
}

QString vqTestInText(int n)
{
  // The last character lies beyond 16 bits, so it takes two units in a QString but one wchar_t in
  // a vqString. For n = 3 that is 9 units against 8 code points, which shows up a conversion that
  // copies unit by unit.
  return QString::fromUtf8("text %1 \xF0\x9F\x98\x80").arg(n);
}

QStringList vqTestInTexts(int n)
{
  return {QString::fromUtf8("list %1 a \xF0\x9F\x98\x80").arg(n), QString("list %1 b").arg(n)};
}

namespace {

vqString toVq(QString const& s)
{
  QVector<uint> u = s.toUcs4();
  // toUcs4() gives no terminating zero, and the vqString is built from a bare pointer, so the end
  // has to be added here.
  u.append(0);
  return vqString(reinterpret_cast<const wchar_t*>(u.constData()));
}

} // namespace

// ------------------------------------------------------------------ calls

vqClientCase::vqClientCase(vqClientRow const& row, vqApplication* application, vqClientRunKind kind, int arg)
  : m_row(row)
  , m_application(application)
  , m_kind(kind)
  , m_arg(arg)
  , m_root(new vqObject)
{
  vqTestLog::get().reset(m_root);
  vqTestLog::get().writeValues = true;
  // Applies what the interface object does with a missing object. PassedOn changes nothing: the
  // outcome stays Reached and the status kTestStatus, as the members start out.
  auto bridge = [this](vqNullGives g) {
    switch (g) {
    case vqNullGives::Zero:
      m_outcome = Outcome::NotReached;
      m_status = 0;
      break;
    case vqNullGives::One:
      m_outcome = Outcome::NotReached;
      m_status = 1;
      break;
    case vqNullGives::PassedOn:
      break;
    }
  };
  // Stays null for Normal and Gone, which do not read it. The other kinds dereference it, so they
  // must be given an arg for which the row has a rule.
  const vqClientArgRule* rule = nullptr;
  for (const vqClientArgRule& r : row.rules)
    if (r.arg == arg)
      rule = &r;
  switch (kind) {
  case vqClientRunKind::Normal:
    break;
  case vqClientRunKind::Gone:
    m_outcome = Outcome::Gone;
    m_status = 2;
    break;
  case vqClientRunKind::NullArgument:
    // A null argument meets the wrapper's own check first; the interface object's answer counts
    // only if the wrapper lets null through.
    if (rule->wrapperRefusesNull) {
      m_outcome = Outcome::Refused;
      m_status = 0;
    } else {
      bridge(rule->bridgeNull);
    }
    break;
  case vqClientRunKind::GoneArgument:
    // The wrapper passed here is not null, only its object is gone, so the wrapper's null check
    // does not come into it.
    bridge(rule->bridgeNull);
    break;
  case vqClientRunKind::EmptyList:
    // Where the rule does not refuse an empty list the outcome stays Reached, and the
    // implementation object must then receive an empty list.
    if (rule->emptyAnswers0) {
      m_outcome = Outcome::PrivateRefused;
      m_status = 0;
    }
    break;
  case vqClientRunKind::NoneInList:
    if (rule->noneAnswers0) {
      m_outcome = Outcome::PrivateRefused;
      m_status = 0;
    }
    break;
  }
}

// The wrappers go first, while the objects made under the root are still there. The log is then
// given null before the root is deleted, so it is not left holding a dead pointer.
vqClientCase::~vqClientCase()
{
  for (vqObject* w : m_wrappers)
    delete w;
  vqTestLog::get().reset(nullptr);
  delete m_root;
}

// Takes ownership: the destructor deletes each entry, so a wrapper may be handed in only once, and
// a stale address must never get here. Null is ignored, which lets callers pass results on
// unchecked.
void vqClientCase::adopt(vqObject* wrapper)
{
  if (wrapper)
    m_wrappers.push_back(wrapper);
}

// A non-null overNone comes only from makeWrapper() for the application in a Gone run.
// m_implementation then stays null, and call() expects no recorded call.
vqObject* vqClientCase::adoptRowWrapper(vqObject* overNone)
{
  vqObject* w = overNone;
  if (!w) {
    vqObject* face;
    if (m_row.type == vqApplicationType) {
      face = m_application;
      // The application is not made by the case; its implementation object is found as the parent
      // of its interface object.
      m_implementation = face->getVqParent();
    } else {
      face = newFace(m_row.type, m_root, &m_implementation);
    }
    w = vqGetVqObjectC(m_row.type, face);
    // The wrapper is made before the deletion, so it has been over a live object that then went
    // away. The application does not come this way in a Gone run, since overNone is set for it, so
    // the object deleted is one newFace() made.
    if (m_kind == vqClientRunKind::Gone) {
      delete m_implementation; // the interface object goes with it
      m_implementation = nullptr;
    }
  }
  EXPECT_NE(w, nullptr);
  if (w) {
    EXPECT_EQ(w->getVqType(), m_row.type);
  }
  adopt(w);
  return w;
}

vqObject* vqClientCase::makeArgument(int n, vqObjectType_e type)
{
  // Null is what implementationOf() expects for a null argument or one whose object is gone, if
  // the call is still passed on. Only a live implementation object replaces it below.
  m_argImplementations[n] = nullptr;
  if (isNullArgument(n))
    return nullptr;
  vqObject* implementation = nullptr;
  vqObject* w = vqGetVqObjectC(type, newFace(type, m_root, &implementation));
  adopt(w);
  if (m_kind == vqClientRunKind::GoneArgument && n == m_arg)
    delete implementation;
  else
    m_argImplementations[n] = implementation;
  return w;
}

vqString vqClientCase::text(int n) const
{
  return toVq(vqTestInText(n));
}

vqStringArray vqClientCase::texts(int n) const
{
  vqStringArray a;
  for (const QString& s : vqTestInTexts(n))
    a.add(toVq(s));
  return a;
}

vqStringArray vqClientCase::staleTexts() const
{
  vqStringArray a;
  a.add(staleText());
  return a;
}

// The unused pointer parameter only selects the overload by array type. Halves are exact in
// binary, so the checks can compare with plain equality: n = 2 gives 2.5, 3.5, 4.5.
std::vector<double> vqClientCase::inNumbers(int n, vqDoubleArray*)
{
  return {n + 0.5, n + 1.5, n + 2.5};
}

std::vector<double> vqClientCase::inNumbers(int n, vqLongArray*)
{
  // Includes a negative number, so a lost sign shows: n = 2 gives 20, 21, -7.
  return {10.0 * n, 10.0 * n + 1, -7.0};
}

std::vector<double> vqClientCase::inNumbers(int n, vqByteArray*)
{
  // The zero in the middle shows up a copy that stops at zero, and 255 one that treats bytes as
  // signed. n + 1 must itself fit a byte.
  return {double(n + 1), 0, 255};
}

vqObjectPtrArray vqClientCase::wrappers(int n)
{
  vqObjectPtrArray a;
  m_listImplementations[n].clear();
  // m_listSizes gets no entry on this path; sameObjects() expects size 0 for this run by itself.
  if (m_kind == vqClientRunKind::EmptyList && n == m_arg)
    return a;
  vqObject* line = nullptr;
  vqObject* circle = nullptr;
  vqObject* gone = nullptr;
  vqObject* w1 = vqGetVqObjectC(vqLineType, newFace(vqLineType, m_root, &line));
  vqObject* w2 = vqGetVqObjectC(vqCircleType, newFace(vqCircleType, m_root, &circle));
  vqObject* w3 = vqGetVqObjectC(vqLineType, newFace(vqLineType, m_root, &gone));
  delete gone;
  // All three are adopted, even w3 when it is left out of the list, so that none leaks.
  for (vqObject* w : {w1, w2, w3})
    adopt(w);
  // A list whose entries must all be there gets them all but where the
  // case is about its entries that are none.
  bool whole = false;
  for (const vqClientArgRule& r : m_row.rules)
    if (r.arg == n && r.noneAnswers0)
      whole = !(m_kind == vqClientRunKind::NoneInList && n == m_arg);
  a.add(w1);
  if (!whole)
    a.add(static_cast<vqObject*>(nullptr));
  a.add(w2);
  if (!whole)
    a.add(w3);
  // The same two objects are expected whether the list was given with four entries or, when whole,
  // with two, because entries that are none add nothing to what arrives.
  m_listImplementations[n] = {line, circle};
  m_listSizes[n] = a.getSize();
  return a;
}

vqObjectPtrArray vqClientCase::staleWrappers() const
{
  vqObjectPtrArray a;
  // A made-up address that is only compared, never dereferenced or deleted. 90 is the mark the
  // list checks look for to tell an untouched list.
  a.add(stale<vqObject>(90));
  return a;
}

// Must be given the status right after the operation, before another call adds to the log or
// journal.
void vqClientCase::call(int status)
{
  const vqTestLog& log = vqTestLog::get();
  EXPECT_EQ(status, m_status);
  const bool expectReached = m_outcome == Outcome::Reached;
  // With no implementation object left to ask about, the count is 0; the total below still catches
  // a call recorded for any other object.
  const int count = m_implementation ? log.count(m_implementation, m_row.method) : 0;
  EXPECT_EQ(count, expectReached ? 1 : 0) << "calls of the implementation object's " << m_row.method;
  EXPECT_EQ(log.calls.size(), expectReached ? 1u : 0u) << "no other operation runs";
  // NotReached counts as well: the interface object is called and journalled, but refuses before
  // the implementation object. In the other outcomes the call must stop earlier and leave no such
  // entry.
  const bool throughBridge = m_outcome == Outcome::Reached || m_outcome == Outcome::NotReached;
  if (throughBridge) {
    EXPECT_EQ(newestJournalEntry(), QString("%1_i::%2").arg(m_row.cls, m_row.method));
  } else {
    EXPECT_NE(newestJournalEntry(), QString("%1_i::%2").arg(m_row.cls, m_row.method))
      << "the interface object is not called";
  }
  // Set from what happened, not from what was expected, so an operation that was wrongly not
  // reached does not also fail in every in-value check.
  m_reached = count == 1;
  auRecordAPICall(kMark); // the next case's check starts clean
}

// Gives null after recording a failure when the argument is missing, so each caller tests the
// result before it compares.
const vqTestArg* vqClientCase::received(int n) const
{
  const vqTestCall* c = vqTestLog::get().last(m_implementation, m_row.method);
  if (!c || n >= static_cast<int>(c->args.size())) {
    ADD_FAILURE() << "argument " << n << " did not arrive";
    return nullptr;
  }
  return &c->args[n];
}

// --------------------------------------------------------------- in-values

void vqClientCase::sameText(int n)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->text, vqTestInText(n)) << "text " << n << " as UTF-16";
    EXPECT_EQ(a->text.size(), vqTestInText(n).size());
  }
}

void vqClientCase::sameInteger(int n, long long v)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->integer, v) << "argument " << n;
  }
}

void vqClientCase::sameReal(int n, double v)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->real, v) << "argument " << n;
  }
}

void vqClientCase::samePointer(int n, const void* p)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    // Pointers are compared by address alone, so the stale addresses serve as values here.
    EXPECT_EQ(a->address, isNullArgument(n) ? nullptr : p) << "pointer " << n << " passed on as it came";
  }
}

void vqClientCase::implementationOf(int n)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->object, m_argImplementations[n]) << "argument " << n << " as its implementation object";
  }
}

void vqClientCase::sameTexts(int n, vqStringArray const& given)
{
  QStringList now;
  for (unsigned int i = 0; i < given.getSize(); ++i)
    now << vqTestText(given[i]);
  // Checked before the m_reached test, because the caller's list must stay as it was in refused
  // runs too.
  EXPECT_EQ(now, vqTestInTexts(n)) << "the caller's texts " << n << " unchanged";
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->texts, vqTestInTexts(n)) << "texts " << n;
  }
}

void vqClientCase::checkNumbers(int n, std::vector<double> const& given, std::vector<double> const& passed)
{
  EXPECT_EQ(given, passed) << "the caller's numbers " << n << " unchanged";
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->numbers, passed) << "numbers " << n;
  }
}

void vqClientCase::sameObjects(int n, vqObjectPtrArray const& given)
{
  const bool empty = m_kind == vqClientRunKind::EmptyList && n == m_arg;
  EXPECT_EQ(cells(given).getSize(), empty ? 0u : m_listSizes[n]) << "the caller's list " << n << " unchanged";
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    // The null entry and the wrapper whose object is gone are left out.
    EXPECT_EQ(a->objects, m_listImplementations[n]) << "list " << n << " as implementation objects";
  }
}

// -------------------------------------------------------------- out-values

void vqClientCase::textResult(int n, vqString const& got)
{
  // Only a refusal by the wrapper itself leaves the old text. Once past that, the text is emptied
  // even if the operation is not reached, so Gone, PrivateRefused and NotReached share the default
  // branch.
  switch (m_outcome) {
  case Outcome::Refused:
    EXPECT_EQ(vqTestText(got), "stale") << "text " << n << " untouched";
    break;
  case Outcome::Reached:
    EXPECT_EQ(vqTestText(got), vqTestOutText(n)) << "text " << n;
    // wcslen counts wchar_t, so a character written as two surrogates would make this longer than
    // the code point count, even where the text looks alike.
    EXPECT_EQ(std::wcslen(got), static_cast<size_t>(vqTestOutText(n).toUcs4().size()))
      << "one character per code point";
    break;
  default:
    EXPECT_EQ(vqTestText(got), "") << "text " << n << " emptied";
  }
}

void vqClientCase::textsResult(int n, vqStringArray const& got)
{
  QStringList now;
  for (unsigned int i = 0; i < got.getSize(); ++i)
    now << vqTestText(got[i]);
  switch (m_outcome) {
  case Outcome::Refused:
    EXPECT_EQ(now, QStringList{"stale"}) << "texts " << n << " untouched";
    break;
  case Outcome::Reached:
    EXPECT_EQ(now, vqTestOutTexts(n)) << "texts " << n;
    break;
  default:
    EXPECT_EQ(now, QStringList()) << "texts " << n << " emptied";
  }
}

void vqClientCase::checkNumbersResult(int n, std::vector<double> const& got)
{
  switch (m_outcome) {
  case Outcome::Refused:
    EXPECT_EQ(got, std::vector<double>{99}) << "numbers " << n << " untouched";
    break;
  case Outcome::Reached:
    // The implementation is expected to write two numbers counted from the argument's position: n
    // = 2 gives 3 and 4.
    EXPECT_EQ(got, (std::vector<double>{double(n + 1), double(n + 2)})) << "numbers " << n;
    break;
  default:
    EXPECT_EQ(got, std::vector<double>()) << "numbers " << n << " emptied";
  }
}

void vqClientCase::wrapperResult(int n, vqObject* got, vqObjectType_e type)
{
  // The wrapper was given no out-pointer in this run, so there is nothing it could have written.
  if (isNullArgument(n))
    return;
  // An untouched result still holds the made-up stale address, which the destructor must not
  // delete. Adopting comes before the assertions, since a failing ASSERT leaves the function and
  // would leak the wrapper.
  if (got != stale<vqObject>(n))
    adopt(got);
  switch (m_outcome) {
  case Outcome::Refused:
    EXPECT_EQ(got, stale<vqObject>(n)) << "result " << n << " untouched";
    break;
  case Outcome::Reached: {
    ASSERT_NE(got, nullptr) << "result " << n;
    ASSERT_NE(got, stale<vqObject>(n)) << "result " << n;
    EXPECT_EQ(got->getVqType(), type);
    EXPECT_EQ(faceBehind(got), vqGetVqObjectI(type, vqTestLog::get().resultOf(type)))
      << "a wrapper linked to the result's interface object";
    break;
  }
  default:
    EXPECT_EQ(got, nullptr) << "result " << n << " null";
  }
}

// Unlike wrapperResult(), the default here is that the caller's pointer is kept: Refused,
// PrivateRefused and, unless nulledWhenGone is set, Gone leave the stale address. Only NotReached
// always gives null.
void vqClientCase::anyWrapperResult(int n, vqObject* got, bool nulledWhenGone)
{
  if (isNullArgument(n))
    return;
  if (got != stale<vqObject>(n))
    adopt(got);
  if (nulledWhenGone && m_outcome == Outcome::Gone) {
    EXPECT_EQ(got, nullptr) << "result " << n << " null once the object is gone";
    return;
  }
  switch (m_outcome) {
  case Outcome::NotReached:
    EXPECT_EQ(got, nullptr) << "result " << n << " null";
    break;
  case Outcome::Reached: {
    ASSERT_NE(got, nullptr) << "result " << n;
    ASSERT_NE(got, stale<vqObject>(n)) << "result " << n;
    // By the object's own type id, not the one the implementation reported.
    EXPECT_EQ(got->getVqType(), vqTestLog::kMixedType);
    EXPECT_EQ(faceBehind(got), vqGetVqObjectI(vqTestLog::kMixedType, vqTestLog::get().mixedResult()));
    break;
  }
  default:
    EXPECT_EQ(got, stale<vqObject>(n)) << "result " << n << " kept";
  }
}

void vqClientCase::wrappersResult(int n, vqObjectPtrArray const& got, vqObjectType_e type)
{
  // Collects every new wrapper before any ASSERT can return early. Null entries pass through
  // adopt() harmlessly.
  for (unsigned int i = 0; i < cells(got).getSize(); ++i)
    if (cells(got).at(i) != stale<vqObject>(90))
      adopt(cells(got).at(i));
  switch (m_outcome) {
  case Outcome::Reached: {
    ASSERT_EQ(cells(got).getSize(), 3u) << "list " << n;
    vqObject* face = vqGetVqObjectI(type, vqTestLog::get().resultOf(type));
    EXPECT_EQ(cells(got).at(1), nullptr);
    for (unsigned int i : {0u, 2u}) {
      ASSERT_NE(cells(got).at(i), nullptr);
      EXPECT_EQ(cells(got).at(i)->getVqType(), type);
      EXPECT_EQ(faceBehind(cells(got).at(i)), face);
    }
    // Both entries stand for the same object, yet must be separate wrappers; the destructor would
    // otherwise delete one of them twice.
    EXPECT_NE(cells(got).at(0), cells(got).at(2)) << "a new wrapper for each entry";
    break;
  }
  case Outcome::NotReached:
    EXPECT_EQ(cells(got).getSize(), 0u) << "list " << n << " replaced by the empty result";
    break;
  // The list is replaced only after the interface object has been called, so all three earlier
  // stops leave the single stale entry in place.
  default:
    ASSERT_EQ(cells(got).getSize(), 1u) << "list " << n << " kept";
    EXPECT_EQ(cells(got).at(0), stale<vqObject>(90));
  }
}

void vqClientCase::anyWrappersResult(int n, vqObjectPtrArray const& got)
{
  for (unsigned int i = 0; i < cells(got).getSize(); ++i)
    if (cells(got).at(i) != stale<vqObject>(90))
      adopt(cells(got).at(i));
  switch (m_outcome) {
  case Outcome::Reached: {
    // (a line, null, an object of type 1, one of type 0): only the line has
    // an interface object.
    ASSERT_EQ(cells(got).getSize(), 4u) << "list " << n;
    ASSERT_NE(cells(got).at(0), nullptr);
    EXPECT_EQ(cells(got).at(0)->getVqType(), vqTestLog::kMixedType);
    EXPECT_EQ(faceBehind(cells(got).at(0)), vqGetVqObjectI(vqTestLog::kMixedType, vqTestLog::get().mixedResult()));
    for (unsigned int i : {1u, 2u, 3u})
      EXPECT_EQ(cells(got).at(i), nullptr) << "entry " << i;
    break;
  }
  case Outcome::NotReached:
    EXPECT_EQ(cells(got).getSize(), 0u) << "list " << n << " replaced by the empty result";
    break;
  default:
    ASSERT_EQ(cells(got).getSize(), 1u) << "list " << n << " kept";
    EXPECT_EQ(cells(got).at(0), stale<vqObject>(90));
  }
}

// ------------------------------------------------------------------ events

void vqClientHookCall::text(vqString const& s)
{
  vqClientHookArg a;
  a.text = vqTestText(s);
  a.textLength = static_cast<int>(std::wcslen(s));
  args.push_back(a);
}

// The log takes over the wrapper the hook received; the event case deletes it at its end, so the
// hook must not.
void vqClientHookCall::object(vqObject* o)
{
  vqClientHookArg a;
  a.object = o;
  args.push_back(a);
}

void vqClientHookCall::integer(long long v)
{
  vqClientHookArg a;
  a.integer = v;
  args.push_back(a);
}

std::deque<vqClientHookCall>& vqClientHookLog::calls()
{
  static std::deque<vqClientHookCall> log;
  return log;
}

// The reference stays good while later hooks add their calls, because a deque does not move its
// elements when it grows at the end. Clearing the log ends it.
vqClientHookCall& vqClientHookLog::add(void* data)
{
  calls().emplace_back();
  calls().back().data = data;
  return calls().back();
}

vqClientEventCase::vqClientEventCase(vqClientEventRow const& row, vqApplication* application)
  : m_row(row)
  , m_application(application)
  , m_root(new vqObject)
{
  vqTestLog::get().reset(m_root);
  vqClientHookLog::calls().clear();
}

// The wrappers the hooks received are deleted before the log forgets them, and before the root
// that holds the objects made for the case.
vqClientEventCase::~vqClientEventCase()
{
  for (vqClientHookCall& c : vqClientHookLog::calls())
    for (vqClientHookArg& a : c.args)
      delete a.object;
  vqClientHookLog::calls().clear();
  delete m_wrapper;
  vqTestLog::get().reset(nullptr);
  delete m_root;
}

vqObject* vqClientEventCase::makeWrapper()
{
  vqObject* face;
  if (m_row.raisedBy == vqApplicationType) {
    face = m_application;
    m_implementation = face->getVqParent();
  } else {
    face = newFace(m_row.raisedBy, m_root, &m_implementation);
  }
  m_wrapper = vqGetVqObjectC(m_row.raisedBy, face);
  EXPECT_NE(m_wrapper, nullptr);
  return m_wrapper;
}

vqObject* vqClientEventCase::makeImplementation(vqObjectType_e type)
{
  vqObject* made = vqMakeTestImplementation(type);
  made->setVqParent(m_root);
  return made;
}

void vqClientEventCase::registered(int status)
{
  EXPECT_EQ(status, 1);
}

void* vqClientEventCase::listener()
{
  // Needs m_implementation, so the wrapper has to be made first.
  void* l = vqTestListenerOf(m_implementation);
  EXPECT_NE(l, nullptr);
  return l;
}

QString vqClientEventCase::text(int n) const
{
  return QString::fromUtf8("event text %1 \xF0\x9F\x98\x80").arg(n);
}

void vqClientEventCase::raised(int answer)
{
  EXPECT_EQ(answer, 1);
  const auto& calls = vqClientHookLog::calls();
  // Failing here leaves only this function; the case goes on to its value checks, which therefore
  // guard their own indexes.
  ASSERT_EQ(calls.size(), 2u) << "each hook is called once";
  EXPECT_EQ(calls[0].data, data(1)) << "the newest registration first";
  EXPECT_EQ(calls[1].data, data(0));
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "no operation runs";
}

void vqClientEventCase::sameText(int n)
{
  for (const vqClientHookCall& c : vqClientHookLog::calls()) {
    ASSERT_GT(c.args.size(), size_t(n));
    EXPECT_EQ(c.args[n].text, text(n));
    // Counts code points, not QString units: for n = 0 the text has 14 of them but 15 units.
    EXPECT_EQ(c.args[n].textLength, text(n).toUcs4().size()) << "one character per code point";
  }
}

void vqClientEventCase::sameInteger(int n, long long v)
{
  for (const vqClientHookCall& c : vqClientHookLog::calls()) {
    ASSERT_GT(c.args.size(), size_t(n));
    EXPECT_EQ(c.args[n].integer, v);
  }
}

void vqClientEventCase::wrapperOf(int n, vqObject* implementation, vqObjectType_e type)
{
  // An argument declared as any object carries no type of its own, so the implementation object's
  // type decides which wrapper is expected.
  const vqObjectType_e t = type == vqObjectUndefinedType ? implementation->getVqType() : type;
  vqObject* face = vqGetVqObjectI(t, implementation);
  ASSERT_NE(face, nullptr);
  const auto& calls = vqClientHookLog::calls();
  for (const vqClientHookCall& c : calls) {
    ASSERT_GT(c.args.size(), size_t(n));
    vqObject* w = c.args[n].object;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getVqType(), t);
    EXPECT_EQ(vqGetVqObjectIbyC(w), face) << "a wrapper linked to the argument's interface object";
  }
  // The loop has already shown that each call has an argument n, but not that there are two calls
  // to compare.
  if (calls.size() == 2) {
    EXPECT_NE(calls[0].args[n].object, calls[1].args[n].object) << "each hook gets a wrapper of its own";
  }
}
