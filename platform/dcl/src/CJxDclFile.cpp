/*
 * Turns the text of a dialog file into trees of tile definitions. Load reads the file within a
 * size limit and passes it to Parse, where a Parser works in two passes: body collects the tiles
 * as written, then expand resolves each kind to a built-in one. A syntax error is thrown as a
 * ready message, caught in parse and handed back through the error text. FindDialog then searches
 * the expanded definitions.
 */
#include "CJxDclFile.h"
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

// Copies the whole tree, since each definition owns its children; the copy shares no node with the
// original.
std::unique_ptr<CJxDclTileDef> CJxDclTileDef::clone() const
{
  auto copy = std::make_unique<CJxDclTileDef>();
  copy->kind = kind;
  copy->name = name;
  copy->attrs = attrs;
  copy->line = line;
  for (const auto& child : children)
    copy->children.push_back(child->clone());
  return copy;
}

namespace {

const QSet<QString>& builtInKinds()
{
  static const QSet<QString> kinds = {
    "dialog", "row", "column", "boxed_row", "boxed_column", "radio_row", "radio_column", "boxed_radio_row",
    "boxed_radio_column", "text", "button", "edit_box", "toggle", "radio_button", "list_box", "popup_list",
    "slider", "image", "image_button", "spacer", "ok_cancel", "ok_only", "errtile"};
  return kinds;
}

// Tiles that are used by name alone ("ok_cancel;") and what they stand for.
bool isNamedTile(const QString& name) { return name == "ok_cancel" || name == "ok_only" || name == "errtile" || name == "spacer"; }

// Good for one text: the position and line run on from the start and are not set back.
class Parser {
public:
  Parser(const QString& path, const QString& text) : m_path(path), m_text(text) {}

  bool parse(std::vector<std::unique_ptr<CJxDclTileDef>>& out, QString& error)
  {
    try {
      std::vector<std::unique_ptr<CJxDclTileDef>> raw;
      // Skipping before each test keeps blanks and comments at the end of the file from being
      // taken for another definition.
      for (skip(); m_pos < m_text.size(); skip()) {
        auto def = std::make_unique<CJxDclTileDef>();
        def->line = m_line;
        def->name = name("a definition's name");
        expect(':');
        def->kind = name("a tile kind");
        expect('{');
        body(*def, 1);
        raw.push_back(std::move(def));
      }
      // Named tiles may use the ones defined before or after them.
      for (const auto& def : raw)
        m_named[def->name] = def.get();
      // The names must all be known by now. m_named borrows from raw, so it is usable only while
      // raw exists. If a name is defined twice, tiles using it get the last definition, though
      // both are put out.
      for (const auto& def : raw)
        out.push_back(expand(*def, 0));
    } catch (const QString& message) {
      error = message;
      return false;
    }
    return true;
  }

private:
  [[noreturn]] void fail(int line, const QString& what) const
  {
    // Gives messages of the form "path:12: what is wrong".
    throw QStringLiteral("%1:%2: %3").arg(m_path).arg(line).arg(what);
  }
  [[noreturn]] void fail(const QString& what) const { fail(m_line, what); }

  void skip()
  {
    while (m_pos < m_text.size()) {
      const QChar c = m_text[m_pos];
      if (c == '\n') {
        ++m_line;
        ++m_pos;
      } else if (c.isSpace()) {
        ++m_pos;
      } else if (m_text.midRef(m_pos, 2) == QLatin1String("//")) {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n')
          ++m_pos;
      } else if (m_text.midRef(m_pos, 2) == QLatin1String("/*")) {
        // Lines are counted inside the comment too, but an unclosed one is reported where it
        // began, not at the end of the file.
        const int start = m_line;
        m_pos += 2;
        while (m_pos < m_text.size() && m_text.midRef(m_pos, 2) != QLatin1String("*/")) {
          if (m_text[m_pos] == '\n')
            ++m_line;
          ++m_pos;
        }
        if (m_pos >= m_text.size())
          fail(start, QStringLiteral("comment not closed"));
        m_pos += 2;
      } else {
        return;
      }
    }
  }

  // Moves past blanks and comments but leaves the character itself unread. At the end of the text
  // the answer is false.
  bool peek(QChar c)
  {
    skip();
    return m_pos < m_text.size() && m_text[m_pos] == c;
  }

  void expect(QChar c)
  {
    if (!peek(c))
      fail(QStringLiteral("\"%1\" expected%2").arg(c).arg(found()));
    ++m_pos;
  }

  QString found() const
  {
    if (m_pos >= m_text.size())
      return QStringLiteral(" at the end of the file");
    return QStringLiteral(", found \"%1\"").arg(m_text[m_pos]);
  }

  // The minus sign and the dot are included so that a number such as -2.5 can stand as a value
  // without quotes.
  static bool nameChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '-' || c == '.'; }

  QString name(const char* what)
  {
    skip();
    const int start = m_pos;
    while (m_pos < m_text.size() && nameChar(m_text[m_pos]))
      ++m_pos;
    if (start == m_pos)
      fail(QStringLiteral("%1 expected%2").arg(QLatin1String(what)).arg(found()));
    return m_text.mid(start, m_pos - start);
  }

