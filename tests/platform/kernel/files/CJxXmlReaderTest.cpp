// The reader of the application's own XML files: what it builds, and the
// hostile files it refuses at once (document type declarations with their
// entities, undeclared entities, nesting without end, names that are no XML
// names).
#include "JxPipeWatch.h"
#include <CJxXmlReader.h>
#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

bool read(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr, int depth = CJxXmlReader::kMaxDepth)
{
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return CJxXmlReader::ReadDocument(buffer, document, error, depth);
}

QByteArray nested(int depth)
{
  return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
}

// A few hundred bytes that a reader which expands entities turns into 10^9
// characters.
QByteArray laughs()
{
  QByteArray text = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"ha\">";
  for (int i = 1; i <= 9; ++i)
    text += "<!ENTITY l" + QByteArray::number(i) + " \"" +
            QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
  return text + "]><r>&l9;</r>";
}

} // namespace

TEST(CJxXmlReader, BuildsTheTreeOfAPlainFile)
{
  QDomDocument document;
  ASSERT_TRUE(read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- note -->\n<aliases>\n"
                   "  <record alias=\"L\" command=\"LINE\"/>\n  <text>a &lt;b&gt; &amp; &#67;</text>\n"
                   "  <![CDATA[<raw>]]>\n</aliases>\n",
                   document));
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), QStringLiteral("aliases"));
  EXPECT_EQ(root.firstChildElement(QStringLiteral("record")).attribute(QStringLiteral("command")),
            QStringLiteral("LINE"));
  EXPECT_EQ(root.firstChildElement(QStringLiteral("text")).text(), QStringLiteral("a <b> & C"));
  EXPECT_TRUE(document.firstChild().isComment());
  EXPECT_TRUE(root.lastChild().isCDATASection());
  EXPECT_EQ(root.lastChild().nodeValue(), QStringLiteral("<raw>"));
}

struct RefusedCase {
  const char* name;
  QByteArray bytes;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, IsAnErrorAndLeavesNothing)
{
  QDomDocument document;
  QString error;
  EXPECT_FALSE(read(GetParam().bytes, document, &error));
  EXPECT_TRUE(document.documentElement().isNull());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("line"))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::Values(
  RefusedCase{"BillionLaughs", laughs()},
  RefusedCase{"DocumentTypeWithoutEntities", QByteArray("<!DOCTYPE aliases SYSTEM \"aliases.dtd\"><aliases/>")},
  RefusedCase{"UndeclaredEntity", QByteArray("<aliases><record alias=\"&x;\"/></aliases>")},
  RefusedCase{"HundredThousandLevels", nested(100000)},
  RefusedCase{"OneLevelTooDeep", nested(CJxXmlReader::kMaxDepth + 1)},
  RefusedCase{"Empty", QByteArray()},
  RefusedCase{"NoRoot", QByteArray("<!-- only a comment -->")},
  RefusedCase{"TwoRoots", QByteArray("<a/><b/>")},
  RefusedCase{"Truncated", QByteArray("<aliases><record alias=\"L\"")},
  // Names the stream reader lets through, which a file written from the
  // tree would hold and which would not read again.
  RefusedCase{"TargetWithControlsAndNul", QByteArray("<?xm\x02\x00svedo?><aliases/>", 23)},
  RefusedCase{"TargetWithControlInElement", QByteArray("<aliases><?p\x01?></aliases>")},
  RefusedCase{"TargetWithNoNameCharacter", QByteArray("<aliases/><?p\xe2\x80\x80?>")},
  RefusedCase{"TargetXmlInOtherCase", QByteArray("<aliases/><?XmL?>")},
  RefusedCase{"AttributeNameWithControl", QByteArray("<aliases><record alias=\"L\" c\x02=\"1\"/></aliases>")},
  RefusedCase{"AttributeNameWithNonCharacter", QByteArray("<aliases b\xef\xbf\xbe=\"1\"/>")},
  RefusedCase{"AttributeNameStartingWithMiddleDot", QByteArray("<aliases \xc2\xb7=\"1\"/>")}),
  [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Names of every kind XML allows read, and the tree written out reads again
// to the same tree.
TEST(CJxXmlReader, NamesOfAttributesAndTargetsReadAndWriteBack)
{
  const QByteArray cases[] = {
    "<?p?><r/>",
    "<r><?pi-1.x_y some data?></r>",
    "<r xmlns:x=\"u\" x:b=\"1\" _c=\"2\" d-e.f=\"3\"/>",
    "<r \xc3\xa9=\"1\" b\xc2\xb7=\"2\" \xf0\x90\x80\x80=\"3\"/><?\xe6\x97\xa5?>",
    "<?xml-stylesheet href=\"a\"?><r/>",
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toStdString());
    QDomDocument document;
    QString error;
    ASSERT_TRUE(read(bytes, document, &error)) << error.toStdString();
    const QByteArray written = document.toByteArray(4);
    QDomDocument again;
    ASSERT_TRUE(read(written, again, &error)) << error.toStdString() << "\n" << written.toStdString();
    EXPECT_EQ(again.toByteArray(4), written);
  }
}

TEST(CJxXmlReader, ReadsUpToItsDepthLimit)
{
  QDomDocument document;
  EXPECT_TRUE(read(nested(CJxXmlReader::kMaxDepth), document));
  EXPECT_TRUE(read(nested(3), document, nullptr, 3));
  EXPECT_FALSE(read(nested(4), document, nullptr, 3));
}

TEST(CJxXmlReader, StreamReadingRefusesAsTheDocumentReadingDoes)
{
  CJxXmlReader reader(laughs());
  while (!reader.atEnd())
    reader.readNext();
  EXPECT_TRUE(reader.hasError());
  // The stream form keeps the level it is at and skips whole elements.
  CJxXmlReader plain(QByteArray("<a><b><c/></b><d/></a>"));
  ASSERT_TRUE(plain.readNextStartElement());
  EXPECT_EQ(plain.depth(), 1);
  ASSERT_TRUE(plain.readNextStartElement());
  EXPECT_EQ(plain.name(), QStringLiteral("b"));
  plain.skipCurrentElement();
  EXPECT_EQ(plain.depth(), 1);
  ASSERT_TRUE(plain.readNextStartElement());
  EXPECT_EQ(plain.name(), QStringLiteral("d"));
  EXPECT_FALSE(plain.hasError());
}

// A file is read only when it is a regular one: a named pipe is refused at
// once, never waited on, and so are a folder and a missing file.
TEST(CJxXmlReader, ReadsOnlyARegularFile)
{
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("plain.xml"));
  {
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<root><child a=\"1\"/></root>");
  }
  const QString pipe = dir.filePath(QStringLiteral("pipe.xml"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QDomDocument document;
  QString error;
  EXPECT_TRUE(CJxXmlReader::ReadFile(plain, document, &error)) << error.toStdString();
  EXPECT_EQ(document.documentElement().firstChildElement().attribute(QStringLiteral("a")), QStringLiteral("1"));
  for (const QString& path : {pipe, dir.path(), dir.filePath(QStringLiteral("missing.xml"))}) {
    error.clear();
    bool read = true;
    EXPECT_FALSE(JxTest::WaitedOnPipe(pipe, [&] { read = CJxXmlReader::ReadFile(path, document, &error); }))
      << path.toStdString() << ": waited on the pipe";
    EXPECT_FALSE(read) << path.toStdString();
    EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    EXPECT_TRUE(document.isNull());
  }
}
