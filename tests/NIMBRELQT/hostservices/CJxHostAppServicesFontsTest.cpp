// The host services' font mapping over a support folder of real files: the
// announced substitute, refused alternatives, names never recorded, the
// file to use for a font name, and the question that never comes where no
// one can answer. The font map lasts as long as the host services, so every
// test asks for names of its own.
#include "JxSysVarTestSupport.h"
#include <CJxDlgFontStyle.h>
#include <CJxTTFDatabase.h>
#include <CJxVectorizeDevice.h>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// A hub whose file search looks in one support folder (or takes a path that
// names a file) and keeps the command line and the searches.
class SupportHub : public CJxTestHub {
public:
  // Resolves an absolute path to itself when it names a file, and a relative name to its absolute
  // path in the support folder. A miss gives an empty string, and so does a directory, since
  // isFile rejects it.
  CJxString FindFile(const CJxString& name, bool report, void*, int hint) override
  {
    // Recorded before the lookup, so a search that finds nothing counts as well. The bool prints
    // as 0 or 1: a quiet search for simplex.shx with hint 1 is kept as "simplex.shx|0|1".
    searches.append(QStringLiteral("%1|%2|%3").arg(name.toQString()).arg(report).arg(hint));
    const QFileInfo direct(name.toQString());
    if (direct.isAbsolute())
      return direct.isFile() ? name : CJxString();
    const QFileInfo inFolder(QDir(folder).filePath(name.toQString()));
    return inFolder.isFile() ? CJxString(inFolder.absoluteFilePath()) : CJxString();
  }
  QString folder;
  QStringList searches;
};

// GoogleTest builds a new fixture for every test, so the folder, the hub and its records start
// empty. The host is borrowed from the shared environment and keeps its state between tests.
class FontMappingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The platform is read when the application object is built, so this has to come first. A
    // value already in the environment wins, which lets the on-screen tests run on xcb.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so both must outlive this
    // function; hence the statics.
    static int argc = 1;
    static char arg0[] = "test_hostservices_fonts";
    static char* argv[] = {arg0, nullptr};
    // Qt allows one application object per process, so an existing one is reused. The one made
    // here is left alive for the tests that follow.
    if (!QCoreApplication::instance())
      new QApplication(argc, argv);
  }
  void SetUp() override
  {
    ASSERT_TRUE(support.isValid());
    host = env().host;
    host->SetVariablesDefault();
    // Hidden is the default for these tests, so a missing font raises no question. The tests that
    // want the question turn this off again themselves.
    host->SetStartedHidden(true);
    hub.host = host;
    hub.folder = support.path();
    SetJxSystemServices(&hub);
    put(QStringLiteral("simplex.shx"), "shapes");
    put(QStringLiteral("romans.shx"), "shapes");
    // A file of no bytes: it exists and has the right extension, yet must be refused as an
    // alternative.
    put(QStringLiteral("empty.shx"), QByteArray());
    put(QStringLiteral("notes.txt"), "text");
    put(QStringLiteral("txt.ttf"), "not really a font");
  }
  // The hub is a member of the fixture and dies with it, so the environment's own hub must be back
  // in place before that. The hidden flag is reset for the same reason: the host lives on.
  void TearDown() override
  {
    host->SetStartedHidden(false);
    SetJxSystemServices(&env().hub);
  }
  // Writes or overwrites a file in the support folder; the destructor of QFile closes it, so the
  // bytes are on disk on return. A failed ASSERT leaves this helper but not its caller.
  void put(const QString& name, const QByteArray& bytes)
  {
    QFile file(support.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString substitute(const wchar_t* name, OdFontType type)
  {
    return CJxString(host->getSubstituteFont(OdString(name), type)).toQString();
  }
  // Asks whether the map holds the name, without turning to the kit. A name mapped to nothing and
  // an unknown name both give an empty text, so the returned bool is what tells them apart.
  bool mapped(const wchar_t* name, QString* to = nullptr)
  {
    CJxString out;
    const bool found = host->getMappedFont(CJxString(name), out, false);
    if (to)
      *to = out.toQString();
    return found;
  }

  QTemporaryDir support;
  SupportHub hub;
  CJxHostAppServicesImpl* host = nullptr;
};

} // namespace

