// Reading a -b script as the program reads it: the file read into its
// chain of lines (LoadScript), then every token taken off it by the command
// parser's rule (a LISP expression one token up to its closing parenthesis,
// joined with the lines after it when it goes on in them), nothing run.
//
// - "a first line opening LISP no line closes": "(setq open (list 1 2" and
//   then 200,000 lines of commands and points;
// - "lines opening LISP all through": the same lines with one in five an
//   expression that no line closes, "(list 1";
// - each against its reference, the same script with those expressions
//   closed, which the reader takes line by line.
// Goal: each within 2 times its reference (a reader that reads the lines
// after an open expression again for every line, or again for every open
// expression, takes quadratic time: minutes at this size). Figures are the
// medians of paired rounds, by the thread's processor time; every round
// checks that both scripts gave the same number of tokens.
//
//   bench_scriptread [--lines N] [--rounds N] [--smoke]   (--smoke: 20,000 lines, one round)
#include "CJxScriptEngineImpl.h"
#include "JxBenchCheck.h"
#include <CJxExpressionParser.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

// The command parser's own splitting of its input, and nothing else.
class ScriptReader : public CJxExpressionParser {
public:
  explicit ScriptReader(const OdResBufPtr& input) : CJxExpressionParser(nullptr, input) {}
  void ProcessToken(const OdResBufPtr&, OdResBufPtr&) override {}
  CJxString ParseString(const CJxString& text, OdResBufPtr& token) override
  {
    CJxString rest = text;
    const CJxString taken = ExtractToken(rest, false, true, false, true, false);
    token = OdResBuf::newRb(5005, taken.toOdString());
    return taken;
  }
};

// The tokens of the script file, read as the program reads it; -1 when the
// file could not be read.
long long tokensOf(const QString& path)
{
  OdResBufPtr chain;
  if (!LoadScript(CJxString(path), chain))
    return -1;
  ScriptReader reader(chain);
  long long tokens = 0;
  OdResBufPtr token;
  while (reader.GetToken(token))
    ++tokens;
  return tokens;
}

bool writeScript(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

struct Case {
  const char* what;
  QByteArray head;      // the first lines
  QByteArray body;      // then these, as often as the lines ask
  QByteArray closed;    // the reference's head and body: the same, closed
  QByteArray closedBody;
};

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  const int lines = JxBench::PositiveOption(argc, argv, "--lines", smoke ? 20000 : 200000);
  const int rounds = JxBench::PositiveOption(argc, argv, "--rounds", smoke ? 1 : 5);
  QTemporaryDir folder;
  if (!JxBench::Check(folder.isValid(), "no temporary folder"))
    return 1;
  const Case cases[] = {
    {"a first line opening LISP no line closes", "(setq open (list 1 2\n", "_LINE\n0,0\n1,1\n\n",
     "(setq open (list 1 2))\n", "_LINE\n0,0\n1,1\n\n"},
    {"lines opening LISP all through", "", "(list 1\n_LINE\n0,0\n1,1\n\n", "", "(list 1)\n_LINE\n0,0\n1,1\n\n"},
  };
  for (const Case& c : cases) {
    const int repeats = lines / int(c.body.count('\n'));
    const QString open = folder.filePath(QStringLiteral("open.scr"));
    const QString closed = folder.filePath(QStringLiteral("closed.scr"));
    if (!JxBench::Check(writeScript(open, c.head + c.body.repeated(repeats)) &&
                          writeScript(closed, c.closed + c.closedBody.repeated(repeats)),
                        std::string(c.what) + ": the scripts could not be written"))
      continue;
    long long openTokens = 0, closedTokens = 0;
    const JxBench::Paired paired = JxBench::Interleave(
      rounds,
      [&] {
        const double t = JxBench::ThreadSeconds();
        openTokens = tokensOf(open);
        return (JxBench::ThreadSeconds() - t) * 1e3;
      },
      [&] {
        const double t = JxBench::ThreadSeconds();
        closedTokens = tokensOf(closed);
        return (JxBench::ThreadSeconds() - t) * 1e3;
      });
    if (!JxBench::Check(openTokens > 0 && openTokens == closedTokens,
                        std::string(c.what) + ": " + std::to_string(openTokens) + " tokens against " +
                          std::to_string(closedTokens) + " of the closed script"))
      continue;
    JxBench::AtMost(std::string(c.what) + ", " + std::to_string(repeats * c.body.count('\n')) + " lines",
                    paired.figure, "the same lines closed", paired.reference, 2, paired.ratio);
  }
  return JxBench::Status();
}
