// The host services' variables with a profile's settings (real settings
// files in a temporary folder), the computed variables that stand for
// others, and the kit's file reading.
#include "JxSysVarTestSupport.h"
#include "CJxSettingsImpl.h"
#include <OdDbAttribute.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbTableStyle.h>
#include <OdDbText.h>
#include <CJxIO.h>
#include <CJxResources.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A single instance serves all the tests, so what a test leaves in the host, the hub or the
// reactor is still there for the next one unless it is reset.
CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// Fixture for the tests of the shared host. Settings files live in a folder of the test's own,
// while the host and the hub's records are shared and are put back before each test.
class HostVariablesTest : public ::testing::Test {
protected:
  // The defaults are put back before the records are cleared, so lines, boxes or events caused by
  // the reset itself do not count in a test. A folder that could not be made fails here, and the
  // test body is then not run.
  void SetUp() override
  {
    host = env().host;
    ASSERT_TRUE(folder.isValid());
    host->SetVariablesDefault();
    env().hub.lines.clear();
    env().hub.boxes.clear();
    env().editorReactor.events.clear();
  }
  // A settings store on a file of the temporary folder, open.
  std::unique_ptr<CJxSettingsImpl> store(const QString& name)
  {
    CJxSettingsImpl::OnCreate();
    std::unique_ptr<CJxSettingsImpl> s(
      new CJxSettingsImpl(QSettings::UserScope, CJxString(folder.filePath(name)), false));
    s->Begin();
    return s;
  }
  // Matches any part of a line, so a name that is contained in a longer variable's name would be
  // found there too.
  bool reported(const char* name) const
  {
    for (const QString& line : env().hub.lines)
      if (line.contains(QLatin1String(name)))
        return true;
    return false;
  }

  // Borrowed from the shared environment in SetUp; the fixture does not delete it.
  CJxHostAppServicesImpl* host = nullptr;
  // The test framework builds a new fixture for each test, so every test starts with an empty
  // folder, which is removed along with the fixture.
  QTemporaryDir folder;
};

} // namespace

TEST_F(HostVariablesTest, BuiltInValuesAreInPlaceBeforeAnyLoad)
{
  EXPECT_EQ(host->getAUTONEWNAME(), OdString(L"NONAME_"));
  EXPECT_EQ(host->getZOUTSCALE(), 2.0);
  EXPECT_EQ(host->getPOLARANG(), 90.0);
  EXPECT_EQ(host->getVSFACEOPACITY(), -60);
  EXPECT_EQ(host->getCONSTRAINTBARMODE(), 4095);
  EXPECT_EQ(host->getJCTEMPLATE(), OdString(L"standard.dwt"));
  EXPECT_TRUE(env().editorReactor.events.empty()) << "built-in values fire nothing";
}

TEST_F(HostVariablesTest, AnEmptyStoreGivesEveryVariableItsFallback)
{
  // Both values differ from their fallbacks, so the 10 and 37 expected below can only come from
  // the load, not from what was there before.
  host->setOSMODE(100);
  host->setAPERTURE(7);
  auto s = store(QStringLiteral("empty.xml"));
  host->LoadVariables(s.get());
  EXPECT_EQ(host->getAPERTURE(), 10);
  EXPECT_EQ(host->getOSMODE(), 37);
  EXPECT_EQ(host->getLWDEFAULT(), OdDb::kLnWt025);
  EXPECT_EQ(host->getFONTALT(), OdString(L"simplex.shx"));
  EXPECT_EQ(host->getAcisProxyMode(), 1);
  // The qualified call goes past the host's override to the base class, which keeps a value of its
  // own; it has to change from 100 to 37 as well.
  EXPECT_EQ(host->OdDbHostAppServices::getOSMODE(), 37) << "the kit's copy follows the setter";
  // A missing key is an ordinary case and is not reported, unlike a stored value that is refused.
  EXPECT_TRUE(env().hub.lines.isEmpty());
}

TEST_F(HostVariablesTest, SavedValuesComeBackExactly)
{
  host->setAPERTURE(7);
  // The space at the end must survive the settings file; a reader that trims texts would return
  // "Plan".
  host->setAUTONEWNAME(L"Plan ");
  host->setZINSCALE(0.125);
  host->setSDI(true);
  // 0.3 has no exact binary form, so the exact comparison below holds only if the file keeps
  // enough digits; 0.125 above is exact in binary.
  host->setLWDISPSCALE(0.3);
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so it comes back only if it
  // is stored and read as unsigned.
  host->setMAXHATCHDENSITY(4000000000u);
  host->setLWDEFAULT(OdDb::kLnWt211);
  host->setDxfTextAdjustAlignment(true);
  {
    // The inner block ends and destroys the writing store before a second one is opened on the
    // same file; End() must succeed or there is nothing reliable to load.
    auto s = store(QStringLiteral("saved.xml"));
    host->SaveVariables(s.get());
    ASSERT_TRUE(s->End());
  }
  // Moves the variables away from the saved values, so that the checks cannot pass on what is
  // still in memory.
  host->SetVariablesDefault();
  // These two are set by hand to something other than the saved 0.3 and 4000000000, so the load
  // has to change them.
  host->setLWDISPSCALE(0.55);
  host->setMAXHATCHDENSITY(1000000u);
  auto s = store(QStringLiteral("saved.xml"));
  host->LoadVariables(s.get());
  EXPECT_EQ(host->getAPERTURE(), 7);
  EXPECT_EQ(host->getAUTONEWNAME(), OdString(L"Plan "));
  EXPECT_EQ(host->getZINSCALE(), 0.125);
  EXPECT_TRUE(host->getSDI());
  EXPECT_EQ(host->getLWDISPSCALE(), 0.3);
  EXPECT_EQ(host->getMAXHATCHDENSITY(), 4000000000u);
  EXPECT_EQ(host->getLWDEFAULT(), OdDb::kLnWt211);
  EXPECT_TRUE(host->getDxfTextAdjustAlignment());
  EXPECT_TRUE(env().hub.lines.isEmpty()) << env().hub.lines.join(QLatin1Char('\n')).toStdString();
}

