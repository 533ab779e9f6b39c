// The APITEST probe: an add-in that registers the command APITEST (and
// APITESTCOMMANDS, which lists the command stack's groups). The
// command reads the file TESS_APITEST names, one call a line:
//   [$n =] OBJECT.Method args
// OBJECT is app, $n or $n[i] ($n holds the object or object list a call
// gave); arguments are numbers, "texts", null, $n, $n[i] and [...] lists,
// one for each parameter of the method in order (a value for an
// out-parameter starts it, "nullout" makes it a null pointer). Each call
// goes through the client wrappers and
// prints "APITEST Method status outputs...": numbers with 12 significant
// digits, true as 1, texts quoted, objects as @typeid, lists in brackets.
#include "ApiTestValues.h"
#include <CJxCommand.h>
#include <OdEdCommand.h>
#include <vqApplication_c.h>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>

using namespace apitest;

namespace {

vqApplication_c* g_application = nullptr;

struct Named {
  Value value;
  std::string cls;
};

std::map<int, Named>& saved()
{
  static std::map<int, Named> values;
  return values;
}

QString render(Value const& v)
{
  switch (v.kind) {
  case Value::Number:
    return v.isBool ? QString::number(v.number != 0 ? 1 : 0) : QString::number(v.number, 'g', 12);
  case Value::Text: return QLatin1Char('"') + QString::fromStdWString(v.text) + QLatin1Char('"');
  case Value::Object: return QStringLiteral("@%1").arg(int(v.object->getVqType()));
  case Value::List: {
    QStringList parts;
    for (Value const& item : v.list)
      parts << render(item);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
  }
  default: return QStringLiteral("null");
  }
}

// Reads values from a call's text.
class Reader
{
public:
  explicit Reader(QString const& text)
    : m_text(text)
  {
  }
  void blanks()
  {
    while (m_pos < m_text.size() && m_text[m_pos].isSpace())
      ++m_pos;
  }
  bool atEnd()
  {
    blanks();
    return m_pos >= m_text.size();
  }
  QChar peek() { return m_pos < m_text.size() ? m_text[m_pos] : QChar(); }
  bool take(QChar c)
  {
    blanks();
    if (peek() != c)
      return false;
    ++m_pos;
    return true;
  }
  QString word()
  {
    blanks();
    const int start = m_pos;
    while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
      ++m_pos;
    return m_text.mid(start, m_pos - start);
  }
  // $n or $n[i] (no blank before the bracket); false when the name holds
  // nothing.
  bool reference(Value& v, std::string* cls)
  {
    const int n = word().toInt();
    auto it = saved().find(n);
    if (it == saved().end())
      return false;
    v = it->second.value;
    if (cls)
      *cls = it->second.cls;
    // An index follows the name at once: "$n [list]" is a list argument.
    if (peek() == QLatin1Char('[') && take(QLatin1Char('['))) {
      const int i = word().toInt();
      take(QLatin1Char(']'));
      if (v.kind != Value::List || i < 0 || size_t(i) >= v.list.size())
        return false;
      v = v.list[size_t(i)];
    }
    return true;
  }
  bool value(Value& v)
  {
    blanks();
    const QChar c = peek();
    if (c == QLatin1Char('"')) {
      ++m_pos;
      QString text;
      while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('"'))
        text += m_text[m_pos++];
      ++m_pos;
      v.kind = Value::Text;
      v.text = text.toStdWString();
      return true;
    }
    if (c == QLatin1Char('[')) {
      ++m_pos;
      v.kind = Value::List;
      while (!take(QLatin1Char(']'))) {
        Value item;
        if (atEnd() || !value(item))
          return false;
        v.list.push_back(item);
      }
      return true;
    }
    if (c == QLatin1Char('$')) {
      ++m_pos;
      return reference(v, nullptr);
    }
    const int start = m_pos;
    while (m_pos < m_text.size() && !m_text[m_pos].isSpace() && m_text[m_pos] != QLatin1Char(']'))
      ++m_pos;
    const QString token = m_text.mid(start, m_pos - start);
    if (token == QLatin1String("null")) {
      v.kind = Value::Null;
      return true;
    }
    if (token == QLatin1String("nullout")) {
      v.kind = Value::NullOut;
      return true;
    }
    bool ok = false;
    v.number = token.toDouble(&ok);
    v.kind = Value::Number;
    return ok;
  }

private:
  QString m_text;
  int m_pos = 0;
};

// True when the value is the object or holds it.
bool holds(Value const& v, vqObject const* object)
{
  if (v.kind == Value::Object)
    return v.object == object;
  for (Value const& item : v.list)
    if (holds(item, object))
      return true;
  return false;
}

// Deletes the wrappers of the value that no name keeps and the value spared
// does not hold.
void release(Value const& v, Value const* spared)
{
  if (v.kind == Value::Object && v.object) {
    if ((spared && holds(*spared, v.object)) || v.object == fromObject(g_application).object)
      return;
    for (auto const& entry : saved())
      if (holds(entry.second.value, v.object))
        return;
    delete v.object;
    return;
  }
  for (Value const& item : v.list)
    release(item, spared);
}

