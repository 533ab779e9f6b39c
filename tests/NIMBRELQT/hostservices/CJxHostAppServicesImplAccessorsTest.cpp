// The application variables' setters at the edges of their tests, as setvar
// reaches them through the kit's dictionary (read-only variables through
// their host setter, the only way to them): a value accepted reads back, a
// value refused raises the invalid-value error under the name the user
// knows, and leaves the variable, the one it stands for and the
// notifications untouched.
#include "JxSysVarTestSupport.h"
#include "CJxSysVarTable.h"
#include <CJxResBufVariant.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

typedef CJxSysVarDescriptor D;

CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

#define JX_EDGE_SETTER(N, NAME, T, ...) \
  {L## #NAME, [](const CJxResBufVariant& v) { env().host->set##NAME(static_cast<T>(v)); }},
const std::map<std::wstring, std::function<void(const CJxResBufVariant&)>>& hostSetters()
{
  static const std::map<std::wstring, std::function<void(const CJxResBufVariant&)>> setters = {
    JX_SYSVARS_APP(JX_EDGE_SETTER)};
  return setters;
}

enum class V { Number, Text, Point };

struct EdgeCase {
  const wchar_t* name;
  V kind;
  double number;
  const wchar_t* text;     // a text value; "<folder>", "<file>" and "<missing>" name paths of the test
  const wchar_t* refused;  // the name the refusal gives; null when accepted
  bool readsBack;          // the getter answers the value set
  const wchar_t* alsoKept; // another variable a refusal leaves alone; may be null
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
  *os << OdString(c.name).toUtf8() << " ";
  if (c.kind == V::Text)
    *os << '"' << OdString(c.text).toUtf8() << '"';
  else
    *os << c.number;
  *os << (c.refused ? " refused" : " accepted");
}

EdgeCase Number(const wchar_t* name, double v, const wchar_t* refused, const wchar_t* also)
{
  return {name, V::Number, v, nullptr, refused, true, also};
}
EdgeCase Ok(const wchar_t* name, double v) { return Number(name, v, nullptr, nullptr); }
EdgeCase No(const wchar_t* name, double v, const wchar_t* also = nullptr) { return Number(name, v, name, also); }
EdgeCase Text(const wchar_t* name, const wchar_t* text, const wchar_t* refused = nullptr)
{
  return {name, V::Text, 0.0, text, refused, true, nullptr};
}

const EdgeCase kCases[] = {
  // ids 4212 to 4345
  Ok(L"HIGHLIGHTCOLOR", 254), No(L"HIGHLIGHTCOLOR", 255), Ok(L"SAVETIME", 600), No(L"SAVETIME", 601),
  Ok(L"RASTERTHRESHOLD", 2000), No(L"RASTERTHRESHOLD", 2001), Ok(L"SAVEFILTERINDEX", 29), No(L"SAVEFILTERINDEX", 30),
  Ok(L"LAYLOCKFADECTL", -90), Ok(L"LAYLOCKFADECTL", 90), No(L"LAYLOCKFADECTL", -91), No(L"LAYLOCKFADECTL", 91),
  Ok(L"POLYSIDES", 3), Ok(L"POLYSIDES", 1024), No(L"POLYSIDES", 2), No(L"POLYSIDES", 1025),
  Ok(L"SSMPOLLTIME", 20), Ok(L"SSMPOLLTIME", 600), No(L"SSMPOLLTIME", 19), No(L"SSMPOLLTIME", 601),
  Ok(L"RCLICKCONTEXTMENUTIME", 100), Ok(L"RCLICKCONTEXTMENUTIME", 10000), No(L"RCLICKCONTEXTMENUTIME", 99),
  No(L"RCLICKCONTEXTMENUTIME", 10001),
  Ok(L"MAXSORT", 0), Ok(L"MAXSORT", 32767), No(L"MAXSORT", -1),
  No(L"RASTERDPI", 99), Ok(L"RASTERDPI", 100), Ok(L"RASTERDPI", 32767),
  No(L"OSOPTIONS", -1), No(L"SAVETIME", -1), Ok(L"HPOBJWARNING", -1), Ok(L"OSNAPZ", -7), Ok(L"TREEMAX", -1),
  Ok(L"GFCLRLUM", 0.0), Ok(L"GFCLRLUM", 1.0), No(L"GFCLRLUM", 1.01), Ok(L"HPGAPTOL", 5000.0), No(L"HPGAPTOL", 5000.5),
  Ok(L"PANSCALE", 0.0), No(L"PANSCALE", -0.5), Ok(L"POLARDIST", 0.0), No(L"POLARDIST", -1e-9),
  Text(L"LOGFILEPATH", L"<folder>"), Text(L"LOGFILEPATH", L"<file>", L"LOGFILEPATH"),
  Text(L"LOGFILEPATH", L"<missing>", L"LOGFILEPATH"), Text(L"SAVEFILEPATH", L"<folder>"),
  Text(L"SAVEFILEPATH", L"<file>", L"SAVEFILEPATH"),
  No(L"RE_INIT", 17), Ok(L"RE_INIT", 16),
  // OSNAPHATCH writes OSOPTIONS: any value but 0 turns it on, read back as 1.
  {L"OSNAPHATCH", V::Number, 2, nullptr, nullptr, false, nullptr},
  Number(L"SELECTBOX", 51, L"PICKBOX", L"PICKBOX"), Ok(L"SELECTBOX", 10),
  No(L"LANGUAGE", 21), No(L"LANGUAGE", -1), Ok(L"LANGUAGE", 20),
  Text(L"MTJIGSTRING", L""), Text(L"INETLOCATION", L""),
  // ids 4346 to 4473
  Ok(L"TSPACEFAC", 0.25), Ok(L"TSPACEFAC", 4.0), No(L"TSPACEFAC", 0.2), No(L"TSPACEFAC", 4.5),
  Ok(L"POLARANG", 0.0), Ok(L"POLARANG", 360.0), No(L"POLARANG", -1.0), No(L"POLARANG", 361.0),
  Ok(L"ZINSCALE", 0.0), No(L"ZINSCALE", -0.1), Ok(L"ZOUTSCALE", 0.0), No(L"ZOUTSCALE", -3.0),
  Ok(L"VSEDGEJITTER", -3), Ok(L"VSEDGEJITTER", 3), No(L"VSEDGEJITTER", -4), No(L"VSEDGEJITTER", 4),
  Ok(L"VSEDGEOVERHANG", -100), Ok(L"VSEDGEOVERHANG", 100), No(L"VSEDGEOVERHANG", -101), No(L"VSEDGEOVERHANG", 101),
  Ok(L"VSFACEHIGHLIGHT", -100), Ok(L"VSFACEHIGHLIGHT", 100), No(L"VSFACEHIGHLIGHT", -101), No(L"VSFACEHIGHLIGHT", 101),
  Ok(L"VSFACEOPACITY", -100), Ok(L"VSFACEOPACITY", 100), No(L"VSFACEOPACITY", -101), No(L"VSFACEOPACITY", 101),
  Ok(L"VTDURATION", 5000), No(L"VTDURATION", 5001),
  Ok(L"WINDOWAREACOLOR", 1), Ok(L"WINDOWAREACOLOR", 255), No(L"WINDOWAREACOLOR", 0), No(L"WINDOWAREACOLOR", 256),
  Ok(L"ZOOMFACTOR", 3), Ok(L"ZOOMFACTOR", 100), No(L"ZOOMFACTOR", 2), No(L"ZOOMFACTOR", 101),
  No(L"VTFPS", 0), No(L"VTFPS", 31), Ok(L"VSEDGESMOOTH", 180), No(L"VSEDGESMOOTH", 181),
  Ok(L"VSOBSCUREDLTYPE", 0), No(L"VSINTERSECTIONLTYPE", 0), Ok(L"VSOBSCUREDLTYPE", 11), Ok(L"VSINTERSECTIONLTYPE", 11),
  No(L"VSOBSCUREDLTYPE", 12), No(L"VSINTERSECTIONLTYPE", 12),
  Ok(L"APILANGUAGE", 0), Ok(L"APILANGUAGE", 32767), No(L"APILANGUAGE", -1),
  Ok(L"APILEVEL", 0), Ok(L"APILEVEL", 32767), No(L"APILEVEL", -1),
  Ok(L"EXPERT", 5), No(L"EXPERT", 6), No(L"EXPERT", -1), No(L"TRIMMODE", -1), No(L"TRIMMODE", 2),
  Text(L"VSEDGECOLOR", L""), Text(L"XLOADPATH", L""), Text(L"POLARADDANG", L""), Text(L"ACADVER", L""), Text(L"LASTPROMPT", L""),
  Text(L"SAVEFILE", L""), Text(L"TABMENUNAME", L""),
  {L"SCREENSIZE", V::Point, 0.0, nullptr, nullptr, true, nullptr},
  // UOSNAP drops a value other than 0 or 1 without an error (its 2 is read
  // back while the three snaps disagree); TEXTED refuses out of range.
  {L"UOSNAP", V::Number, 2, nullptr, nullptr, false, nullptr}, {L"UOSNAP", V::Number, 5, nullptr, nullptr, false, nullptr},
  No(L"TEXTED", 7, L"DTEXTED"),
  {L"CLISTATE", V::Number, 1, nullptr, nullptr, false, nullptr},
  No(L"ACTDB", 99), Text(L"WSCURRENT", L"No such workspace", L"WSCURRENT"),
};

CJxResBufVariant numberAs(D::Type t, double x)
{
  switch (t) {
  case D::Type::Short: return CJxResBufVariant(short(x));
  case D::Type::Int: return CJxResBufVariant(int(x));
  case D::Type::Bool: return CJxResBufVariant(x != 0);
  default: return CJxResBufVariant(x);
  }
}

// One open drawing, active, with the built-in values in place; a folder
// with a file in it.
class AccessorsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    env().host->SetVariablesDefault();
    drawing = env().newDrawing();
    document.m_drawing = drawing.get();
    document.SetJxNumber(1);
    env().hub.documents.m_documents = {&document};
    env().hub.documents.m_active = &document;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void TearDown() override
  {
    env().hub.documents.m_documents.clear();
    env().hub.documents.m_active = nullptr;
  }
  OdString text(const wchar_t* t) const
  {
    const QString given = QString::fromWCharArray(t);
    QString path = given;
    if (given == QLatin1String("<folder>"))
      path = dir.path();
    else if (given == QLatin1String("<file>"))
      path = dir.filePath(QStringLiteral("a file"));
    else if (given == QLatin1String("<missing>"))
      path = dir.filePath(QStringLiteral("no such folder"));
    return OdString(path.toStdWString().c_str());
  }
  CJxResBufVariant read(const D& d) { return CJxResBufVariant(env().dictionary()->getValue(d.key, drawing.get()), nullptr); }

  CJxTestDatabasePtr drawing;
  OdStaticRxObject<CJxTestDocument> document;
  QTemporaryDir dir;
};