// Hand-edited or damaged values: each is refused, reported and replaced by
// the built-in value, and loading goes on with the next variable.
TEST_F(HostVariablesTest, DamagedStoredValuesAreRefusedReportedAndDefaulted)
{
  {
    auto s = store(QStringLiteral("damaged.xml"));
    s->Write<QString>(CJxString(L"variables"), CJxString(L"APERTURE"), QStringLiteral("abc"));
    // A proper number, but outside what ZOOMFACTOR takes: the refusal concerns the range, not the
    // text, and 60 comes back.
    s->Write<short>(CJxString(L"variables"), CJxString(L"ZOOMFACTOR"), 500);
    // With a comma the text is no number as a whole, so the result is 0 and neither 1 nor 1.5.
    s->Write<QString>(CJxString(L"variables"), CJxString(L"ZOUTSCALE"), QStringLiteral("1,5"));
    s->Write<QString>(CJxString(L"variables"), CJxString(L"SAVEFILEPATH"), QStringLiteral("/no/such/folder"));
    // -5 fits the variable's type and is not changed by the conversion; it is refused as a value,
    // and OSMODE ends at 37.
    s->Write<QString>(CJxString(L"variables"), CJxString(L"OSMODE"), QStringLiteral("-5"));
    s->Write<QString>(CJxString(L"variables"), CJxString(L"PICKBOX"), QStringLiteral("big"));
    s->Write<QString>(CJxString(L"variables"), CJxString(L"ATTREQ"), QStringLiteral("yes"));
    // This entry and GRIPSIZE are good ones among the damaged, there to show that a refusal does
    // not stop the load.
    s->Write<short>(CJxString(L"variables"), CJxString(L"MAXSORT"), 200);
    s->Write<QString>(CJxString(L"variables"), CJxString(L"GRIPSIZE"), QStringLiteral("9"));
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("damaged.xml"));
  // A refusal by a setter must not leave LoadVariables as an exception, or one bad entry would
  // cost the user all the others.
  ASSERT_NO_THROW(host->LoadVariables(s.get()));
  EXPECT_EQ(host->getAPERTURE(), 10);
  EXPECT_EQ(host->getZOOMFACTOR(), 60);
  // Text that is no number converts to 0, which ZOUTSCALE and PICKBOX take.
  EXPECT_EQ(host->getZOUTSCALE(), 0.0);
  // A folder that does not exist is not kept as the path; the variable falls back to the empty
  // text.
  EXPECT_EQ(host->getSAVEFILEPATH(), OdString());
  EXPECT_EQ(host->getOSMODE(), 37);
  EXPECT_EQ(host->getPICKBOX(), 0);
  EXPECT_FALSE(host->getATTREQ()) << "a truth value other than the words for true reads as false";
  for (const char* name : {"APERTURE", "ZOOMFACTOR", "SAVEFILEPATH", "OSMODE"})
    EXPECT_TRUE(reported(name)) << name;
  // These texts were converted to values their setters accept, 0 or false, so nothing was refused
  // and no line is written.
  for (const char* name : {"ATTREQ", "ZOUTSCALE", "PICKBOX"})
    EXPECT_FALSE(reported(name)) << name;
  EXPECT_EQ(host->getMAXSORT(), 200) << "the good values around them load";
  EXPECT_EQ(host->getGRIPSIZE(), 9);
  EXPECT_FALSE(reported("MAXSORT"));
}

