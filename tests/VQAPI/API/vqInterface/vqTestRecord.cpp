/*
 * Keeps one process-wide log of the calls made on test objects and produces the results those
 * calls hand back. A vqTestRecord gathers one call: its in and out overloads append one argument
 * each, and the out overloads that produce results queue their writes instead of doing them at
 * once. Nothing reaches the log or the caller's out-pointers until end() runs. Result objects come
 * from the shared log, so a test can ask it for the same pointers the operation handed out.
 */
#include "vqTestRecord.h"

#include "vqTestImplementations.h"

#include <stdexcept>

vqTestLog& vqTestLog::get()
{
  static vqTestLog log;
  return log;
}

// Objects made for the previous case are forgotten here, not deleted; they were parented to the
// owner given for that case.
void vqTestLog::reset(vqObject* owner)
{
  calls.clear();
  status = kTestStatus;
  throwAfterResults = false;
  writeValues = false;
  action = nullptr;
  m_owner = owner;
  m_results.clear();
  m_applicationTyped = m_untyped = nullptr;
}

// Made once per type and then served from the map, so repeated asks within a case give the same
// pointer and tests can compare by address.
vqObject* vqTestLog::resultOf(vqObjectType_e type)
{
  auto found = m_results.find(type);
  if (found != m_results.end())
    return found->second;
  vqObject* made = vqMakeTestImplementation(type);
  made->setVqParent(m_owner);
  m_results[type] = made;
  return made;
}

vqObject* vqTestLog::applicationTyped()
{
  if (!m_applicationTyped) {
    m_applicationTyped = new vqObject;
    m_applicationTyped->setVqType(vqApplicationType);
    m_applicationTyped->setVqParent(m_owner);
  }
  return m_applicationTyped;
}

vqObject* vqTestLog::untyped()
{
  if (!m_untyped) {
    m_untyped = new vqObject;
    m_untyped->setVqParent(m_owner);
  }
  return m_untyped;
}

int vqTestLog::count(const void* self, const char* name) const
{
  int n = 0;
  for (const vqTestCall& c : calls)
    if (c.self == self && c.name == name)
      ++n;
  return n;
}

// Searches from the newest call back. The pointer goes into the calls vector, so recording another
// call or resetting the log can invalidate it.
const vqTestCall* vqTestLog::last(const void* self, const char* name) const
{
  for (auto c = calls.rbegin(); c != calls.rend(); ++c)
    if (c->self == self && c->name == name)
      return &*c;
  return nullptr;
}

vqTestRecord::vqTestRecord(const void* self, const char* name)
{
  m_call.self = self;
  m_call.name = name;
}

// The reference holds only until the next add(), which may move the vector's elements.
vqTestArg& vqTestRecord::add()
{
  m_call.args.emplace_back();
  return m_call.args.back();
}

void vqTestRecord::in(QList<vqObject*> const& v)
{
  vqTestArg& a = add();
  a.address = &v;
  a.objects = v;
}

void vqTestRecord::in(QList<QString*> const& v)
{
  vqTestArg& a = add();
  a.address = &v;
  for (const QString* s : v)
    a.texts.append(s ? *s : QStringLiteral("(null)"));
}

namespace {

template <class T>
void recordNumbers(vqTestArg& a, QList<T> const& v)
{
  a.address = &v;
  for (T x : v)
    a.numbers.push_back(static_cast<double>(x));
}

template <class T>
void writeNumbers(std::vector<std::function<void()>>& writes, QList<T>* p, int n)
{
  // The flag is read when the argument is recorded, not when end() runs the writes.
  if (!vqTestLog::get().writeValues || !p)
    return;
  writes.push_back([p, n] {
    p->append(static_cast<T>(n + 1));
    p->append(static_cast<T>(n + 2));
  });
}

} // namespace

QString vqTestOutText(int n)
{
  return QString::fromUtf8("out %1 \xF0\x9F\x98\x80").arg(n);
}

QStringList vqTestOutTexts(int n)
{
  return {QString::fromUtf8("out %1 a \xF0\x9F\x98\x80").arg(n), QString("out %1 b").arg(n)};
}

void vqTestRecord::in(QList<double> const& v)
{
  recordNumbers(add(), v);
}

void vqTestRecord::in(QList<long> const& v)
{
  recordNumbers(add(), v);
}

void vqTestRecord::in(QList<unsigned char> const& v)
{
  recordNumbers(add(), v);
}

void vqTestRecord::out(QString* p)
{
  // Taken before add(), so n is the argument's zero-based position: a third argument gets n = 2
  // and the text starts "out 2".
  const int n = static_cast<int>(m_call.args.size());
  add().address = p;
  if (vqTestLog::get().writeValues && p)
    m_writes.push_back([p, n] { *p = vqTestOutText(n); });
}

void vqTestRecord::out(QList<QString*>* p)
{
  const int n = static_cast<int>(m_call.args.size());
  add().address = p;
  if (vqTestLog::get().writeValues && p)
    m_writes.push_back([p, n] {
      for (const QString& s : vqTestOutTexts(n))
        p->append(new QString(s));
    });
}

void vqTestRecord::out(QList<double>* p)
{
  const int n = static_cast<int>(m_call.args.size());
  add().address = p;
  writeNumbers(m_writes, p, n);
}

void vqTestRecord::out(QList<long>* p)
{
  const int n = static_cast<int>(m_call.args.size());
  add().address = p;
  writeNumbers(m_writes, p, n);
}

void vqTestRecord::out(QList<unsigned char>* p)
{
  const int n = static_cast<int>(m_call.args.size());
  add().address = p;
  writeNumbers(m_writes, p, n);
}

void vqTestRecord::out(vqObjectType_e* p)
{
  add().address = p;
  m_writes.push_back([p] { *p = vqTestLog::kReportedType; });
}

void vqTestRecord::out(vqObject** p)
{
  add().address = p;
  m_writes.push_back([p] { *p = vqTestLog::get().mixedResult(); });
}

void vqTestRecord::out(QList<vqObject*>* p)
{
  add().address = p;
  if (!p)
    return;
  // Four entries, with the null second, queued whatever writeValues says.
  m_writes.push_back([p] {
    vqTestLog& log = vqTestLog::get();
    p->append(log.mixedResult());
    p->append(nullptr);
    p->append(log.applicationTyped());
    p->append(log.untyped());
  });
}

// The call is logged before its writes run, so the action finds it complete. Status and throw flag
// are read last, which lets the action change either for this same call.
int vqTestRecord::end()
{
  vqTestLog& log = vqTestLog::get();
  log.calls.push_back(m_call);
  for (auto& write : m_writes)
    write();
  if (log.action) {
    const vqTestCall call = log.calls.back(); // the action may record further calls
    log.action(call);
  }
  if (log.throwAfterResults)
    throw std::runtime_error(kTestFailure);
  return log.status;
}