TEST_F(FontMappingTest, TheAlternateFontStandsInAndIsAnnouncedOncePerName)
{
  host->setFONTALT(L"simplex.shx");
  EXPECT_EQ(host->getAlternateFontName(), OdString(L"simplex.shx"));
  EXPECT_EQ(substitute(L"abc.shx", kFontTypeShx), QStringLiteral("simplex.shx"));
  EXPECT_EQ(hub.lines, QStringList{QStringLiteral("Substituting [simplex.shx] for [abc.shx]")});
  EXPECT_TRUE(hub.searches.contains(QStringLiteral("simplex.shx|0|1"))) << "searched quietly as a font file";

  // Cleared so that the empty list below proves the second request made no search. The printed
  // lines are kept on purpose, as their count must stay at 1.
  hub.searches.clear();
  EXPECT_EQ(substitute(L"ABC.SHX", kFontTypeShx), QStringLiteral("simplex.shx"));
  EXPECT_EQ(hub.lines.size(), 1) << "a name in another case is the same font";
  EXPECT_TRUE(hub.searches.isEmpty()) << "the map answers without a search";
  QString to;
  EXPECT_TRUE(mapped(L"aBc.ShX", &to));
  EXPECT_EQ(to, QStringLiteral("simplex.shx"));

  // Each type has its own alternative.
  host->setBIGFONTALT(L"romans.shx");
  host->setSHAPEALT(L"simplex.shx");
  EXPECT_EQ(substitute(L"bigabc.shx", kFontTypeBig), QStringLiteral("romans.shx"));
  EXPECT_EQ(substitute(L"shapeabc.shx", kFontTypeShape), QStringLiteral("simplex.shx"));
  // The lines add up over the whole test: one for abc.shx, none for its repeats in other case,
  // then one each for the big font and the shape file.
  EXPECT_EQ(hub.lines.size(), 3);
}

// An alternative that is missing or no font of the type is dropped; hidden,
// the font then maps to nothing, silently, and is not sought again.
TEST_F(FontMappingTest, RefusedAlternativesLeaveTheFontWithoutSubstitute)
{
  // Each case sets the alternative first and then asks for a font name not used before, because a
  // name recorded earlier would be answered from the map and the new alternative never tried.
  struct Case { const wchar_t* fontalt; const wchar_t* font; OdFontType type; };
  const Case cases[] = {
    {L"", L"refused-empty.shx", kFontTypeShx},
    {L"missing.shx", L"refused-missing.shx", kFontTypeShx},
    {L"empty.shx", L"refused-zero.shx", kFontTypeShx},
    {L"notes.txt", L"refused-text.shx", kFontTypeShx},
    {L"simplex.shx", L"refused-ttf.ttf", kFontTypeTrueType},
    {L"no-such-typeface-here", L"refused-typeface.ttf", kFontTypeTrueType},
  };
  for (const Case& c : cases) {
    host->setFONTALT(c.fontalt);
    const QString font = QString::fromWCharArray(c.font);
    EXPECT_TRUE(substitute(c.font, c.type).isEmpty()) << font.toStdString();
    QString to = QStringLiteral("?");
    // Being recorded with an empty target is what stops the second search: the map answers
    // "nothing" for the name instead of reporting it unknown.
    EXPECT_TRUE(mapped(c.font, &to)) << font.toStdString() << " is recorded";
    EXPECT_TRUE(to.isEmpty());
    hub.searches.clear();
    EXPECT_TRUE(substitute(c.font, c.type).isEmpty());
    EXPECT_TRUE(hub.searches.isEmpty()) << font.toStdString() << " is not sought again";
  }
  // Checked once after the loop, since the hub gathers lines from all the cases; a single
  // announcement in any of them fails here.
  EXPECT_TRUE(hub.lines.isEmpty()) << hub.lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FontMappingTest, NamesThatAreNeverRecorded)
{
  // A usable alternative is set on purpose: simplex.shx would stand in for an ordinary missing SHX
  // name, so an empty answer below comes from the name or the type and not from a lack of
  // candidates.
  host->setFONTALT(L"simplex.shx");
  for (const wchar_t* name : {L"gdt", L"GDT.SHX"}) {
    EXPECT_TRUE(substitute(name, kFontTypeShx).isEmpty());
    EXPECT_FALSE(mapped(name));
  }
  EXPECT_TRUE(substitute(L"unknown-kind.xyz", kFontTypeUnknown).isEmpty());
  EXPECT_FALSE(mapped(L"unknown-kind.xyz"));
  EXPECT_FALSE(mapped(L""));
  CJxString out;
  EXPECT_FALSE(host->getMappedFont(CJxString(), out, true)) << "an empty name, even asking the kit";

  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  // A machine without TrueType fonts has no family to ask for, so this part is passed over while
  // the checks above still count.
  if (catalogue && !catalogue->getFamilyNames().empty()) {
    const CJxString family = catalogue->getFamilyNames()[0];
    EXPECT_TRUE(CJxString(host->getSubstituteFont(family.toOdString(), kFontTypeTrueType)).empty());
    CJxString none;
    EXPECT_FALSE(host->getMappedFont(family, none, false)) << "a known family is the system's own";
  }
  EXPECT_TRUE(hub.lines.isEmpty());
}