// A kit host variable's number that does not fit its type wraps into it as
// the conversion does, and its setter then decides; an application
// variable's text that is no number of its type reads 0. A value the setter
// refuses keeps the built-in one, with a line naming the variable and the
// stored text.
TEST_F(HostVariablesTest, NumbersOutsideTheirTypeWrapOrAreRefusedByTheSetter)
{
  // One row for each stored text: what is written to the file, how the variable is read back, and
  // what must come of it.
  struct Case {
    const wchar_t* name;
    const char* stored;
    // Widens every getter's result to long, so that variables of different types fit in one table.
    std::function<long()> read;
    // The value after the load: the wrapped number where the setter takes it, the built-in one
    // where it refuses.
    long loaded;
    bool refused;
  };
  // Worked through: 65539 - 65536 = 3 is a valid OSMODE. 40000 - 65536 = -25536 is refused for
  // APERTURE, which stays 10. 256 in eight bits is 0, which AcisProxyMode takes. PICKBOX 99 fits
  // its type but is too large, so 3 remains. -65436 + 65536 = 100 is a valid GRIPCOLOR.
  const Case cases[] = {
    {L"OSMODE", "65539", [this] { return long(host->getOSMODE()); }, 3, false},
    {L"APERTURE", "40000", [this] { return long(host->getAPERTURE()); }, 10, true},
    {L"AcisProxyMode", "256", [this] { return long(host->getAcisProxyMode()); }, 0, false},
    {L"PICKBOX", "99", [this] { return long(host->getPICKBOX()); }, 3, true},
    {L"GRIPCOLOR", "-65436", [this] { return long(host->getGRIPCOLOR()); }, 100, false},
  };
  {
    auto s = store(QStringLiteral("wide.xml"));
    for (const Case& c : cases)
      s->Write<QString>(CJxString(L"variables"), CJxString(c.name), QString::fromLatin1(c.stored));
    s->Write<QString>(CJxString(L"variables"), CJxString(L"GRIPSIZE"), QStringLiteral("9"));
    ASSERT_TRUE(s->End());
  }
  // Starting values that match neither the stored nor the expected ones: APERTURE must go from 7
  // to its built-in 10, which shows that a refusal does not simply leave the current value.
  host->setOSMODE(1);
  host->setAPERTURE(7);
  auto s = store(QStringLiteral("wide.xml"));
  ASSERT_NO_THROW(host->LoadVariables(s.get()));
  for (const Case& c : cases) {
    const QString name = CJxString(c.name).toQString();
    EXPECT_EQ(c.read(), c.loaded) << name.toStdString();
    int lines = 0;
    // The space after the name keeps a longer name with the same beginning from matching, and the
    // stored text must stand in the same line.
    for (const QString& line : env().hub.lines)
      if (line.contains(name + QLatin1Char(' ')) && line.contains(QLatin1String(c.stored)))
        ++lines;
    // Exactly one line for a refused value, so a second report of the same entry fails too; a
    // value that only wrapped gives none.
    EXPECT_EQ(lines, c.refused ? 1 : 0) << name.toStdString() << ":\n" << env().hub.lines.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_EQ(host->getGRIPSIZE(), 9) << "the rest of the store loads";
}

TEST_F(HostVariablesTest, KitHostTextsReadAsTheirConversionsSay)
{
  {
    auto s = store(QStringLiteral("texts.xml"));
    // "On" counts as true whatever the case of its letters suggests, while ATTREQ's "yes" in the
    // damaged file reads as false.
    s->Write<QString>(CJxString(L"variables"), CJxString(L"ATTDIA"), QStringLiteral("On"));
    s->Write<bool>(CJxString(L"variables"), CJxString(L"BLIPMODE"), true);
    s->Write<QString>(CJxString(L"variables"), CJxString(L"LWDISPSCALE"), QStringLiteral("0.25"));
    // -1 wraps to the largest unsigned 32-bit number, 4294967296 - 1 = 4294967295, and is
    // accepted.
    s->Write<QString>(CJxString(L"variables"), CJxString(L"POINTCLOUDPOINTMAX"), QStringLiteral("-1"));
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("texts.xml"));
  host->LoadVariables(s.get());
  EXPECT_TRUE(host->getATTDIA());
  EXPECT_TRUE(host->getBLIPMODE());
  EXPECT_EQ(host->getLWDISPSCALE(), 0.25);
  EXPECT_EQ(host->getPOINTCLOUDPOINTMAX(), 4294967295u);
}

TEST_F(HostVariablesTest, LoadingWritesApplicationValuesWithoutEvents)
{
  {
    auto s = store(QStringLiteral("quiet.xml"));
    s->Write<short>(CJxString(L"variables"), CJxString(L"APERTURE"), 7);
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("quiet.xml"));
  // Cleared right before the load, so that only events fired by the load are looked at.
  env().editorReactor.events.clear();
  host->LoadVariables(s.get());
  EXPECT_EQ(host->getAPERTURE(), 7);
  // The check covers APERTURE alone; events of other variables during a load do not fail the test.
  for (const QString& e : env().editorReactor.events)
    EXPECT_FALSE(e.endsWith(QLatin1String(":APERTURE")));
}

TEST_F(HostVariablesTest, TransientAndLoadOnlyVariablesAreNotSaved)
{
  // A value is set on purpose, so that EXPERT is seen to be left out even after it has been
  // changed.
  host->setEXPERT(3);
  auto s = store(QStringLiteral("kept.xml"));
  // The file is new, so each key found below was written by this call. The open store is asked
  // directly and need not be ended first.
  host->SaveVariables(s.get());
  EXPECT_FALSE(s->HasKey(CJxString(L"variables"), CJxString(L"EXPERT")));
  EXPECT_FALSE(s->HasKey(CJxString(L"variables"), CJxString(L"CPROFILE")));
  EXPECT_TRUE(s->HasKey(CJxString(L"variables"), CJxString(L"RE_INIT")));
  EXPECT_TRUE(s->HasKey(CJxString(L"variables"), CJxString(L"MtMode")));
}

TEST_F(HostVariablesTest, FirstRunChoosesTheTemplateOnceAndRemovesTheMarker)
{
  {
    auto s = store(QStringLiteral("first.xml"));
    // The marker: its presence in the store makes LoadVariables do the work of a first run.
    s->Write<int>(CJxString(L"variables"), CJxString(L"firstrun"), 1);
    s->Write<QString>(CJxString(L"preferences_opensave"), CJxString(L"metrictemplate"), QStringLiteral("mine.dwt"));
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("first.xml"));
  host->LoadVariables(s.get());
  // The key is gone from the open store right after the load, so a later load of that store is an
  // ordinary one.
  EXPECT_FALSE(s->HasKey(CJxString(L"variables"), CJxString(L"firstrun")));
  // The expected template depends on the machine the test runs on. With US units the imperial key
  // is looked for, and as none was written the result is standard.dwt; with any other system, the
  // British one included, it is the metric key's mine.dwt.
  const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  EXPECT_EQ(host->getJCTEMPLATE(), OdString(us ? L"standard.dwt" : L"mine.dwt"));
}

// The first run tells the system's thumbnail-cache manager to reset its
// cache, once: a stand-in for the command on the search path notes how it
// was called.
TEST_F(HostVariablesTest, FirstRunResetsTheThumbnailCacheOnce)
{
  const QString bin = folder.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString calls = folder.filePath(QStringLiteral("calls.txt"));
  {
    QFile tool(bin + QStringLiteral("/qlmanage"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // The script appends its arguments as one line for each call, so a second call would show as a
    // second line instead of overwriting the first.
    tool.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(calls).toUtf8());
    tool.close();
    // Without the execute permission the search along the path would pass over the script.
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray path = qgetenv("PATH");
  // The folder goes in front of the old path, so the script is found before a real command of the
  // same name; the rest stays reachable, as the script needs its shell.
  qputenv("PATH", QFile::encodeName(bin) + ':' + path);
  // Puts the path back in its destructor, because a failing ASSERT returns early and would
  // otherwise leave the changed path to the tests that follow.
  struct Restore {
    QByteArray path;
    ~Restore() { qputenv("PATH", path); }
  } restore{path};
  {
    auto s = store(QStringLiteral("thumbnails.xml"));
    s->Write<int>(CJxString(L"variables"), CJxString(L"firstrun"), 1);
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("thumbnails.xml"));
  host->LoadVariables(s.get());
  // The second load finds the marker already removed and must not start the command again.
  host->LoadVariables(s.get());
  QFile noted(calls);
  ASSERT_TRUE(noted.open(QIODevice::ReadOnly)) << "the command was not started";
  // Read straight after the loads, so the command has to have finished by the time LoadVariables
  // returns. One line means one call.
  EXPECT_EQ(QString::fromUtf8(noted.readAll()), QStringLiteral("-r cache\n"));
}

TEST_F(HostVariablesTest, AnEmptyTemplateKeyNamesNoTemplate)
{
  {
    auto s = store(QStringLiteral("emptytemplates.xml"));
    s->Write<int>(CJxString(L"variables"), CJxString(L"firstrun"), 1);
    // Both keys are written, so the result is the same whichever measurement system the machine
    // uses. A key that is present but empty is a choice of no template; it does not fall back to
    // standard.dwt as a missing one does.
    s->Write<QString>(CJxString(L"preferences_opensave"), CJxString(L"metrictemplate"), QString());
    s->Write<QString>(CJxString(L"preferences_opensave"), CJxString(L"imperialtemplate"), QString());
    ASSERT_TRUE(s->End());
  }
  auto s = store(QStringLiteral("emptytemplates.xml"));
  host->LoadVariables(s.get());
  EXPECT_EQ(host->getJCTEMPLATE(), OdString());
}

TEST_F(HostVariablesTest, VariablesThatStandForOthers)
{
  host->setPDFOSNAP(true);
  host->setDWFOSNAP(true);
  host->setDGNOSNAP(false);
  // 2 is the answer when the three variables differ, here on, on and off; 0 and 1 are the only
  // values that can be set.
  EXPECT_EQ(host->getUOSNAP(), 2);
  host->setUOSNAP(1);
  EXPECT_EQ(host->getUOSNAP(), 1);
  EXPECT_TRUE(host->getDGNOSNAP());
  // A value other than 0 or 1 is dropped without an error, nothing changed.
  for (short value : {short(5), short(2), short(-1)}) {
    EXPECT_NO_THROW(host->setUOSNAP(value)) << value;
    EXPECT_EQ(host->getUOSNAP(), 1);
    EXPECT_TRUE(host->getPDFOSNAP() && host->getDWFOSNAP() && host->getDGNOSNAP());
  }
  // The three disagree again; UOSNAP 1, its held value, still sets all three.
  host->setDGNOSNAP(false);
  EXPECT_EQ(host->getUOSNAP(), 2);
  host->setUOSNAP(1);
  EXPECT_EQ(host->getUOSNAP(), 1);

  try {
    host->setTEXTED(7);
    ADD_FAILURE() << "TEXTED 7 accepted";
  } catch (const OdError_InvalidSysvarValue& e) {
    EXPECT_EQ(e.name(), OdString(L"TEXTED"));
  }
  // The refused 7 changed neither variable; both still read the built-in 2.
  EXPECT_EQ(host->getDTEXTED(), 2);
  EXPECT_EQ(host->getTEXTED(), 2);
  host->setTEXTED(1);
  EXPECT_EQ(host->getDTEXTED(), 1);
  EXPECT_EQ(host->getTEXTED(), 1);
  // TEXTED holds 1 already; DTEXTED follows it again.
  host->setDTEXTED(0);
  host->setTEXTED(1);
  EXPECT_EQ(host->getDTEXTED(), 1);

  host->setSELECTBOX(9);
  EXPECT_EQ(host->getPICKBOX(), 9);
  try {
    host->setSELECTBOX(51);
    ADD_FAILURE() << "accepted";
  } catch (const OdError_InvalidSysvarValue& e) {
    // SELECTBOX hands its value to PICKBOX, whose setter refuses 51, so the error names PICKBOX
    // and not the variable the caller set.
    EXPECT_EQ(e.name(), OdString(L"PICKBOX"));
  }

  // OSNAPHATCH is the lowest bit of OSOPTIONS turned round. 0 and 2 have that bit clear and give
  // 1; 1 and 3 have it set and give 0. The second bit plays no part.
  for (int options : {0, 2}) {
    host->setOSOPTIONS(options);
    EXPECT_EQ(host->getOSNAPHATCH(), 1) << options;
  }
  for (int options : {1, 3}) {
    host->setOSOPTIONS(options);
    EXPECT_EQ(host->getOSNAPHATCH(), 0) << options;
  }
  // OSOPTIONS is 3 at this point, so reading 1 back shows that setting OSNAPHATCH works in the
  // other direction too.
  host->setOSNAPHATCH(1);
  EXPECT_EQ(host->getOSNAPHATCH(), 1);
  host->setOSNAPHATCH(0);
  EXPECT_EQ(host->getOSNAPHATCH(), 0);
}

TEST_F(HostVariablesTest, LanguageMustBeKnown)
{
  EXPECT_NO_THROW(host->setLANGUAGE(1));
  EXPECT_EQ(host->getLANGUAGE(), 1);
  // The highest number accepted; 21 is the first one refused above it, and -1 is refused below 0.
  EXPECT_NO_THROW(host->setLANGUAGE(20));
  for (int value : {21, 1031, -1}) {
    try {
      host->setLANGUAGE(value);
      ADD_FAILURE() << value << " accepted";
    } catch (const OdError_InvalidSysvarValue& e) {
      EXPECT_EQ(e.name(), OdString(L"LANGUAGE"));
    }
    // After each refusal the last accepted value is still in place.
    EXPECT_EQ(host->getLANGUAGE(), 20);
  }
  host->setLANGUAGE(0);
  EXPECT_EQ(host->getLANGUAGE(), 0);
}

TEST_F(HostVariablesTest, FileLocationVariablesNeedAProfile)
{
  EXPECT_EQ(host->getMTEXTED(), OdString());
  EXPECT_THROW(host->setDCTCUST(L"my.cus"), OdError_InvalidSysvarValue);
  EXPECT_THROW(host->setACTDB(5), OdError_InvalidSysvarValue) << "no document has that number";
  // -1 is read here, and the refused 5 has not replaced it.
  EXPECT_EQ(host->getACTDB(), -1);
  EXPECT_EQ(host->getPLATFORM(), OdString(L"Linux"));
  EXPECT_EQ(host->getPROGRAM(), host->getPRODUCT());
  EXPECT_EQ(host->getBUILDVERSION(), OdString(L"1.2.3.4"));
}

TEST_F(HostVariablesTest, AnUnsupportedFileTypeIsRefusedWithItsBox)
{
  const QString path = folder.filePath(QStringLiteral("notes.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("text");
  file.close();
  // The stream comes from the kit's services and carries the path, from which readFile takes the
  // extension and the name shown in the box.
  OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
  EXPECT_TRUE(host->readFile(stream.get()).isNull());
  // An ASSERT, since the next check indexes the list and must not run on an empty one.
  ASSERT_EQ(env().hub.boxes.size(), 1);
  // The hub records a box as its title, its text and a number, joined by bars.
  EXPECT_EQ(env().hub.boxes[0],
            QStringLiteral("Unsupported file type|Cannot open selected file type:\n\"%1\"|48").arg(path));
}

namespace {

// The application's own readers, as the host services call them: which
// reader was asked for which file, and the drawing each hands back.
class RecordingIO : public CJxIO {
public:
  OdSmartPtr<OdDbDatabase> ReadQVZFile(const CJxString& name, CJxFileData::QvzVersion&) override
  {
    calls << QStringLiteral("own ") + name.toQString();
    return OdSmartPtr<OdDbDatabase>();
  }
  bool WriteQVZFile(OdSmartPtr<OdDbDatabase>, const CJxString&, CJxFileData::QvzVersion) override { return false; }
  OdSmartPtr<OdDbDatabase> ReadDWFFile(const CJxString& name) override
  {
    calls << QStringLiteral("dwf ") + name.toQString();
    return dwf;
  }
  bool WriteDWFFile(OdSmartPtr<OdDbDatabase>, const CJxString&) override { return false; }
  OdSmartPtr<OdDbDatabase> ReadSHPFile(const CJxString& name) override
  {
    calls << QStringLiteral("shp ") + name.toQString();
    return OdSmartPtr<OdDbDatabase>();
  }
  bool WriteSHPFile(OdSmartPtr<OdDbDatabase>, const CJxString&) override { return false; }
  CJxString GetLastError() const override { return CJxString(); }
  // One entry for each call: a word for the reader and the full path it was given.
  QStringList calls;
  // The drawing ReadDWFFile hands out, null until a test sets it. It holds a reference, so the
  // drawing lives on until this is released.
  OdSmartPtr<OdDbDatabase> dwf;
};

} // namespace

// DWF, shape files and the product's own format go to the application's
// readers; a reader that gives nothing ends with the box of an unreadable
// file, and the own format's extensions are unsupported while the product
// has no format of its own.
TEST_F(HostVariablesTest, FilesTheKitDoesNotReadGoToTheApplicationsReaders)
{
  RecordingIO io;
  env().hub.io = &io;
  // The hub outlives the test while the reader is a local object. This one is declared after the
  // reader and so destroyed before it, which means the hub never keeps a pointer to a dead reader,
  // even after an early return.
  struct Restore {
    ~Restore() { CJxSysVarEnvironment::instance().hub.io = nullptr; }
  } restore;
  // Writes a small file of the given name and has the host read it. Boxes are cleared on each
  // call, so a check sees those of its own file only. EXPECT is used because ASSERT cannot return
  // from a function that gives a value.
  auto read = [&](const char* name) {
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();
    env().hub.boxes.clear();
    OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
    return host->readFile(stream.get());
  };

  // The capitals show that the extension is compared without regard to case, while the reader gets
  // the path as it was written.
  EXPECT_TRUE(read("outline.SHP").isNull());
  EXPECT_EQ(io.calls, QStringList{QStringLiteral("shp ") + folder.filePath(QStringLiteral("outline.SHP"))});
  EXPECT_EQ(env().hub.boxes, QStringList{QStringLiteral("Open Drawing|Unable to open file|16")});

  // The next checks hold only while the product names no extension of its own; if it ever does,
  // the test stops here rather than failing in a confusing place.
  ASSERT_EQ(GetJxResources() ? GetJxResources()->GetNativeDrawingExtension().toQString() : QString(), QString());
  io.calls.clear();
  EXPECT_TRUE(read("plan.ziz").isNull());
  EXPECT_TRUE(io.calls.isEmpty());
  ASSERT_EQ(env().hub.boxes.size(), 1);
  EXPECT_TRUE(env().hub.boxes[0].startsWith(QLatin1String("Unsupported file type|"))) << env().hub.boxes[0].toStdString();

  // A DWF read gives a drawing that is checked as any other: the standard
  // table style current, the file described as a DWF.
  OdDbDatabasePtr made = host->createDatabase(true);
  ASSERT_FALSE(made.isNull());
  // Takes away the style createDatabase made current, so the one found after the read must have
  // been set by readFile.
  made->setCTABLESTYLE(OdDbObjectId());
  CJxTestDatabase* test = dynamic_cast<CJxTestDatabase*>(made.get());
  ASSERT_NE(test, nullptr);
  std::unique_ptr<CJxFileData> description(CJxFileData::Create(CJxString()));
  // The drawing gets a plain pointer while the local unique_ptr stays the owner, so the pointer
  // has to be taken back before the test ends.
  test->SetFileData(description.get());
  io.dwf = made;
  OdDbDatabasePtr drawing = read("sheet.dwf");
  // Drops the reader's reference once the drawing has been handed over.
  io.dwf.release();
  ASSERT_FALSE(drawing.isNull()) << env().hub.boxes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(env().hub.boxes.isEmpty());
  EXPECT_EQ(io.calls.last(), QStringLiteral("dwf ") + folder.filePath(QStringLiteral("sheet.dwf")));
  EXPECT_FALSE(drawing->getCTABLESTYLE().isNull());
  EXPECT_EQ(description->GetFileType(), int(CJxFileData::kDWF));
  EXPECT_EQ(description->GetFileName().toQString(), folder.filePath(QStringLiteral("sheet.dwf")));
  // The description is destroyed before the drawing, which was declared earlier; without this the
  // drawing would be left with a pointer to a deleted object.
  test->SetFileData(nullptr);
}

// A new drawing with contents has the standard table style current, made
// once and unrecorded by undo; one made for reading is left as the kit
// made it.
TEST_F(HostVariablesTest, NewDrawingsGetTheStandardTableStyle)
{
  // With false the database is made without contents, and the host adds no style to it.
  OdDbDatabasePtr empty = host->createDatabase(false);
  ASSERT_FALSE(empty.isNull());
  EXPECT_TRUE(empty->getCTABLESTYLE().isNull());

  OdDbDatabasePtr drawing = host->createDatabase(true);
  ASSERT_FALSE(drawing.isNull());
  const OdDbObjectId current = drawing->getCTABLESTYLE();
  ASSERT_FALSE(current.isNull());
  OdDbDictionaryPtr styles =
    OdDbDictionary::cast(drawing->getTableStyleDictionaryId(false).openObject(OdDb::kForRead).get());
  ASSERT_FALSE(styles.isNull());
  EXPECT_EQ(styles->getAt(L"Standard"), current);
  // Exactly one entry: the style made current is the dictionary's Standard, not a second style
  // beside it.
  EXPECT_EQ(styles->numEntries(), 1u);
  EXPECT_FALSE(drawing->hasUndo()) << "making the style is no step to undo";
  EXPECT_FALSE(drawing->isUndoRecordingDisabled());

  // A drawing that has a current style keeps it; one whose dictionary holds
  // the standard entry gets that entry, not a second one.
  host->AdjustTableStyle(drawing);
  EXPECT_EQ(drawing->getCTABLESTYLE(), current);
  // The entry stays in the dictionary and only the current style is cleared, so AdjustTableStyle
  // has to find Standard again and make it current.
  drawing->setCTABLESTYLE(OdDbObjectId());
  host->AdjustTableStyle(drawing);
  EXPECT_EQ(drawing->getCTABLESTYLE(), current);
  EXPECT_EQ(styles->numEntries(), 1u);
}

// A drawing saved while an empty sheet was current is read with a viewport
// on that sheet, showing the drawing.
TEST_F(HostVariablesTest, AnEmptySheetReadAsCurrentGetsAViewport)
{
  CJxTestDatabasePtr drawing = env().newDrawing();
  ASSERT_FALSE(drawing.isNull());
  OdDbLayoutPtr sheet;
  OdDbDictionaryPtr layouts =
    OdDbDictionary::cast(drawing->getLayoutDictionaryId(true).openObject(OdDb::kForRead).get());
  ASSERT_FALSE(layouts.isNull());
  OdString sheetName;
  // Takes the first layout that does not belong to model space; its name is kept because the
  // objects are closed before the drawing is changed.
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject(OdDb::kForRead).get());
    if (!layout.isNull() && layout->getBlockTableRecordId() != drawing->getModelSpaceId()) {
      sheet = layout;
      sheetName = layout->getLayoutName();
      break;
    }
  }
  ASSERT_FALSE(sheet.isNull()) << "a new drawing has a sheet";
  // The starting condition: if the sheet had a viewport already, the last check would prove
  // nothing.
  ASSERT_TRUE(sheet->getViewportArray().isEmpty());
  // Objects held open for reading can stand in the way of opening them for writing, so the sheet
  // and the dictionary are closed before the current layout is switched.
  sheet.release();
  layouts.release();
  drawing->setCurrentLayout(sheetName);
  const QString path = folder.filePath(QStringLiteral("sheet.dxf"));
  drawing->writeFile(CJxString(path).toOdString(), OdDb::kDxf, OdDb::kDHL_CURRENT);

  OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
  OdDbDatabasePtr read = host->readFile(stream.get());
  ASSERT_FALSE(read.isNull()) << env().hub.lines.join(QLatin1Char('\n')).toStdString();
  // Makes sure the sheet's state as current came through the file; otherwise the viewport check
  // below would look at model space.
  ASSERT_NE(read->getActiveLayoutBTRId(), read->getModelSpaceId()) << "the sheet is current";
  OdDbLayoutPtr current = OdDbLayout::cast(read->currentLayoutId().openObject(OdDb::kForRead).get());
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(current->getLayoutName(), sheetName);
  EXPECT_FALSE(current->getViewportArray().isEmpty());
}

TEST_F(HostVariablesTest, ADamagedDrawingOffersRecoveryAndFailsCleanly)
{
  const QString path = folder.filePath(QStringLiteral("broken.dxf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file breaks off after the name of a header variable, without its value, the end of the
  // section or the end of the file.
  file.write("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n");
  file.close();
  // The answer the hub returns for a box. After it the test expects no drawing and a second box
  // saying that the file could not be opened.
  env().hub.boxAnswer = 7;
  OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
  EXPECT_TRUE(host->readFile(stream.get()).isNull());
  ASSERT_FALSE(env().hub.lines.isEmpty());
  EXPECT_TRUE(env().hub.lines[0].startsWith(QLatin1String("Unable to open file. Error "))) << env().hub.lines[0].toStdString();
  // The order matters: first the offer of recovery, then the final failure, with the error's own
  // text in the hub's lines instead of a box.
  ASSERT_EQ(env().hub.boxes.size(), 2);
  EXPECT_TRUE(env().hub.boxes[0].startsWith(QLatin1String("Open Drawing|Drawing file requires recovery.")));
  EXPECT_EQ(env().hub.boxes[1], QStringLiteral("Open Drawing|Unable to open file|16"));
}

TEST_F(HostVariablesTest, ADrawingWrittenByTheKitReadsBackWithItsFileDescription)
{
  CJxTestDatabasePtr drawing = env().newDrawing();
  ASSERT_FALSE(drawing.isNull());
  // The extension in capitals must be recognised just like a small one.
  const QString path = folder.filePath(QStringLiteral("plan.DXF"));
  drawing->writeFile(CJxString(path).toOdString(), OdDb::kDxf, OdDb::kDHL_CURRENT);
  OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
  OdDbDatabasePtr read = host->readFile(stream.get());
  ASSERT_FALSE(read.isNull()) << env().hub.lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(env().hub.boxes.isEmpty());
  // The cast succeeds only if readFile creates its database through the host, not as the kit's
  // plain class.
  EXPECT_NE(dynamic_cast<CJxTestDatabase*>(read.get()), nullptr) << "drawings are of the host's class";
}

// A DXF file may carry an alignment point for a text of the default
// alignment that is not its position: reading the file moves the point to
// the position, for texts and for the attributes of block references; a
// text of another alignment keeps its point, and the other entities stay.
TEST_F(HostVariablesTest, ADxfDrawingsLeftAlignedTextsAreAlignedAtTheirPositionsWhenRead)
{
  CJxTestDatabasePtr drawing = env().newDrawing();
  ASSERT_FALSE(drawing.isNull());
  // The id is kept beyond the inner block, while the block table and the record are closed at its
  // end, before the block is referenced.
  OdDbObjectId block;
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"TAG");
    block = blocks->add(record);
  }
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  // Gives each text a position and an alignment point that differ, so the two can be told apart
  // after reading. The centred text gets its mode after this.
  auto text = [&](OdDbText* t, const OdGePoint3d& position, const OdGePoint3d& alignment) {
    t->setDatabaseDefaults(drawing);
    t->setPosition(position);
    t->setAlignmentPoint(alignment);
    t->setTextString(L"A");
  };
  OdDbTextPtr left = OdDbText::createObject();
  text(left.get(), OdGePoint3d(1, 2, 0), OdGePoint3d(9, 9, 0));
  // Handles are written to the file and ids are not, so the handle is what finds the same entity
  // in the drawing read back.
  const OdDbHandle leftHandle = space->appendOdDbEntity(left).getHandle();
  OdDbTextPtr centred = OdDbText::createObject();
  text(centred.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0));
  centred->setHorizontalMode(OdDb::kTextCenter);
  const OdDbHandle centredHandle = space->appendOdDbEntity(centred).getHandle();
  // An entity that is no text, to show that the pass over the drawing leaves other kinds in place.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(drawing);
  line->setEndPoint(OdGePoint3d(3, 0, 0));
  space->appendOdDbEntity(line);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(drawing);
  reference->setBlockTableRecord(block);
  const OdDbHandle referenceHandle = space->appendOdDbEntity(reference).getHandle();
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  // The attribute hangs on the block reference and not in model space, so a pass over the space's
  // own entities alone would miss it.
  text(attribute.get(), OdGePoint3d(4, 4, 0), OdGePoint3d(-1, -1, 0));
  attribute->setTag(L"T");
  reference->appendAttribute(attribute);
  // Everything still open is closed before the drawing is written out.
  left.release();
  centred.release();
  line.release();
  attribute.release();
  reference.release();
  space.release();

  const QString path = folder.filePath(QStringLiteral("texts.dxf"));
  drawing->writeFile(CJxString(path).toOdString(), OdDb::kDxf, OdDb::kDHL_CURRENT);
  OdStreamBufPtr stream = env().kitServices.createFile(CJxString(path).toOdString());
  OdDbDatabasePtr read = host->readFile(stream.get());
  ASSERT_FALSE(read.isNull()) << env().hub.lines.join(QLatin1Char('\n')).toStdString();
  auto textOf = [&](const OdDbHandle& handle) {
    return OdDbText::cast(read->getOdDbObjectId(handle).safeOpenObject().get());
  };
  const OdDbTextPtr readLeft = textOf(leftHandle);
  ASSERT_FALSE(readLeft.isNull());
  // The point (9, 9) has moved to the position (1, 2); the centred text below keeps (5, 5),
  // although its position is (0, 0).
  EXPECT_TRUE(readLeft->alignmentPoint().isEqualTo(OdGePoint3d(1, 2, 0)));
  const OdDbTextPtr readCentred = textOf(centredHandle);
  ASSERT_FALSE(readCentred.isNull());
  EXPECT_TRUE(readCentred->alignmentPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
  const OdDbBlockReferencePtr readReference =
    OdDbBlockReference::cast(read->getOdDbObjectId(referenceHandle).safeOpenObject().get());
  ASSERT_FALSE(readReference.isNull());
  int attributes = 0;
  for (OdDbObjectIteratorPtr it = readReference->attributeIterator(); !it->done(); it->step(), ++attributes) {
    const OdDbTextPtr a = OdDbText::cast(it->entity().get());
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a->alignmentPoint().isEqualTo(OdGePoint3d(4, 4, 0)));
  }
  // Guards the loop above, which would pass without checking anything if the attribute had been
  // lost.
  EXPECT_EQ(attributes, 1);
  OdDbBlockTableRecordPtr readSpace =
    OdDbBlockTableRecord::cast(read->getModelSpaceId().safeOpenObject().get());
  int entities = 0;
  for (OdDbObjectIteratorPtr it = readSpace->newIterator(); !it->done(); it->step())
    ++entities;
  // The left text, the centred text, the line and the block reference; the attribute belongs to
  // the reference and is not counted.
  EXPECT_EQ(entities, 4);
}

namespace {

// A hub that answers every search with a path of its own and remembers the
// requests.
class SearchingHub : public CJxStubSystemServices {
public:
  CJxString FindFile(const CJxString& name, bool report, void* object, int hint) override
  {
    asked.push_back({name.toQString(), report, object, hint});
    // The path is made up from the name and no file is needed, so a result starting with /found/
    // can only have come from this hub.
    return CJxString(L"/found/") + name;
  }
  struct Request { QString name; bool report; void* object; int hint; };
  // One entry for each call, in the order of the calls, with the arguments as they arrived.
  std::vector<Request> asked;
};

// Every request of the kit goes to the hub's search, which reports what it
// cannot find; without a hub the kit's own search answers.
TEST_F(HostVariablesTest, FindFileForwardsToTheHubAndReports)
{
  SearchingHub searching;
  // Replaces the environment's hub for the whole program, so it must be put back before this local
  // object goes out of scope.
  SetJxSystemServices(&searching);
  CJxTestDatabasePtr drawing = env().newDrawing();
  for (int hint : {0, 2, 3, 4, 5, 11}) {
    const OdString found = host->findFile(L"font.shx", drawing.get(), OdDbBaseHostAppServices::FindFileHint(hint));
    EXPECT_EQ(found, OdString(L"/found/font.shx"));
    ASSERT_FALSE(searching.asked.empty());
    EXPECT_EQ(searching.asked.back().name, QStringLiteral("font.shx"));
    EXPECT_TRUE(searching.asked.back().report);
    // The request carries an untyped pointer, and a base part of an object may lie at another
    // address than the object. The drawing is therefore converted to OdRxObject first, so that
    // equal addresses are compared.
    EXPECT_EQ(searching.asked.back().object, static_cast<void*>(static_cast<OdRxObject*>(drawing.get())));
    EXPECT_EQ(searching.asked.back().hint, hint);
  }
  // From here on the host has no hub to ask and must answer through the kit's own search.
  SetJxSystemServices(nullptr);
  const QString existing = folder.filePath(QStringLiteral("here.shx"));
  // Opening for writing creates an empty file, and the unnamed object closes it at the end of the
  // statement.
  QFile(existing).open(QIODevice::WriteOnly);
  EXPECT_EQ(CJxString(host->findFile(CJxString(existing).toOdString())).toQString(), existing);
  // A file that is not found gives an empty text, not an exception.
  EXPECT_TRUE(host->findFile(L"nowhere-at-all.shx").isEmpty());
  // The tests that follow count on the environment's hub.
  SetJxSystemServices(&env().hub);
  // One request for each of the six hints: making the drawing asked for nothing, and the two
  // searches without a hub did not arrive here.
  EXPECT_EQ(searching.asked.size(), 6u);
}

} // namespace