  QString value()
  {
    skip();
    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
      const int start = m_line;
      QString out;
      for (++m_pos; m_pos < m_text.size() && m_text[m_pos] != '"'; ++m_pos) {
        QChar c = m_text[m_pos];
        if (c == '\n')
          fail(start, QStringLiteral("text not closed on its line"));
        if (c == '\\' && m_pos + 1 < m_text.size()) {
          c = m_text[++m_pos];
          out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
        } else {
          out += c;
        }
      }
      if (m_pos >= m_text.size())
        fail(start, QStringLiteral("text not closed"));
      ++m_pos;
      return out;
    }
    return name("a value");
  }

  // Reads a tile's content after its "{", up to and including the matching "}". The depth limit
  // bounds the recursion for deeply nested input.
  void body(CJxDclTileDef& tile, int depth)
  {
    if (depth > CJxDclFile::kMaxDepth)
      fail(QStringLiteral("tiles nested deeper than %1 levels").arg(CJxDclFile::kMaxDepth));
    for (;;) {
      if (peek('}')) {
        ++m_pos;
        return;
      }
      // The peek above has skipped to the next character or the end, so this test sees the end
      // even after trailing blanks.
      if (m_pos >= m_text.size())
        fail(tile.line, QStringLiteral("\"{\" not closed"));
      if (peek(':')) {
        ++m_pos;
        auto child = std::make_unique<CJxDclTileDef>();
        child->line = m_line;
        child->kind = name("a tile kind");
        expect('{');
        body(*child, depth + 1);
        tile.children.push_back(std::move(child));
        continue;
      }
      const int line = m_line;
      const QString word = name("an attribute or a tile");
      // A word is an attribute or a tile depending on what follows: "width = 10;" sets an
      // attribute, "spacer;" adds a child without content.
      if (peek('=')) {
        ++m_pos;
        // Names are stored in lower case, so they match however the file writes them. A repeated
        // attribute replaces the earlier one.
        tile.attrs[word.toLower()] = value();
        expect(';');
      } else if (peek(';')) {
        ++m_pos;
        auto child = std::make_unique<CJxDclTileDef>();
        child->line = line;
        child->kind = word;
        tile.children.push_back(std::move(child));
      } else {
        fail(QStringLiteral("\"=\" or \";\" expected after \"%1\"%2").arg(word, found()));
      }
    }
  }

  // A tile with its kind resolved to a built-in one: a named tile's
  // attributes and children come first, the tile's own after them.
  std::unique_ptr<CJxDclTileDef> expand(const CJxDclTileDef& tile, int depth)
  {
    // The depth grows with nesting and with each step to a named tile. Two tiles that name each
    // other as their kind therefore end in this error instead of recursing forever.
    if (depth > CJxDclFile::kMaxDepth)
      fail(tile.line, QStringLiteral("tiles nested deeper than %1 levels").arg(CJxDclFile::kMaxDepth));
    std::unique_ptr<CJxDclTileDef> out;
    auto named = m_named.find(tile.kind);
    // A built-in kind wins over a definition of the same name. A tile naming itself as its kind is
    // not followed and ends as unknown.
    if (named != m_named.end() && named.value() != &tile && !(builtInKinds().contains(tile.kind))) {
      out = expand(*named.value(), depth + 1);
      out->name = tile.name;
    } else if (builtInKinds().contains(tile.kind)) {
      out = std::make_unique<CJxDclTileDef>();
      out->kind = tile.kind;
      out->name = tile.name;
    } else {
      fail(tile.line, QStringLiteral("unknown tile \"%1\"").arg(tile.kind));
    }
    out->line = tile.line;
    // The tile's own attributes replace inherited ones: a named button with label "Go" and width
    // 10, used with label "Stop", keeps the width and shows "Stop".
    for (auto it = tile.attrs.begin(); it != tile.attrs.end(); ++it)
      out->attrs[it.key()] = it.value();
    // Appended after the children that came from the named tile.
    for (const auto& child : tile.children)
      out->children.push_back(expand(*child, depth + 1));
    return out;
  }

  QString m_path;
  QString m_text;
  // Index of the next unread character; m_line is its line, counted from 1.
  int m_pos = 0;
  int m_line = 1;
  QMap<QString, const CJxDclTileDef*> m_named;
};

} // namespace

bool CJxDclFile::IsBuiltInKind(const QString& kind) { return builtInKinds().contains(kind) || isNamedTile(kind); }

bool CJxDclFile::Load(const QString& path, QString& error)
{
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    error = QStringLiteral("%1: no such dialog file").arg(path);
    return false;
  }
  if (info.size() > kMaxSize) {
    error = QStringLiteral("%1:1: larger than %2 bytes").arg(path).arg(kMaxSize);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
  }
  // Asks for one byte above the limit, so a file that grew after the size check is still noticed
  // without reading all of it.
  const QByteArray bytes = file.read(kMaxSize + 1);
  if (bytes.size() > kMaxSize) {
    error = QStringLiteral("%1:1: larger than %2 bytes").arg(path).arg(kMaxSize);
    return false;
  }
  return Parse(path, QString::fromUtf8(bytes), error);
}

bool CJxDclFile::Parse(const QString& path, const QString& text, QString& error)
{
  m_path = path;
  // Destroys the earlier definitions, so pointers FindDialog gave out before are no longer valid.
  m_definitions.clear();
  Parser parser(path, text);
  return parser.parse(m_definitions, error);
}

// Kinds are already expanded, so a definition built on a named dialog counts as a dialog too. The
// first match wins.
const CJxDclTileDef* CJxDclFile::FindDialog(const QString& name) const
{
  for (const auto& def : m_definitions)
    if (def->name == name && def->kind == QLatin1String("dialog"))
      return def.get();
  return nullptr;
}