class SetvarEdgeCases : public AccessorsTest, public ::testing::WithParamInterface<EdgeCase> {};

} // namespace

TEST_P(SetvarEdgeCases, AsTheAccessorsSay)
{
  const EdgeCase& c = GetParam();
  const D* d = CJxSysVarTable::byName(c.name);
  ASSERT_NE(d, nullptr);
  CJxResBufVariant value;
  switch (c.kind) {
  case V::Number: value = numberAs(d->type, c.number); break;
  case V::Text: value = CJxResBufVariant(text(c.text)); break;
  case V::Point: value = CJxResBufVariant(OdGePoint2d(-5.5, 1e6)); break;
  }
  const D* also = c.alsoKept ? CJxSysVarTable::byName(c.alsoKept) : nullptr;
  const CJxResBufVariant before = read(*d);
  const CJxResBufVariant alsoBefore = also ? read(*also) : CJxResBufVariant();
  env().editorReactor.events.clear();

  QString refusedAs;
  try {
    if (d->readOnly)
      hostSetters().at(c.name)(value);
    else
      env().dictionary()->setValue(d->key, drawing.get(), value.GetResBuf().get());
  } catch (const OdError_InvalidSysvarValue& e) {
    refusedAs = QString::fromStdWString(e.name().str());
  }

  if (c.refused) {
    EXPECT_EQ(refusedAs.toStdString(), QString::fromWCharArray(c.refused).toStdString());
    EXPECT_TRUE(read(*d) == before) << "the value is unchanged";
    if (also) {
      EXPECT_TRUE(read(*also) == alsoBefore) << OdString(c.alsoKept).toUtf8() << " is unchanged";
    }
    EXPECT_TRUE(env().editorReactor.events.empty()) << "a refusal notifies nobody";
  } else {
    EXPECT_TRUE(refusedAs.isEmpty()) << "refused as " << refusedAs.toStdString();
    if (c.readsBack) {
      EXPECT_TRUE(read(*d) == value) << "reads back what was set";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SetvarEdgeCases, ::testing::ValuesIn(kCases));

// An unchanged value is accepted before the folder is looked at.
TEST_F(AccessorsTest, AFolderSetAgainAfterItWasRemovedIsStillAccepted)
{
  const QString folder = dir.filePath(QStringLiteral("logs"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const OdString path(folder.toStdWString().c_str());
  env().host->setLOGFILEPATH(path);
  ASSERT_TRUE(QDir(folder).removeRecursively());
  EXPECT_NO_THROW(env().host->setLOGFILEPATH(path));
  EXPECT_THROW(env().host->setLOGFILEPATH(path + L"2"), OdError_InvalidSysvarValue);
  EXPECT_EQ(env().host->getLOGFILEPATH(), path);
}

// The active document's own number activates it again, with both notices.
TEST_F(AccessorsTest, ActiveDocumentNumber)
{
  EXPECT_EQ(env().host->getACTDB(), 1);
  env().editorReactor.events.clear();
  env().host->setACTDB(1);
  EXPECT_EQ(env().editorReactor.events,
            (std::vector<QString>{QStringLiteral("will:ACTDB"), QStringLiteral("changed:ACTDB")}));
  env().hub.documents.m_documents.clear();
  env().hub.documents.m_active = nullptr;
  EXPECT_EQ(env().host->getACTDB(), -1) << "no document open";
  EXPECT_THROW(env().host->setACTDB(1), OdError_InvalidSysvarValue);
}

// The built-in values are written straight in, even with a drawing open:
// no notice and no undo record.
TEST_F(AccessorsTest, BuiltInValuesWriteNoNoticeAndNoUndoRecord)
{
  drawing->startUndoRecord();
  env().host->setZOOMFACTOR(50);
  drawing->startUndoRecord();
  env().editorReactor.events.clear();
  env().host->SetVariablesDefault();
  EXPECT_EQ(env().host->getZOOMFACTOR(), 60);
  EXPECT_EQ(env().host->getAUTONEWNAME(), OdString(L"NONAME_"));
  EXPECT_EQ(env().host->getVSFACEOPACITY(), -60);
  EXPECT_TRUE(env().editorReactor.events.empty());
  // The one undo record is the change to 50, which puts back 60.
  env().host->setZOOMFACTOR(50);
  drawing->undo();
  EXPECT_EQ(env().host->getZOOMFACTOR(), 60);
}