TEST_F(FontMappingTest, ATypefaceNamedAsAlternativeResolvesThroughTheCatalogue)
{
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (!catalogue || catalogue->getFamilyNames().empty())
    GTEST_SKIP() << "the machine has no TrueType font";
  const CJxString family = catalogue->styles().front().typefaceName();
  host->setFONTALT(family.toOdString());
  const QString got = substitute(L"missing-face.ttf", kFontTypeTrueType);
  // Compared without case, as the answer may spell the typeface differently from the catalogue.
  // The announcement below is then checked against the spelling actually returned.
  EXPECT_TRUE(family.equalNoCase(CJxString(got))) << got.toStdString();
  EXPECT_EQ(hub.lines, QStringList{QStringLiteral("Substituting [%1] for [missing-face.ttf]").arg(got)});
  // An SHX request never takes a TrueType font.
  EXPECT_TRUE(substitute(L"shx-wants-shx.shx", kFontTypeShx).isEmpty());
}

TEST_F(FontMappingTest, PreferableFontIsTheFileFoundWithoutItsFolder)
{
  // A null in searched means that no search at all may be made, which differs from a search that
  // finds nothing.
  struct Case { const wchar_t* font; OdFontType type; const char* expected; const char* searched; };
  // The cases show how the name is shaped before the search: "romans" gains .shx,
  // "/elsewhere/romans.shx" loses its folder. txt.ttf is searched for and does exist, but is
  // refused for an SHX request; a TrueType name outside the map is not searched for.
  const Case cases[] = {
    {L"romans", kFontTypeShx, "romans.shx", "romans.shx|0|1"},
    {L"/elsewhere/romans.shx", kFontTypeBig, "romans.shx", "romans.shx|0|1"},
    {L"txt.ttf", kFontTypeShx, "", "txt.ttf|0|1"},
    {L"absent", kFontTypeShape, "", "absent.shx|0|1"},
    {L"unmapped.ttf", kFontTypeTrueType, "", nullptr},
  };
  for (const Case& c : cases) {
    hub.searches.clear();
    EXPECT_EQ(CJxString(host->getPreferableFont(OdString(c.font), c.type)).toQString(), QLatin1String(c.expected))
      << QString::fromWCharArray(c.font).toStdString();
    if (c.searched)
      EXPECT_EQ(hub.searches, QStringList{QLatin1String(c.searched)});
    else
      EXPECT_TRUE(hub.searches.isEmpty());
  }
  // A mapped name answers from the map.
  host->mapFontFile(CJxString(L"mapped-one.shx"), CJxString(L"simplex.shx"));
  EXPECT_EQ(host->getPreferableFont(L"MAPPED-ONE.SHX", kFontTypeShx), OdString(L"simplex.shx"));
}

