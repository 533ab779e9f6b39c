// An add-in that runs the profile manager's operations from LISP in the
// real program: (pm "op" "a" "b" "c") prints "[pm] ..." lines on the
// command line, and a reactor records the manager's notices (a script takes
// it off with (pm "rmreactor") before the program ends).
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxProfileManagerReactor.h>
#include <CJxSystemServices.h>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace {

// Notices collect here in the order they arrive. Only the "log" operation empties the list, so a
// script sees what came since its last "log".
QStringList g_log;

// Each override adds one "label:profile" entry. A leading "c" marks the notices about the current
// profile, so "cReset:X" and "Reset:X" can be told apart in the log.
class Recorder : public CJxProfileManagerReactor {
  // The two-argument arg() fills both places in one pass, so a "%1" inside a profile name is not
  // filled in again.
  void note(const char* what, const CJxString& name) { g_log << QStringLiteral("%1:%2").arg(what, name.toQString()); }

public:
  void currentProfileWillChange(const CJxString& n) override { note("cWillChange", n); }
  void currentProfileChanged(const CJxString& n) override { note("cChanged", n); }
  void currentProfileWillBeReset(const CJxString& n) override { note("cWillBeReset", n); }
  void currentProfileReset(const CJxString& n) override { note("cReset", n); }
  void currentProfileWillBeSaved(const CJxString& n, CJxSettings*) override { note("cWillBeSaved", n); }
  void currentProfileWillBeLoaded(const CJxString& n, CJxSettings*) override { note("cWillBeLoaded", n); }
  void currentProfileSaved(const CJxString& n) override { note("cSaved", n); }
  void currentProfileLoaded(const CJxString& n) override { note("cLoaded", n); }
  void profileWillReset(const CJxString& n) override { note("WillReset", n); }
  void profileReset(const CJxString& n) override { note("Reset", n); }
  void profileWillBeSaved(const CJxString& n, CJxSettings*) override { note("WillBeSaved", n); }
  void profileWillBeLoaded(const CJxString& n, CJxSettings*) override { note("WillBeLoaded", n); }
  void profileSaved(const CJxString& n) override { note("Saved", n); }
  void profileLoaded(const CJxString& n) override { note("Loaded", n); }
};
Recorder g_recorder;
// True while g_recorder is registered. It keeps a repeated "addreactor" from registering the
// recorder twice and doubling each entry in the log.
bool g_registered = false;

// A line shown as it is (the formatted wide output encodes markup characters).
void say(const QString& text) { JXAPI()->krt_printfW(L"[pm] %ls\n", text.toStdWString().c_str()); }

// Runs one operation for each LISP call: the first string chooses the branch, the next three are
// its operands, and the outcome is printed as one line.
int pm()
{
  CJxAPI* api = JXAPI();
  std::vector<QString> a;
  // The arguments come as a linked list. Only nodes of type 5005 have their string read; others
  // are skipped without leaving a gap, so a number between two strings shifts the later ones down.
  for (krt_resbufW* rb = api->krt_getargsW(); rb; rb = rb->rbnext)
    if (rb->restype == 5005)
      a.push_back(QString::fromWCharArray(rb->resval.rstring));
  // Pads missing operands with empty strings, so a[0] to a[3] can be read below. A call with no
  // strings ends in the "unknown op" branch, and strings after the fourth are dropped.
  a.resize(4);
  CJxProfileManager* m = GetJxSystemServices()->GetJxProfileManager();
  // This reference points into the vector, so it has to be taken after the resize, which may move
  // the elements.
  const QString& op = a[0];
  const CJxString A(a[1]), B(a[2]), C(a[3]);
  if (op == QLatin1String("list")) {
    std::vector<CJxString> names;
    m->ProfileListNames(names);
    QStringList shown;
    for (const CJxString& n : names)
      shown << n.toQString();
    say(QStringLiteral("list [%1]").arg(shown.join(QLatin1Char('|'))));
  } else if (op == QLatin1String("cur")) {
    // With no current profile the line reads "cur null".
    CJxProfile* p = m->ProfileGetCurrent();
    say(QStringLiteral("cur ") + (p ? p->GetName().toQString() : QStringLiteral("null")));
  } else if (op == QLatin1String("save")) {
    say(QStringLiteral("save %1 rc=%2").arg(a[1]).arg(m->ProfileSave(A)));
  } else if (op == QLatin1String("copy")) {
    // (pm "copy" "X" "Y" "Z") prints "copy X<-Y rc=" and the manager's result; the third operand
    // is passed on but not shown.
    say(QStringLiteral("copy %1<-%2 rc=%3").arg(a[1], a[2]).arg(m->ProfileCopy(A, B, C)));
  } else if (op == QLatin1String("rename")) {
    say(QStringLiteral("rename %1<-%2 rc=%3").arg(a[1], a[2]).arg(m->ProfileRename(A, B, C)));
  } else if (op == QLatin1String("import")) {
    say(QStringLiteral("import %1 rc=%2").arg(a[1]).arg(m->ProfileImport(A, B, C, true)));
  } else if (op == QLatin1String("delete")) {
    say(QStringLiteral("delete %1 rc=%2").arg(a[1]).arg(m->ProfileDelete(A)));
  } else if (op == QLatin1String("reset")) {
    say(QStringLiteral("reset %1 rc=%2").arg(a[1]).arg(m->ProfileReset(A)));
  } else if (op == QLatin1String("addreactor")) {
    if (!g_registered)
      m->addReactor(&g_recorder);
    g_registered = true;
    say(QStringLiteral("addreactor"));
  } else if (op == QLatin1String("rmreactor")) {
    // Lowering the flag lets a later "addreactor" register again. Entries already recorded stay
    // until "log" prints them.
    m->removeReactor(&g_recorder);
    g_registered = false;
    say(QStringLiteral("rmreactor"));
  } else if (op == QLatin1String("log")) {
    say(QStringLiteral("log ") + g_log.join(QLatin1Char(' ')));
    g_log.clear();
  } else {
    say(QStringLiteral("unknown op ") + op);
  }
  // LISP gets 0 whatever the manager returned, so a script has to read the result from the printed
  // "rc=" text.
  return api->krt_retint(0);
}

} // namespace

// The entry point the program looks up by name, hence the C linkage and the default visibility. It
// registers PM when told that LISP has loaded the add-in, and answers 5100 to each message.
extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api)
    api->krt_register_funcW(L"PM", pm);
  return 5100;
}
