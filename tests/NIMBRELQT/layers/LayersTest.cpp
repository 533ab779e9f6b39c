// The layers of the application: the include lines against the DEPENDS the
// subsystems declare, over the real tree and over small trees made here.
#include "JxLayerCheck.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// TS_SOURCE_DIR is a string macro joined to the literal at compile time, but the tree is read when
// the test runs. An edit to an include or a DEPENDS elsewhere can therefore fail this test.
TEST(Layers, TheApplicationKeepsItsLayers)
{
  const JxLayerCheck::Result result = JxLayerCheck::Check(QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT"));
  EXPECT_TRUE(result.ok) << result.fault.toStdString();
}

TEST(Layers, AnUpwardIncludeInTheApplicationIsNamed)
{
  const JxLayerCheck::Result result = JxLayerCheck::Check(
    QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT"),
    {{QStringLiteral("settings/JxLayersProbe.cpp"), QByteArray("// probe\n#include \"CJxMainWindowImpl.h\"\n")}});
  EXPECT_FALSE(result.ok);
  // Compared by its start, because the message goes on with the DEPENDS of settings, and that list
  // may change with the application.
  EXPECT_TRUE(result.fault.startsWith(QStringLiteral("settings/JxLayersProbe.cpp:2: includes \"CJxMainWindowImpl.h\""
                                                     " of mainwindow, which settings does not depend on")))
    << result.fault.toStdString();
}

// A tree of four subsystems, lowest first: low, side (both alone), mid on
// low, high on mid and side; each holds one header, mid one more in a
// sub-folder. As it stands it keeps its layers.
class SmallTree : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(root.isValid());
    // The order runs over a line break and another set() follows, so the list must be read up to
    // its closing bracket and no further.
    write("CMakeLists.txt", "# the order\nset(NQ_SUBSYSTEMS low side\n    mid high)\nset(OTHER x)\n");
    write("low/CMakeLists.txt", "ts_add_subsystem(low)\n");
    write("low/CLow.h", "#pragma once\n#include <QString>\n");
    write("low/CLow.cpp", "#include \"CLow.h\"\n");
    write("side/CMakeLists.txt", "ts_add_subsystem(side)\n");
    write("side/CSide.h", "#pragma once\n");
    // The commented-out declaration names high, which lies above mid. Read as code, it would make
    // the untouched tree faulty.
    write("mid/CMakeLists.txt", "# ts_add_subsystem(mid DEPENDS high)\nts_add_subsystem(mid DEPENDS low)\n");
    write("mid/CMid.h", "#pragma once\n#include \"CLow.h\"\n");
    write("mid/parts/CMidPart.h", "#pragma once\n#include \"CMid.h\"\n");
    // The DEPENDS list has to end at FOLDERS. Read further, it would take parts for a subsystem
    // name.
    write("high/CMakeLists.txt", "ts_add_subsystem(high DEPENDS mid side\n                 FOLDERS parts SOURCES ${_x} LIBS y)\n");
    write("high/CHigh.h", "#pragma once\n");
    // CLow.h is allowed although high does not list low: high depends on mid, and mid on low.
    write("high/CHigh.cpp", "#include \"CHigh.h\"\n#include \"CMidPart.h\"\n#include <CLow.h>\n#include \"CSide.h\"\n");
  }
  void write(const char* relative, const char* text)
  {
    const QString path = root.filePath(QString::fromLatin1(relative));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QTemporaryDir root;
};

TEST_F(SmallTree, AsItStandsItKeepsItsLayers)
{
  const JxLayerCheck::Result result = JxLayerCheck::Check(root.path());
  EXPECT_TRUE(result.ok) << result.fault.toStdString();
  EXPECT_TRUE(result.fault.isEmpty());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct FaultCase {
  const char* name;
  std::map<QString, QByteArray> files;
  const char* fault;   // null: the tree keeps its layers
};

class SmallTreeFaults : public SmallTree, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SmallTreeFaults, TheFirstFaultIsNamed)
{
  // The files go in as the extra argument, so the tree on disk stays as SetUp wrote it.
  const JxLayerCheck::Result result = JxLayerCheck::Check(root.path(), GetParam().files);
  if (!GetParam().fault) {
    EXPECT_TRUE(result.ok) << result.fault.toStdString();
    return;
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.fault.toStdString(), GetParam().fault);
}

QByteArray text(const char* s) { return QByteArray(s); }

const FaultCase kFaults[] = {
  {"UpwardInclude", {{"low/CLow.cpp", text("#include \"CLow.h\"\n  #  include \"CMid.h\"\n")}},
   "low/CLow.cpp:2: includes \"CMid.h\" of mid, which low does not depend on (DEPENDS nothing)"},
  {"UpwardIncludeInAngleBracketsAndByPath", {{"low/CLow.h", text("#pragma once\n#include <parts/CMidPart.h>\n")}},
   "low/CLow.h:2: includes \"parts/CMidPart.h\" of mid, which low does not depend on (DEPENDS nothing)"},
  {"ASubsystemBesideItThatItDoesNotDeclare", {{"mid/CMid.cpp", text("#include \"CMid.h\"\n#include \"CSide.h\"\n")}},
   "mid/CMid.cpp:2: includes \"CSide.h\" of side, which mid does not depend on (DEPENDS low)"},
  {"TheHeadersOfWhatItDependsOnThroughOthers", {{"high/CHighMore.cpp", text("#include \"CLow.h\"\n")}}, nullptr},
  {"HeadersNoSubsystemHolds", {{"low/CLow.cpp", text("#include <QString>\n#include \"OdKit.h\"\n")}}, nullptr},
  {"TheLowestLayerFirst",
   {{"mid/CMid.cpp", text("#include \"CHigh.h\"\n")}, {"low/CLow.cpp", text("\n\n#include \"CSide.h\"\n")}},
   "low/CLow.cpp:3: includes \"CSide.h\" of side, which low does not depend on (DEPENDS nothing)"},
  {"ADependsOnAHigherOne", {{"mid/CMakeLists.txt", text("ts_add_subsystem(mid\n  DEPENDS low high)\n")}},
   "mid/CMakeLists.txt:1: mid DEPENDS on high, which is above it"},
  {"ADependsOnNoSubsystem", {{"mid/CMakeLists.txt", text("ts_add_subsystem(mid DEPENDS lowe)\n")}},
   "mid/CMakeLists.txt:1: mid DEPENDS on lowe, which is no subsystem"},
  {"AFolderOutsideTheOrder", {{"extra/CMakeLists.txt", text("ts_add_subsystem(extra)\n")}},
   "extra/CMakeLists.txt: extra is not in NQ_SUBSYSTEMS"},
  {"ASubsystemWithoutItsDeclaration", {{"side/CMakeLists.txt", text("add_library(side OBJECT x.cpp)\n")}},
   "side/CMakeLists.txt: no ts_add_subsystem(side ...)"},
  {"OneHeaderNameInTwoSubsystems", {{"side/CLow.h", text("#pragma once\n")}},
   "side/CLow.h: a header of this name is in low too"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SmallTreeFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