TEST_F(FontMappingTest, WithoutAFontMapFileNothingIsSought)
{
  hub.searches.clear();
  EXPECT_TRUE(host->getFontMapFileName().isEmpty());
  EXPECT_TRUE(hub.searches.isEmpty());
}

// The answer is kept under type and path together. The path lies in this test's own temporary
// folder, so no answer kept by another test can interfere.
TEST_F(FontMappingTest, ValidationIsAskedOncePerTypeAndPath)
{
  const CJxString path(support.filePath(QStringLiteral("later.shx")));
  EXPECT_EQ(host->ValidateFontTypeCached(kFontTypeShx, path), CJxUtils::ErrorType::kNotFound);
  put(QStringLiteral("later.shx"), "shapes");
  // The file exists by now, yet the SHX answer from before its creation still stands. Asking for
  // the big font type makes a new entry, which looks at the disk and finds it.
  EXPECT_EQ(host->ValidateFontTypeCached(kFontTypeShx, path), CJxUtils::ErrorType::kNotFound) << "kept";
  EXPECT_EQ(host->ValidateFontTypeCached(kFontTypeBig, path), CJxUtils::ErrorType::kOk) << "another type";
}

// With no display the question returns at once, refused; shown or not, the
// font chosen is the text typed.
TEST_F(FontMappingTest, TheQuestionNeverWaitsWithoutADisplay)
{
  CJxDlgFontStyle dialog(kFontTypeShx, CJxString(L"abc.shx"), nullptr);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("CJxDlgFontStyle"));
  EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
  EXPECT_FALSE(dialog.isVisible());
  // Nothing was typed, so the chosen font is empty.
  EXPECT_TRUE(dialog.GetFont().empty());

  CJxDlgFontStyle trueType(kFontTypeTrueType, CJxString(L"abc.ttf"), nullptr);
  if (CJxTTFDatabase* catalogue = CJxTTFDatabase::instance())
    EXPECT_EQ(trueType.Offered().size(), int(catalogue->getFamilyNames().size()));

  // Not hidden, but headless: still no question, the font maps to nothing.
  host->SetStartedHidden(false);
  // With no alternative to stand in, the request gets as far as the question, which is the step
  // under test here.
  host->setFONTALT(L"");
  EXPECT_TRUE(substitute(L"headless-asked.shx", kFontTypeShx).isEmpty());
  EXPECT_TRUE(mapped(L"headless-asked.shx"));
}

