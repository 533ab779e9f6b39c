/*
 * Runs one table row against the interface layer and compares what the caller sees with what the
 * global vqTestLog recorded. A row's function first gets the target, face() or manager(), and the
 * arguments, then makes the call through call(), then checks arguments and results one by one.
 * That order matters: getting the target notes the object or sinks whose log entries are looked up
 * later, and in forwarding cases call() sets m_reached, which decides whether results must be
 * converted objects or untouched stale addresses. Objects made for a case hang under its m_root
 * and go when the destructor deletes it.
 */
#include "vqForwardCase.h"

#include "vqTestImplementations.h"

#include <vqinterface.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The implementation object hangs under owner and the returned interface object under the
// implementation object, so a caller needs to delete neither: deleting owner is enough.
// getVqParent() of the result leads back to the implementation object, which the checks rely on.
vqObject* vqTestFace(vqObjectType_e type, vqObject* owner)
{
  vqObject* implementation = vqMakeTestImplementation(type);
  implementation->setVqParent(owner);
  return vqGetVqObjectI(type, implementation);
}

namespace {

QString newestJournalEntry()
{
  // An empty journal gives a null string, so a comparison with an expected entry fails plainly
  // instead of last() being called on an empty list.
  const QStringList journal = auAPICallJournal();
  return journal.isEmpty() ? QString() : journal.last();
}

// The interface object of the implementation object of any class, as the
// interface layer must hand it on.
vqObject* faceOf(vqObject* implementation)
{
  // The registry entry is picked by the object's own type id, so a line passed as a plain vqObject
  // still gets the line's interface object. Null stays null.
  return implementation ? vqGetVqObjectI(implementation->getVqType(), implementation) : nullptr;
}

} // namespace

// ------------------------------------------------------------ forwarding

vqForwardCase::vqForwardCase(vqForwardRow const& row, vqApplication* application, vqRunKind kind, int nullArg)
  : m_row(row)
  , m_application(application)
  , m_kind(kind)
  , m_nullArg(kind == vqRunKind::NullArgument ? nullArg : -1)
  , m_root(new vqObject)
{
  // Outside a NullArgument run m_nullArg is -1 and names no argument. If no rule matches,
  // m_nullGives keeps its default Zero.
  for (const vqNullRule& r : row.nulls)
    if (r.arg == m_nullArg)
      m_nullGives = r.gives;
  // The flag below is assigned in every run kind, not just set for Throwing, so a normal case that
  // follows a throwing one starts with it off.
  vqTestLog::get().reset(m_root);
  vqTestLog::get().throwAfterResults = kind == vqRunKind::Throwing;
}

vqForwardCase::~vqForwardCase()
{
  // The log lets go of the root before it is deleted, so it holds no pointer to a dead object
  // between cases.
  vqTestLog::get().reset(nullptr);
  delete m_root;
}

vqObject* vqForwardCase::makeFace()
{
  // The application's rows use the connected interface object, which this case does not own; other
  // types get a new one under m_root. m_implementation is noted here, and call() and received()
  // search the log by it, so face() has to run before them.
  vqObject* face;
  if (m_row.type == vqApplicationType)
    face = m_application;
  else
    face = vqTestFace(m_row.type, m_root);
  EXPECT_NE(face, nullptr);
  if (!face)
    return nullptr;
  EXPECT_EQ(face->getVqType(), m_row.type);
  m_implementation = face->getVqParent();
  return face;
}

QList<vqObject*> vqForwardCase::objects(int)
{
  // The null in the middle tests that the layer drops it: implementationsOf() then expects two
  // objects, the line's and the circle's, in this order.
  return {vqTestFace(vqLineType, m_root), nullptr, vqTestFace(vqCircleType, m_root)};
}

QList<vqObject*> vqForwardCase::staleMixedList() const
{
  // One recognisable entry, address 0x100000 + 0x40 * 99 = 0x1018c0. mixedListResult() expects it
  // to stay in front, because these results are appended to the list.
  return {stale<vqObject>(99)};
}

