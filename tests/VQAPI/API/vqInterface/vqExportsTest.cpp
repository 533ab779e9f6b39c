// What libvqInterface exports, read with nm from the built library: the
// entry points unmangled, the registries, the journal and the client list
// adapter's members.
#include <vqCatalogueInfo.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Runs nm on the built library and compares the symbol names it defines, as text, with the
// expected ones. Raw names serve for the entry points; demangled ones serve for C++ signatures,
// which must match nm's spelling exactly. The last test derives the expected wrapper symbols from
// the catalogue and then searches the wrappers' members for Qt types. An empty list means that nm
// gave nothing usable, so the tests assert against it first.
QStringList definedSymbols(bool demangled)
{
  QProcess nm;
  // Reads the dynamic symbol table, without the symbols the library merely imports.
  QStringList args{"-D", "--defined-only"};
  if (demangled)
    args << "-C";
  nm.start("nm", args << TS_VQINTERFACE_LIB);
  if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
    return {};
  QStringList names;
  for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
    // "<address> <kind> <name>"
    const int first = line.indexOf(' ');
    // The name is everything after the second space, since a demangled one contains spaces itself.
    // In "00012340 T getVqInterface" the spaces are at 8 and 10 and the name starts at 11. Lines
    // with fewer than two spaces, such as the empty last one, are dropped.
    const int second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    if (second > 0)
      names << QString::fromLatin1(line.mid(second + 1));
  }
  return names;
}

TEST(Exports, TheEntryPointsAreUnmangled)
{
  const QStringList raw = definedSymbols(false);
  ASSERT_FALSE(raw.isEmpty()) << "nm read the library";
  EXPECT_TRUE(raw.contains("getVqInterface"));
  EXPECT_TRUE(raw.contains("destroyVqInterface"));
}

TEST(Exports, TheRegistriesJournalAndClientListAdapterAreExported)
{
  const QStringList names = definedSymbols(true);
  ASSERT_FALSE(names.isEmpty());
  // Written as the demangler prints them, hence "char const*". Return types are not part of these
  // symbols, so a changed one would go unnoticed here.
  const char* const expected[] = {
    "vqRegisterVqObjectIFuncPtr(vqObjectType_e, vqObject* (*)(vqObject*))",
    "vqRegisterVqObjectCFuncPtr(vqObjectType_e, vqObject* (*)(vqObject*))",
    "vqRegisterVqObjectIbyPFuncPtr(vqObjectType_e, vqObject* (*)(vqConnection*))",
    "vqRegisterVqObjectPbyCFuncPtr(vqObjectType_e, vqConnection* (*)(vqObject*))",
    "vqGetVqObjectI(vqObjectType_e, vqObject*)",
    "vqGetVqObjectC(vqObjectType_e, vqObject*)",
    "vqGetVqObjectIbyP(vqObjectType_e, vqConnection*)",
    "vqGetVqObjectPbyC(vqObjectType_e, vqObject*)",
    "vqGetVqObjectIbyC(vqObjectType_e, vqObject*)",
    "vqGetVqObjectIbyC(vqObject*)",
    "auRecordAPICall(char const*)",
    "vqHeterogenousObjectCListPtr::vqHeterogenousObjectCListPtr(QList<vqObject*>*)",
    "vqHeterogenousObjectCListPtr::vqHeterogenousObjectCListPtr(QList<vqObject*> const&)",
    "vqHeterogenousObjectCListPtr::~vqHeterogenousObjectCListPtr()",
    "vqHeterogenousObjectCListPtr::operator QList<vqObject*>*()",
    "vqHeterogenousObjectCListPtr::operator QList<vqObject*> const&()",
    "vqHeterogenousObjectCListPtr::Validate()",
    "vqHeterogenousObjectCListPtr::Validate2()",
    "vqInterface::getVqApplicationC(vqApplication*)",
    "vqInterface::ConnectCppAddinToVellmark(QLibrary*, int)",
  };
  for (const char* e : expected)
    EXPECT_TRUE(names.contains(e)) << e;
}

TEST(Exports, EveryClientWrapperIsExportedAndSpeaksNoQt)
{
  const QStringList names = definedSymbols(true);
  ASSERT_FALSE(names.isEmpty());
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    // For vqLayer this gives vqLayer_c, and the first pattern below becomes
    // "vqLayer_c::vqLayer_c(vqObject*)", as arg() replaces each %1.
    const QString w = QString("%1_c").arg(c.name);
    EXPECT_TRUE(names.contains(QString("%1::%1(vqObject*)").arg(w))) << qPrintable(w);
    EXPECT_TRUE(names.contains(QString("%1::%1(%1*)").arg(w))) << qPrintable(w);
    EXPECT_TRUE(names.contains(QString("%1::IsSame(%1*)").arg(w))) << qPrintable(w);
    EXPECT_TRUE(names.contains(QString("typeinfo for %1").arg(w))) << qPrintable(w);
  }
  EXPECT_TRUE(names.contains("vqApplication_c::GetObjectType(vqObject*, vqObjectType_e*)"));
  EXPECT_TRUE(names.contains("vqLayer_c::get_Name(vqString*)"));
  EXPECT_TRUE(names.contains("vqLayerManager_c::GetLayers(vqObjectPtrArray*)"));
  EXPECT_TRUE(names.contains("vqGetVqObjectCOverNone(vqObjectType_e)"));
  // A Qt name (QString, QList<...>) standing as a word of its own.
  const QRegularExpression qt("(^|[^A-Za-z])Q[A-Z][A-Za-z]*");
  int wrapperMembers = 0;
  for (const QString& n : names) {
    // Keeps wrapper members with a parameter list; names such as "typeinfo for ..." fail the first
    // condition.
    if (!n.startsWith("vq") || !n.contains("_c::") || !n.contains('('))
      continue;
    ++wrapperMembers;
    // A parameter list "(QString*)" would match, while a Q that follows a letter inside a longer
    // name does not.
    EXPECT_FALSE(qt.match(n).hasMatch()) << "a client wrapper's operation with a Qt type: " << qPrintable(n);
  }
  // Guards the loop above, which would pass without checking anything if the filter matched no
  // name.
  EXPECT_GT(wrapperMembers, 3000);
}

} // namespace