TEST_F(FontMappingTest, TrueTypeFileByDescriptorComesFromTheFontTable)
{
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (!catalogue || !catalogue->getFamily(CJxString(L"DejaVu Sans")))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // The call goes through the kit's base interface, so the override is reached in the way the kit
  // itself reaches it.
  OdDbBaseHostAppServices* services = host;
  // The two flags of the descriptor are bold and italic: true, false gives the Bold file and true,
  // true the BoldOblique one. The second case also shows that a typeface is found without its
  // space and in lower case.
  struct Case {
    OdTtfDescriptor descriptor;
    const wchar_t* file;
  } cases[] = {
      {OdTtfDescriptor(OdString(L"DejaVu Sans"), OdString()), L"DejaVuSans.ttf"},
      {OdTtfDescriptor(OdString(L"dejavusans"), OdString(), true, false), L"DejaVuSans-Bold.ttf"},
      {OdTtfDescriptor(OdString(L"DejaVu Sans"), OdString(), true, true), L"DejaVuSans-BoldOblique.ttf"},
  };
  for (const Case& c : cases) {
    // Starts with a text that matches no expected file, so a call that returned true without
    // writing the name would fail.
    OdString file(L"before");
    EXPECT_TRUE(services->ttfFileNameByDescriptor(c.descriptor, file)) << c.file;
    EXPECT_EQ(QString::fromStdWString(file.str()), QString::fromWCharArray(c.file));
  }
  // No installed font: false, and the name is left as it was; an empty
  // typeface names none.
  for (const OdTtfDescriptor& none : {OdTtfDescriptor(OdString(L"No Such Typeface 91"), OdString()),
                                      OdTtfDescriptor(OdString(), OdString(L"DejaVuSans.ttf"))}) {
    OdString file(L"kept.ttf");
    EXPECT_FALSE(services->ttfFileNameByDescriptor(none, file));
    EXPECT_EQ(QString::fromStdWString(file.str()), QStringLiteral("kept.ttf"));
  }
}

// A device of the system services that counts its updates.
class CountingDevice : public CJxVectorizeDevice {
public:
  void SetDrawInfo(const CJxViewDrawInfo& info) override { m_info = info; }
  const CJxViewDrawInfo& GetDrawInfo() const override { return m_info; }
  void AddDrawable(const OdGiDrawable*) override {}
  void ClearDrawables() override {}
  // Counts before comparing, so the first call already returns true.
  bool Update() override { return ++updates > 0; }
  int updates = 0;

private:
  CJxViewDrawInfo m_info;
};

class DeviceHub : public SupportHub {
public:
  OdSmartPtr<CJxVectorizeDevice> GetJxGDIDevice() override
  {
    // Counted before the refusal is decided, so a request answered with a null device is counted
    // too.
    ++made;
    if (!makes)
      return OdSmartPtr<CJxVectorizeDevice>();
    // A new object starts with one reference. Attaching takes that reference over instead of
    // adding another; with a plain assignment the count would never fall to zero and the device
    // would leak.
    return OdSmartPtr<CJxVectorizeDevice>(new OdRxObjectImpl<CountingDevice>, kOdRxObjAttach);
  }
  bool makes = true;
  int made = 0;
};

TEST_F(FontMappingTest, EveryBitmapDeviceIsANewOneOfTheSystemServices)
{
  // The class must be registered with the kit's runtime before its objects are used as devices.
  // The check keeps it from being registered twice when something else has already done so.
  if (!CJxVectorizeDevice::desc())
    CJxVectorizeDevice::rxInit();
  DeviceHub devices;
  devices.host = host;
  SetJxSystemServices(&devices);
  OdDbBaseHostAppServices* services = host;
  OdGsDevicePtr first = services->gsBitmapDevice();
  OdGsDevicePtr second = services->gsBitmapDevice();
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(devices.made, 2);
  // The kit's update draws the device anew.
  first->update();
  // The cast holds because DeviceHub makes no other kind of device. The second device staying at 0
  // shows that the two share no state.
  EXPECT_EQ(static_cast<CountingDevice*>(first.get())->updates, 1);
  EXPECT_EQ(static_cast<CountingDevice*>(second.get())->updates, 0);
  devices.makes = false;
  EXPECT_TRUE(services->gsBitmapDevice().isNull());
  // This hub is a local and goes before TearDown runs, so the fixture's hub takes over again here.
  SetJxSystemServices(&hub);
}