void vqForwardCase::call(std::function<int()> const& operation)
{
  // The start value -1 stands for "no status came back". When the operation throws, the assignment
  // never happens, so a throwing run expects to find -1 still here.
  int status = -1;
  if (m_kind == vqRunKind::Throwing) {
    // Nothing in between catches: the implementation object's own exception
    // arrives, after the holders wrote the results.
    bool arrived = false;
    // Only std::runtime_error with the test's own text counts as arrived. A normal return leaves
    // arrived false, and an exception of another type leaves this function and fails the test.
    try {
      status = operation();
    } catch (std::runtime_error const& e) {
      arrived = std::string(e.what()) == kTestFailure;
    }
    EXPECT_TRUE(arrived) << "the implementation object's exception reaches the caller (status " << status << ")";
  } else {
    status = operation();
  }
  const vqTestLog& log = vqTestLog::get();
  // Checked in all run kinds, so the journal entry must be there even if a null argument ends the
  // call early or the implementation object throws.
  EXPECT_EQ(newestJournalEntry(), QString("%1_i::%2").arg(m_row.cls, m_row.method));
  bool expectReached = true;
  int expectStatus = kTestStatus;
  if (m_kind == vqRunKind::Throwing) {
    expectStatus = -1; // no status came back
  } else if (m_kind == vqRunKind::NullArgument) {
    // A null argument with the rule PassedOn must reach the implementation object and give
    // kTestStatus; Zero and One must return 0 or 1 without reaching it.
    expectReached = m_nullGives == vqNullGives::PassedOn;
    if (m_nullGives == vqNullGives::Zero)
      expectStatus = 0;
    else if (m_nullGives == vqNullGives::One)
      expectStatus = 1;
  }
  EXPECT_EQ(status, expectStatus);
  // The first check counts this method on this object; the second counts the whole log, so a
  // forwarded call that also touches another object or method fails.
  const int count = log.count(m_implementation, m_row.method);
  EXPECT_EQ(count, expectReached ? 1 : 0) << "calls of the implementation object's " << m_row.method;
  EXPECT_EQ(log.calls.size(), expectReached ? 1u : 0u) << "no other operation runs";
  // Taken from what happened, not from what was expected. It stays true in a throwing run, so the
  // results written before the exception are checked too.
  m_reached = count == 1;
}

const vqTestArg* vqForwardCase::received(int n) const
{
  // The pointer returned leads into the log and is good only until the log is reset or cleared. A
  // missing argument is reported here once, and callers just skip their comparison on null.
  const vqTestCall* c = vqTestLog::get().last(m_implementation, m_row.method);
  if (!c || n >= static_cast<int>(c->args.size())) {
    ADD_FAILURE() << "argument " << n << " did not arrive";
    return nullptr;
  }
  return &c->args[n];
}

void vqForwardCase::sameAddress(int n, const void* p)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->address, p) << "argument " << n << " passed on as it came";
  }
}

void vqForwardCase::sameInteger(int n, long long v)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    EXPECT_EQ(a->integer, v) << "argument " << n;
  }
}

void vqForwardCase::sameReal(int n, double v)
{
  if (!m_reached)
    return;
  if (const vqTestArg* a = received(n)) {
    // Compared exactly, without tolerance: the value is only passed on, so no rounding may occur.
    EXPECT_EQ(a->real, v) << "argument " << n;
  }
}

void vqForwardCase::implementationOf(int n, vqObject* face)
{
  if (!m_reached)
    return;
  const vqTestArg* a = received(n);
  if (!a)
    return;
  if (!face) {
    EXPECT_EQ(a->object, nullptr) << "a null argument " << n << " handed on as null";
    return;
  }
  // Without this check, an interface object with no parent would match an argument that arrived as
  // null.
  EXPECT_NE(face->getVqParent(), nullptr);
  EXPECT_EQ(a->object, face->getVqParent()) << "argument " << n << " as its implementation object";
}