void print(QString const& line)
{
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// One call: its printed line.
void runLine(QString const& line)
{
  Reader r(line);
  int target = -1;
  {
    // "$n =" names the output; a "$n" without it is the object called.
    Reader ahead(line);
    if (ahead.take(QLatin1Char('$'))) {
      const int n = ahead.word().toInt();
      if (ahead.take(QLatin1Char('='))) {
        target = n;
        r = ahead;
      }
    }
  }
  Value object;
  std::string cls;
  if (r.take(QLatin1Char('$'))) {
    if (!r.reference(object, &cls) || object.kind != Value::Object) {
      print(QStringLiteral("APITEST ? error no such object"));
      return;
    }
    cls = className(int(object.object->getVqType()));
  } else if (r.word() == QLatin1String("app")) {
    object = fromObject(g_application);
    cls = "vqApplication";
  }
  if (!r.take(QLatin1Char('.'))) {
    print(QStringLiteral("APITEST ? error no object"));
    return;
  }
  const QString method = r.word();
  Values args;
  while (!r.atEnd()) {
    Value v;
    if (!r.value(v)) {
      print(QStringLiteral("APITEST %1 error bad argument").arg(method));
      return;
    }
    args.push_back(v);
  }
  int status = 0;
  Values outputs;
  if (!object.object || !dispatch(cls, object.object, method.toStdString(), args, status, outputs)) {
    print(QStringLiteral("APITEST %1 error no such method of %2 taking %3 arguments")
            .arg(method, QString::fromStdString(cls))
            .arg(args.size()));
    return;
  }
  QStringList parts{QStringLiteral("APITEST"), method, QString::number(status)};
  Named kept;
  size_t keptAt = outputs.size();
  for (size_t i = 0; i < outputs.size(); ++i) {
    Value const& out = outputs[i];
    parts << render(out);
    if (keptAt == outputs.size() &&
        (out.kind == Value::Object || (out.kind == Value::List && !out.list.empty() &&
                                       out.list.front().kind == Value::Object))) {
      kept.value = out;
      keptAt = i;
    }
  }
  // The wrappers a call hands out are the probe's: those it keeps under a
  // name go when the name is given again or the probe disconnects, the
  // others once printed.
  if (target >= 0) {
    auto it = saved().find(target);
    if (it != saved().end()) {
      Named previous = it->second;
      saved().erase(it);
      release(previous.value, &kept.value);
    }
    saved()[target] = kept;
  }
  print(parts.join(QLatin1Char(' ')));
  for (size_t i = 0; i < outputs.size(); ++i)
    if (i != keptAt || target < 0)
      release(outputs[i], nullptr);
}

// Runs the calls of the file the variable names, line by line.
bool runCalls(char const* variable)
{
  QFile file(QString::fromLocal8Bit(qgetenv(variable)));
  if (!file.open(QIODevice::ReadOnly)) {
    print(QStringLiteral("APITEST error cannot read the calls"));
    return false;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (QString const& line : lines)
    if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
      runLine(line);
  return true;
}

class ApiTestCommand : public CJxCommand
{
public:
  ApiTestCommand()
  {
    SetGlobalName(CJxString(L"APITEST"));
    SetLocalName(CJxString(L"APITEST"));
  }
  int Execute(CJxCommandContext*) override { return runCalls("TESS_APITEST") ? kNormal : kError; }
};

ApiTestCommand& command()
{
  static ApiTestCommand c;
  return c;
}

// APITESTCOMMANDS prints each group of the command stack with its commands'
// global names in the stack's order: "APITEST commands GROUP: NAME ...".
class ApiTestCommandsCommand : public CJxCommand
{
public:
  ApiTestCommandsCommand()
  {
    SetGlobalName(CJxString(L"APITESTCOMMANDS"));
    SetLocalName(CJxString(L"APITESTCOMMANDS"));
  }
  int Execute(CJxCommandContext*) override
  {
    OdEdCommandStack* stack = odedRegCmds();
    if (!stack)
      return kError;
    for (OdString const& group : stack->groupNames()) {
      QStringList names;
      for (OdEdCommandPtr const& c : stack->groupCommands(group))
        names << QString::fromWCharArray(c->globalName().c_str());
      print(QStringLiteral("APITEST commands %1: %2")
              .arg(QString::fromWCharArray(group.c_str()), names.join(QLatin1Char(' '))));
    }
    return kNormal;
  }
};

ApiTestCommandsCommand& commandsCommand()
{
  static ApiTestCommandsCommand c;
  return c;
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool first, vqApplication_c* application)
{
  delete g_application;
  g_application = application;
  if (OdEdCommandStack* stack = odedRegCmds())
    for (OdEdCommand* c : {static_cast<OdEdCommand*>(&command()), static_cast<OdEdCommand*>(&commandsCommand())})
      if (stack->lookupCmd(c->globalName(), 3).isNull())
        stack->addCommand(c);
  return first;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  // An add-in takes its user interface back as it goes: the calls of
  // TESS_APITEST_DISCONNECT, when it is set, run first.
  if (!qgetenv("TESS_APITEST_DISCONNECT").isEmpty() && g_application)
    runCalls("TESS_APITEST_DISCONNECT");
  if (OdEdCommandStack* stack = odedRegCmds())
    for (OdEdCommand* c : {static_cast<OdEdCommand*>(&command()), static_cast<OdEdCommand*>(&commandsCommand())})
      if (stack->lookupCmd(c->globalName(), 3).get() == c)
        stack->removeCmd(c->groupName(), c->globalName());
  for (auto& entry : saved()) {
    Value& v = entry.second.value;
    if (v.kind == Value::Object)
      delete v.object;
    for (Value& item : v.list)
      if (item.kind == Value::Object)
        delete item.object;
  }
  saved().clear();
  delete g_application;
  g_application = nullptr;
  return true;
}