namespace {

// The font question on a real X server (under Xvfb): a missing font of any
// kind but the unknown one is asked about with the font-style dialog, once
// per name; while the batch plot's dialog is the modal window, nobody is
// asked. Offscreen the question never comes (TheQuestionNeverWaitsWithoutADisplay).
class FontQuestionOnScreen : public FontMappingTest {
protected:
  void SetUp() override
  {
    // The base must run first: it sets the host pointer and marks the host hidden, which is undone
    // below.
    FontMappingTest::SetUp();
    // A skip during SetUp keeps the test body from running, while TearDown still restores the
    // shared host.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    host->SetStartedHidden(false);
    // All three alternatives are emptied, because any usable one would answer in place of the
    // question.
    host->setFONTALT(L"");
    host->setBIGFONTALT(L"");
    host->setSHAPEALT(L"");
  }
  // Asks for a substitute and answers the font question it raises by
  // cancelling it, after a picture of it is kept; whether it was asked.
  bool asked(const wchar_t* name, OdFontType type, QString* result = nullptr)
  {
    bool seen = false;
    QTimer answer;
    // The dialog blocks the caller in its own event loop, and this timer fires inside that loop.
    // The captured locals are safe to refer to, as the timer is declared after seen and stops when
    // this function returns.
    QObject::connect(&answer, &QTimer::timeout, [&]() {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // The name is checked so that another modal window, such as the batch plot's, is neither
      // counted nor cancelled. The cast also gives null when no window is modal.
      if (!dialog || dialog->objectName() != QLatin1String("CJxDlgFontStyle"))
        return;
      seen = true;
      dialog->grab().save(support.filePath(CJxString(name).toQString() + QStringLiteral(".png")));
      // Ends the dialog's event loop; without it the request for a substitute would never return.
      dialog->reject();
    });
    // Started before the request, which does not come back until the dialog is closed.
    answer.start(20);
    // The local has the same name as the helper and hides it even in its own initializer, hence
    // this->.
    const QString substitute = this->substitute(name, type);
    if (result)
      *result = substitute;
    return seen;
  }
};

TEST_F(FontQuestionOnScreen, EveryKnownKindOfMissingFontIsAskedAboutOnce)
{
  struct Case {
    const wchar_t* name;
    OdFontType type;
    bool asked;
  };
  const Case cases[] = {
    {L"zz-asked.shx", kFontTypeShx, true},
    {L"bb-asked.shx", kFontTypeBig, true},
    {L"ss-asked.shx", kFontTypeShape, true},
    {L"NoSuchTrueType-asked.ttf", kFontTypeTrueType, true},
    {L"unknown-asked.xyz", kFontTypeUnknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CJxString(c.name).toQString().toStdString());
    QString result;
    EXPECT_EQ(asked(c.name, c.type, &result), c.asked);
    EXPECT_TRUE(result.isEmpty()) << "cancelled: no substitute";
    // One flag serves both checks: the four known kinds are asked about and recorded, the unknown
    // kind neither. On the second request the known names are therefore answered by the map.
    EXPECT_EQ(mapped(c.name), c.asked) << "a cancelled question maps the font to nothing";
    EXPECT_FALSE(asked(c.name, c.type)) << "asked again";
  }
}

TEST_F(FontQuestionOnScreen, NobodyIsAskedWhileTheBatchPlotIsTheModalWindow)
{
  QDialog batch;
  batch.setObjectName(QStringLiteral("CJxDlgBatchPlot"));
  // Modality has to be set before the window is shown to take effect. The window is shown and not
  // executed, so the test goes on while it is modal.
  batch.setWindowModality(Qt::ApplicationModal);
  batch.show();
  QApplication::processEvents();
  // A precondition: if the batch window were not the modal one, the check below would say nothing
  // about it.
  ASSERT_EQ(QApplication::activeModalWidget(), &batch);
  EXPECT_FALSE(asked(L"batch-asked.shx", kFontTypeShx));
  // The name is recorded as mapped to nothing although nobody was asked, so the question after the
  // batch plot needs a name of its own.
  EXPECT_TRUE(mapped(L"batch-asked.shx"));
  batch.hide();
  EXPECT_TRUE(asked(L"after-batch-asked.shx", kFontTypeShx)) << "the batch plot gone, the question comes again";
}

} // namespace