void vqForwardCase::implementationsOf(int n, QList<vqObject*> const& faces)
{
  if (!m_reached)
    return;
  const vqTestArg* a = received(n);
  if (!a)
    return;
  QList<vqObject*> expected;
  for (vqObject* f : faces)
    if (f)
      expected.append(f->getVqParent());
  EXPECT_EQ(a->objects, expected) << "list " << n << " as implementation objects, nulls left out";
}

void vqForwardCase::result(int n, const void* caller, vqObject* got, vqObjectType_e type)
{
  // An unreached call must leave the caller's variable at the stale address it was given for n;
  // that address is compared but never read.
  if (!m_reached) {
    EXPECT_EQ(got, stale<vqObject>(n)) << "result " << n << " not written";
    return;
  }
  if (const vqTestArg* a = received(n)) {
    EXPECT_NE(a->address, caller) << "result " << n << " through a holder of the interface layer";
  }
  vqObject* implementation = vqTestLog::get().resultOf(type);
  ASSERT_NE(got, nullptr) << "result " << n;
  // Asking the registry again gives the interface object that already hangs under the
  // implementation object, so equality also shows that no second one was made.
  EXPECT_EQ(got, vqGetVqObjectI(type, implementation));
  EXPECT_EQ(got->getVqParent(), implementation);
  EXPECT_EQ(got->getVqType(), type);
}

void vqForwardCase::anyResult(int n, const void* caller, vqObject* got)
{
  if (!m_reached) {
    EXPECT_EQ(got, stale<vqObject>(n)) << "result " << n << " not written";
    return;
  }
  if (const vqTestArg* a = received(n)) {
    EXPECT_NE(a->address, caller) << "result " << n << " through a holder of the interface layer";
  }
  vqObject* implementation = vqTestLog::get().mixedResult();
  ASSERT_NE(got, nullptr) << "result " << n;
  EXPECT_EQ(got->getVqParent(), implementation);
  // By the object's own type id, not the one the implementation reported.
  EXPECT_EQ(got->getVqType(), vqTestLog::kMixedType);
}

void vqForwardCase::listResult(int n, const void* caller, QList<vqObject*> const& got, vqObjectType_e type)
{
  if (!m_reached) {
    QList<vqObject*> stale;
    // The same addresses that staleList() put in, 90 to 92. The local list hides the member
    // template of that name, hence the this->.
    for (int i = 0; i < 3; ++i)
      stale.append(this->stale<vqObject>(90 + i));
    EXPECT_EQ(got, stale) << "list " << n << " not written";
    return;
  }
  if (const vqTestArg* a = received(n)) {
    EXPECT_NE(a->address, caller) << "list " << n << " through the adapter's own list";
  }
  vqObject* face = vqGetVqObjectI(type, vqTestLog::get().resultOf(type));
  ASSERT_NE(face, nullptr);
  // The null and the repeated object keep their places, and the three stale entries are gone: this
  // kind of list is replaced, not appended to.
  EXPECT_EQ(got, (QList<vqObject*>{face, nullptr, face})) << "list " << n << " replaced by interface objects";
}

void vqForwardCase::mixedListResult(int n, const void* caller, QList<vqObject*> const& got)
{
  if (!m_reached) {
    EXPECT_EQ(got, staleMixedList()) << "list " << n << " not written";
    return;
  }
  if (const vqTestArg* a = received(n)) {
    EXPECT_NE(a->address, caller) << "list " << n << " through the adapter's own list";
  }
  vqObject* line = faceOf(vqTestLog::get().mixedResult());
  ASSERT_NE(line, nullptr);
  // Appended after what the list held; type 1 and type 0 come as null.
  EXPECT_EQ(got, (QList<vqObject*>{stale<vqObject>(99), line, nullptr, nullptr, nullptr})) << "list " << n;
}

