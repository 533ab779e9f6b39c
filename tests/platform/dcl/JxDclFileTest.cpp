// Dialog files: the sample, named tiles expanded into the places that use
// them, and files refused with one line naming the file and the line.
#include "CJxDclFile.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads or parses dialog files with CJxDclFile and examines the tree of tile definitions that
// FindDialog returns, or the error text when a file is refused. A tile has a kind, attributes and
// children, and a tile used by its name appears in the tree as the kind it was built on, with the
// attributes of both. The sample is walked with a list of tiles still to visit, and its keys are
// sorted because that walk takes the last child first. The refusals cover grammar, nesting depth,
// size and a missing file.
TEST(DclFile, TheSampleDefinesHelloWithItsNameFieldAndButtons)
{
  CJxDclFile file;
  QString error;
  ASSERT_TRUE(file.Load(QStringLiteral(TS_SOURCE_DIR "/samples/dialogs/hello.dcl"), error)) << error.toStdString();
  const CJxDclTileDef* hello = file.FindDialog(QStringLiteral("hello"));
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->attr(QStringLiteral("label")), QStringLiteral("Hello"));
  QStringList keys;
  std::vector<const CJxDclTileDef*> todo{hello};
  while (!todo.empty()) {
    const CJxDclTileDef* t = todo.back();
    todo.pop_back();
    if (!t->attr(QStringLiteral("key")).isEmpty())
      keys << t->kind + QLatin1Char(':') + t->attr(QStringLiteral("key"));
    for (const auto& c : t->children)
      todo.push_back(c.get());
  }
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"button:accept", "button:cancel", "edit_box:name", "text:prompt"}));
  EXPECT_EQ(file.FindDialog(QStringLiteral("nosuch")), nullptr);
}

TEST(DclFile, NamedTilesGiveTheirAttributesAndTilesFirst)
{
  CJxDclFile file;
  QString error;
  ASSERT_TRUE(file.Parse(QStringLiteral("p.dcl"), QStringLiteral(
    "wide_edit : edit_box { edit_width = 40; label = \"Field\"; }\n"
    "pair : row { : wide_edit { key = \"a\"; } spacer; }\n"
    "d : dialog { : pair { } : wide_edit { key = \"b\"; label = \"Other\"; } ok_cancel; }\n"), error))
    << error.toStdString();
  const CJxDclTileDef* d = file.FindDialog(QStringLiteral("d"));
  ASSERT_NE(d, nullptr);
  // The children are the row behind "pair", the edit box behind "wide_edit", and ok_cancel, which
  // stays a single tile of its own kind.
  ASSERT_EQ(d->children.size(), 3u);
  const CJxDclTileDef& row = *d->children[0];
  EXPECT_EQ(row.kind, QStringLiteral("row"));
  ASSERT_EQ(row.children.size(), 2u);
  EXPECT_EQ(row.children[0]->kind, QStringLiteral("edit_box"));
  // The width comes through two names: "pair" brings in a "wide_edit", and that one brings the 40
  // along.
  EXPECT_EQ(row.children[0]->attr(QStringLiteral("edit_width")), QStringLiteral("40"));
  EXPECT_EQ(row.children[0]->attr(QStringLiteral("key")), QStringLiteral("a"));
  EXPECT_EQ(d->children[1]->attr(QStringLiteral("label")), QStringLiteral("Other")) << "the place's own win";
  EXPECT_EQ(d->children[2]->kind, QStringLiteral("ok_cancel"));
  EXPECT_EQ(file.FindDialog(QStringLiteral("pair")), nullptr) << "a named row is no dialog";
}

TEST(DclFile, FilesNotOfTheGrammarAreRefusedNamingTheirLine)
{
  // 70 columns, all closed again, so the text is well formed and only its depth is over the limit
  // of 64.
  QString deep = QStringLiteral("d : dialog {\n");
  for (int i = 0; i < 70; ++i)
    deep += QStringLiteral(": column {\n");
  for (int i = 0; i < 70; ++i)
    deep += QStringLiteral("}\n");
  deep += QStringLiteral("}\n");
  struct Case {
    QString text, error;
  } cases[] = {
    {"d : dialog {\n  : edit_bux { key = \"n\"; }\n}\n", "bad.dcl:2: unknown tile \"edit_bux\""},
    {"d : dialog {\n  label = \"x\"\n}\n", "bad.dcl:3: \";\" expected, found \"}\""},
    {"d : dialog {\n\n  label = \"never closed;\n}\n", "bad.dcl:3: text not closed on its line"},
    {"d : dialog {\n  : row {\n", "bad.dcl:2: \"{\" not closed"},
    {"/* a comment\n that never ends\n", "bad.dcl:1: comment not closed"},
    {"d dialog { }\n", "bad.dcl:1: \":\" expected, found \"d\""},
    {"a : b { }\nb : a { }\nd : dialog { : a { } }\n", "tiles nested deeper than 64 levels"},
    {deep, "tiles nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    CJxDclFile file;
    QString error;
    EXPECT_FALSE(file.Parse(QStringLiteral("bad.dcl"), c.text, error)) << c.text.toStdString();
    // A part is enough here, as the two depth cases give no file and line to compare.
    EXPECT_TRUE(error.contains(c.error)) << error.toStdString() << "\n wanted: " << c.error.toStdString();
    EXPECT_EQ(error.count(QLatin1Char('\n')), 0) << "one line";
  }
}

TEST(DclFile, AFileOverOneMebibyteOrMissingIsRefused)
{
  QTemporaryDir dir;
  const QString big = dir.filePath(QStringLiteral("big.dcl"));
  QFile f(big);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("d : dialog { }\n"));
  // The 15 bytes of a valid dialog are followed by kMaxSize blanks, so the file is 15 bytes too
  // large and has no other reason to be refused.
  f.write(QByteArray(CJxDclFile::kMaxSize, ' '));
  f.close();
  CJxDclFile file;
  QString error;
  EXPECT_FALSE(file.Load(big, error));
  EXPECT_TRUE(error.startsWith(big + QStringLiteral(":1: larger than 1048576 bytes"))) << error.toStdString();
  EXPECT_FALSE(file.Load(dir.filePath(QStringLiteral("none.dcl")), error));
  // The string still held the error for big.dcl before this call, so finding the other name proves
  // that it was written anew.
  EXPECT_TRUE(error.contains(QStringLiteral("none.dcl"))) << error.toStdString();
}

} // namespace