// ---------------------------------------------------------------- events

vqEventCase::vqEventCase(vqEventRow const& row, vqApplication* application, int nullArg)
  : m_row(row)
  , m_application(application)
  , m_nullArg(nullArg)
  , m_root(new vqObject)
{
  vqTestLog::get().reset(m_root);
}

vqEventCase::~vqEventCase()
{
  // Sinks are withdrawn before they are dropped, and both before m_root goes, since m_face may
  // hang under it. For the application's events m_face outlives the case, so a sink left
  // registered would be told of later events.
  for (void*& sink : m_sinks)
    if (sink) {
      m_row.registerSink(m_face, sink, false);
      m_row.dropSink(sink);
    }
  vqTestLog::get().reset(nullptr);
  delete m_root;
}

vqObject* vqEventCase::makeImplementation(vqObjectType_e type)
{
  vqObject* made = vqMakeTestImplementation(type);
  made->setVqParent(m_root);
  return made;
}

void* vqEventCase::manager()
{
  // Fills m_face and m_sinks, which call() and the argument checks read, so a row's function has
  // to call this first.
  m_face = m_row.raisedBy == vqApplicationType ? static_cast<vqObject*>(m_application)
                                               : vqTestFace(m_row.raisedBy, m_root);
  for (void*& sink : m_sinks) {
    sink = m_row.makeSink();
    EXPECT_EQ(m_row.registerSink(m_face, sink, true), 1);
  }
  void* listener = vqTestListenerOf(m_face->getVqParent());
  EXPECT_NE(listener, nullptr) << "the event manager is the implementation object's listener";
  return listener;
}

void vqEventCase::call(int answer)
{
  EXPECT_EQ(answer, 1);
  // sizeof counts the closing zero, so 7 - 1 = 6 characters go: "vqApplicationEvents" becomes
  // "vqApplication" and the expected entry starts with "vqApplicationEventMgr_i::".
  const QString cls = QString(m_row.events).chopped(int(sizeof("Events")) - 1);
  EXPECT_EQ(newestJournalEntry(), QString("%1EventMgr_i::%2").arg(cls, m_row.name));
  const vqTestLog& log = vqTestLog::get();
  EXPECT_EQ(log.calls.size(), 2u) << "each sink is told once, nothing else is called";
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(log.count(m_sinks[i], m_row.name), 1) << "sink " << i;
  // In registration order.
  if (log.calls.size() == 2) {
    EXPECT_EQ(log.calls[0].self, m_sinks[0]);
    EXPECT_EQ(log.calls[1].self, m_sinks[1]);
  }
}

void vqEventCase::sameAddress(int n, const void* p)
{
  // A sink that was not told is skipped here, as call() has already reported it.
  for (void* sink : m_sinks)
    if (const vqTestCall* c = vqTestLog::get().last(sink, m_row.name)) {
      EXPECT_EQ(c->args.at(n).address, p) << "argument " << n << " unchanged";
    }
}

void vqEventCase::sameInteger(int n, long long v)
{
  for (void* sink : m_sinks)
    if (const vqTestCall* c = vqTestLog::get().last(sink, m_row.name)) {
      EXPECT_EQ(c->args.at(n).integer, v) << "argument " << n << " unchanged";
    }
}

void vqEventCase::interfaceOf(int n, vqObject* implementation)
{
  vqObject* expected = faceOf(implementation);
  // For a real object the expected value must not be null, or a sink that received null would
  // pass. A null argument is expected to arrive as null.
  if (implementation) {
    EXPECT_NE(expected, nullptr);
  }
  for (void* sink : m_sinks)
    if (const vqTestCall* c = vqTestLog::get().last(sink, m_row.name)) {
      EXPECT_EQ(c->args.at(n).object, expected) << "argument " << n << " as its interface object";
    }
}
