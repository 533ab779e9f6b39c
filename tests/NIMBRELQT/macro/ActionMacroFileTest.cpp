// The action macro file: the byte form of recorded values, a macro written
// and read back (and written again byte for byte), and files that are
// crafted or broken, which are refused without touching the macro.
#include "ChainText.h"
#include "CJxActionMacroImpl.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxPropertyChangedImpl.h"
#include "CJxSysVarChangedImpl.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "CJxUserSelectionImpl.h"
#include "MacroTestKit.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Registered while statics are initialized, so that GoogleTest runs the environment's SetUp before
// the first test. GoogleTest owns the object and deletes it.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new MacroKitEnvironment);

struct ByteCase {
  const char* what;
  // A function rather than a ready element: it is called in the test body, so no buffer is built
  // during static initialization, before the environment has been set up.
  OdSmartPtr<OdResBuf> (*element)();
  const char* base64;
  // What chainText gives for the element read back: its type code, then its value if it has one.
  const char* readBack;   // "" for no element
};

OdSmartPtr<OdResBuf> longOf(int v)
{
  OdSmartPtr<OdResBuf> rb = OdResBuf::newRb(kRtLong);
  rb->setInt32(v);
  return rb;
}

OdSmartPtr<OdResBuf> colourOf(const OdCmColor& colour)
{
  OdSmartPtr<OdResBuf> rb = OdResBuf::newRb(kRtColor);
  rb->setColor(colour);
  return rb;
}

// Both names must survive the trip, as well as the colour: 255, 128, 0 reads back as ff8000,
// followed by Orange/Book.
OdSmartPtr<OdResBuf> namedTrueColour()
{
  OdCmColor c = OdCmColor::fromRGB(255, 128, 0);
  c.setNames(OdString(L"Orange"), OdString(L"Book"));
  return colourOf(c);
}

// The base64 texts are what macro files hold as results, so a change that needs a new text here
// also changes how files already written are read. Most rows read back as the element they came
// from; the 2D point does not, since its value is not written and its code alone yields no
// element.
const ByteCase kBytes[] = {
  {"string", [] { return OdResBuf::newRb(kRtString, OdString(L"abc")); }, "AAATjQAAAAYAYQBiAGM=", "5005 abc"},
  {"variable name", [] { return OdResBuf::newRb(kRtString, OdString(L"CMDECHO")); },
   "AAATjQAAAA4AQwBNAEQARQBDAEgATw==", "5005 CMDECHO"},
  {"empty string", [] { return OdResBuf::newRb(kRtString, OdString(L"")); }, "AAATjQAAAAA=", "5005 "},
  {"string beyond the basic plane",
   [] { return OdResBuf::newRb(kRtString, OdString(L"\U0001F600")); }, "AAATjQAAAATYPd4A", "5005 \xF0\x9F\x98\x80"},
  {"point 0,0", [] { return OdResBuf::newRb(kRtPoint3d, OdGePoint3d(0, 0, 0)); },
   "AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", "5009 0,0,0"},
  {"point 10,0", [] { return OdResBuf::newRb(kRtPoint3d, OdGePoint3d(10, 0, 0)); },
   "AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", "5009 10,0,0"},
  {"real", [] { return OdResBuf::newRb(kRtReal, 2.5); }, "AAATiUAEAAAAAAAA", "5001 2.5"},
  {"angle", [] { return OdResBuf::newRb(kRtAngle, -1.0); }, "AAATjL/wAAAAAAAA", "5004 -1"},
  {"long", [] { return longOf(-2); }, "AAATkv////4=", "5010 -2"},
  {"keyword keeps its text", [] { return OdResBuf::newRb(kRtKeyword, OdString(L"2P")); }, "///scwAAAAQAMgBQ",
   "-5005 2P"},
  {"keyword without text", [] { return OdResBuf::newRb(kRtKeyword); }, "///scw==", "-5005"},
  {"cancel", [] { return OdResBuf::newRb(kRtCancel); }, "///sdg==", "-5002"},
  {"colour by index", [] { return colourOf(OdCmColor::fromIndex(1)); }, "AAATk8MAAQAAAAAAAAAAAAAAAA==",
   "5011 colour c3 1 000000"},
  {"colour by layer", [] { return colourOf(OdCmColor::fromIndex(256)); }, "AAATk8ABAAAAAAAAAAAAAAAAAA==",
   "5011 colour c0 256 000000"},
  {"true colour with its names", namedTrueColour, "AAATk8IBAAD/gAAAAAAMAE8AcgBhAG4AZwBlAAAACABCAG8AbwBr",
   "5011 colour c2 256 ff8000 Orange/Book"},
  // The line weight the property lists record.
  {"short", [] { return OdResBuf::newRb(kRtShort, 4); }, "AAATiwAE", "5003 4"},
  {"short by layer", [] { return OdResBuf::newRb(kRtShort, -1); }, "AAATi///", "5003 -1"},
  {"2D point is its code alone", [] { return OdResBuf::newRb(kRtPoint2d, OdGePoint3d(1, 2, 0)); }, "AAATig==", ""},
};

TEST(ActionMacroBytes, ElementsTravelInTheirByteForm)
{
  for (const ByteCase& c : kBytes) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = CJxActionSaver::ResBuf2ByteArray(c.element());
    // The bytes are compared with a fixed text before they are read back. A round trip alone would
    // pass if the writer and the reader were changed in the same wrong way.
    EXPECT_EQ(bytes.toBase64(), QByteArray(c.base64));
    OdSmartPtr<OdResBuf> back = CJxActionSaver::ByteArray2ResBuf(bytes);
    // The table holds the character beyond the basic plane as UTF-8 bytes, so the text must be
    // converted with fromUtf8 and not as Latin-1.
    EXPECT_EQ(chainText(back.get()), QString::fromUtf8(c.readBack));
  }
}

TEST(ActionMacroBytes, ShortAndCraftedBytesReadAsZeroOrEmpty)
{
  // Damage ends in one of two ways. A text, point or real keeps its type and falls back to empty
  // or zero, and a point keeps the coordinates that are whole: the second one still has its x of
  // 10. A short or a colour without its full value gives no element at all, as does input too
  // short to hold a type code.
  const struct {
    QByteArray bytes;
    const char* readBack;
  } cases[] = {
    {QByteArray::fromHex("0000138d7fffffff0061"), "5005 "},   // a count far beyond the bytes there are
    {QByteArray::fromHex("0000138d00000003006100"), "5005 "}, // an odd count
    {QByteArray::fromHex("0000138dffffffff"), "5005 "},       // the null text
    {QByteArray::fromHex("0000139140240000"), "5009 0,0,0"},  // a coordinate cut short
    {QByteArray::fromHex("00001391402400000000000000"), "5009 10,0,0"},
    {QByteArray::fromHex("00001389"), "5001 0"},
    {QByteArray::fromHex("0000138b"), ""},                    // a short without its value
    {QByteArray::fromHex("00001393"), ""},                    // a colour as files held it before: no element
    {QByteArray::fromHex("00001393c30001"), ""},              // a colour cut short
    {QByteArray::fromHex("00001393d0000100000000000000000000000000"), ""}, // no colour method
    {QByteArray::fromHex("0000"), ""},
    {QByteArray(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().constData());
    QByteArray bytes = c.bytes;
    EXPECT_EQ(chainText(CJxActionSaver::ByteArray2ResBuf(bytes).get()), QString::fromLatin1(c.readBack));
  }
}

class ActionMacroFile : public ::testing::Test {
protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // A file that cannot be opened reads as empty, just like an empty one, so compare the result
  // with text that is not empty.
  static QByteArray read(const QString& file)
  {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // WriteOnly truncates, so a test may write the same path again and nothing of the longer text
  // before it remains. The function returns void because the ASSERT macros need that.
  static void write(const QString& file, const QByteArray& bytes)
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A recording of LINE 0,0 10,0 Enter, a selection and a property change.
  static CJxActionMacroImpl recorded()
  {
    // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with.
    // Without it the count would be one too high and the object would leak.
    OdSmartPtr<CJxUserCommandImpl> line(new CJxUserCommandImpl(L"_LINE", L"LINE", false), kOdRxObjAttach);
    // Gives two picks whose raw inputs are "0,0" and "10,0", since QString::number writes 10.0 as
    // 10.
    for (double x : {0.0, 10.0}) {
      OdSmartPtr<CJxUserInteractionImpl> pick(new CJxUserInteractionImpl(CJxUserInteraction::kPoint), kOdRxObjAttach);
      pick->SetReturnStatus(kRtNormal);
      pick->SetResult(OdResBuf::newRb(kRtPoint3d, OdGePoint3d(x, 0, 0)), kRtNormal);
      pick->SetRawInput(CJxString(QString::number(x) + QStringLiteral(",0")));
      line->GetNestedActions().append(pick.get());
    }
    OdSmartPtr<CJxUserInteractionImpl> enter(new CJxUserInteractionImpl(CJxUserInteraction::kPoint), kOdRxObjAttach);
    // Enter carries a status but no result. In the executable data it becomes the closing 5000.
    enter->SetReturnStatus(kRtNone);
    line->GetNestedActions().append(enter.get());
    // The local name x differs from the global one on purpose of the check after loading: the file
    // keeps a single name, and the local name then reads as ActionMacro000.
    OdSmartPtr<CJxUserCommandImpl> nested(new CJxUserCommandImpl(L"ActionMacro000", L"x", true), kOdRxObjAttach);
    nested->SetRestoreSelection(true);
    line->GetNestedActions().append(nested.get());

    OdSmartPtr<CJxUserSelectionImpl> selection(new CJxUserSelectionImpl(CJxUserSelection::kSSGet), kOdRxObjAttach);
    // A window has its two corners as points, while kLast has none; the two entries cover a method
    // with points and one without.
    selection->AddData(CJxUserSelection::kWindow, {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0)}, OdDbObjectId());
    selection->AddData(CJxUserSelection::kLast, {}, OdDbObjectId());
    const CJxPropertyKey key(L"General", L"Layer");
    OdSmartPtr<CJxPropertyChangedImpl> property(
      new CJxPropertyChangedImpl(nullptr, &key, CJxVariant(CJxString(L"Wände")), CJxVariant()), kOdRxObjAttach);
    // Kinds that macros do not keep are not copied into one.
    OdSmartPtr<CJxObjectModifiedImpl> modified(new CJxObjectModifiedImpl(nullptr), kOdRxObjAttach);
    OdSmartPtr<CJxSysVarChangedImpl> variable(new CJxSysVarChangedImpl(L"CMDECHO"), kOdRxObjAttach);
    // Five records go in and three are kept, in their order: the command becomes index 0, the
    // selection 1 and the property change 2. The tests below rely on these positions.
    CJxActionList records{modified.get(), line.get(), selection.get(), variable.get(), property.get()};
    return CJxActionMacroImpl(L"ActionMacro001", records);
  }
  QTemporaryDir m_dir;
};

TEST_F(ActionMacroFile, WrittenReadBackAndWrittenAgainByteForByte)
{
  CJxActionMacroImpl macro = recorded();
  // Neither new nor folder exists yet, so Save has to create the whole path before it writes.
  const QString first = path(QStringLiteral("new/folder/ActionMacro001.am"));
  ASSERT_TRUE(macro.Save(first)) << macro.LastError().toStdString();
  const QByteArray text = read(first);
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"ActionMacro001\">\n"))
    << text.constData();
  // Pins the indentation of four blanks a level and the order of the attributes, not just their
  // values. The mode 0 is kPoint and 5100 is the status kRtNormal set in recorded().
  EXPECT_TRUE(text.contains("\n    <action type=\"command\" name=\"_LINE\">\n        <action type=\"input\" mode=\"0\" "
                            "raw_input=\"0,0\" result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" return_status=\"5100\"/>")) << text.constData();
  EXPECT_TRUE(text.contains("result=\"AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\""));
  EXPECT_TRUE(text.contains("Wände") || text.contains("value=\"")) << text.constData();

  CJxActionMacroImpl back;
  ASSERT_TRUE(back.Load(first)) << back.LastError().toStdString();
  EXPECT_EQ(back.GetGlobalName(), CJxString(L"ActionMacro001"));
  ASSERT_EQ(back.GetRecords().size(), 3u);
  OdSmartPtr<CJxUserCommandImpl> line(dynamic_cast<CJxUserCommandImpl*>(back.GetRecords()[0].get()));
  ASSERT_FALSE(line.isNull());
  // The name, the two points and Enter make up the chain. The nested macro is held as the fourth
  // nested action but adds nothing here.
  EXPECT_EQ(chainText(line->GetExecutableData().get()), QStringLiteral("5005 _LINE | 5009 0,0,0 | 5009 10,0,0 | 5000"));
  ASSERT_EQ(line->GetNestedActions().size(), 4u);
  auto* nested = dynamic_cast<CJxUserCommandImpl*>(line->GetNestedActions()[3].get());
  ASSERT_NE(nested, nullptr);
  EXPECT_TRUE(nested->IsActionMacro());
  EXPECT_TRUE(nested->GetRestoreSelection());
  EXPECT_EQ(chainText(nested->GetLocalName().get()), QStringLiteral("5005 ActionMacro000"));
  auto* selection = dynamic_cast<CJxUserSelectionImpl*>(back.GetRecords()[1].get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(chainText(selection->GetExecutableData().get()),
            QStringLiteral("5005 _WINDOW | 5009 0,0,0 | 5009 5,5,0 | 5005  | 5005 _LAST"));
  auto* property = dynamic_cast<CJxPropertyChangedImpl*>(back.GetRecords()[2].get());
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetValue(nullptr), CJxVariant(CJxString(L"Wände")));
  // The change was recorded without a class, and loading must not make one up.
  EXPECT_EQ(property->GetClass(), nullptr);

  const QString second = path(QStringLiteral("again.am"));
  ASSERT_TRUE(back.Save(second));
  // Writing the loaded macro again shows any value that was lost or altered in reading, even one
  // that no check above looks at.
  EXPECT_EQ(read(second), text);
}

TEST_F(ActionMacroFile, AttributesReadAsTheirRulesSay)
{
  // A hand-written file that strays from what Save writes. The root may have any name, elements
  // other than actions are passed over, and so is an action without a type.
  write(path(QStringLiteral("a.am")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<anything name=\"Other root\">\n"
        " <note/>\n"
        " <action type=\"command\" name=\"_CIRCLE\" action_macro=\"0\" restore_selection=\"abc\">\n"
        "  <action type=\"input\" mode=\"x\" return_status=\"-5005\" result=\"///scw==\"/>\n"
        "  <action type=\"Input\" mode=\"1\"/>\n"
        "  <action type=\"input\" mode=\"6\" return_status=\"5100\" result=\"AAAT iw==\" raw_input=\"\"/>\n"
        "  <action type=\"input\" mode=\"11\"/>\n"
        " </action>\n"
        " <other/>\n"
        " <action type=\"command\" name=\"_ERASE\" restore_selection=\"2\"/>\n"
        " <action type=\"selection\" mode=\"3\" return_status=\"5100\">\n"
        "  <interaction mode=\"0\"><point/><point data=\"AAATiQ==\"/>"
        "<point data=\"AAATkT/wAAAAAAAAQAAAAAAAAABACAAAAAAAAA==\"/></interaction>\n"
        "  <interaction mode=\"13\"/>\n"
        " </action>\n"
        " <action name=\"no type\"/>\n"
        "</anything>\n");
  CJxActionMacroImpl macro;
  ASSERT_TRUE(macro.Load(path(QStringLiteral("a.am"))));
  EXPECT_EQ(macro.GetGlobalName(), CJxString(L"Other root"));
  ASSERT_EQ(macro.GetRecords().size(), 3u);
  auto* circle = dynamic_cast<CJxUserCommandImpl*>(macro.GetRecords()[0].get());
  ASSERT_NE(circle, nullptr);
  // The two flags follow different rules: action_macro="0" still marks a macro, while
  // restore_selection reads abc as false and, on _ERASE below, 2 as true.
  EXPECT_TRUE(circle->IsActionMacro());
  EXPECT_FALSE(circle->GetRestoreSelection());
  // Four actions are nested in the file. The one of type "Input" is dropped, because the type is
  // compared with its case.
  ASSERT_EQ(circle->GetNestedActions().size(), 3u);
  auto* keyword = dynamic_cast<CJxUserInteractionImpl*>(circle->GetNestedActions()[0].get());
  // A mode that is no number reads as 0, which is kPoint.
  EXPECT_EQ(keyword->GetMode(), CJxUserInteraction::kPoint);
  EXPECT_EQ(keyword->GetReturnStatus(), kRtKeyword);
  EXPECT_EQ(chainText(keyword->GetResult().get()), QStringLiteral("-5005"));
  auto* shortResult = dynamic_cast<CJxUserInteractionImpl*>(circle->GetNestedActions()[1].get());
  EXPECT_TRUE(shortResult->GetResult().isNull());
  auto* beyond = dynamic_cast<CJxUserInteractionImpl*>(circle->GetNestedActions()[2].get());
  EXPECT_EQ(int(beyond->GetMode()), 11) << "a mode beyond the kinds reads as the number it is";
  EXPECT_TRUE(shortResult->GetExecutableData().isNull());   // a normal answer without its value yields nothing
  EXPECT_TRUE(dynamic_cast<CJxUserCommandImpl*>(macro.GetRecords()[1].get())->GetRestoreSelection());
  auto* selection = dynamic_cast<CJxUserSelectionImpl*>(macro.GetRecords()[2].get());
  ASSERT_EQ(selection->GetSelectionCount(), 2);
  // Of the three point elements just the last one counts. The one without data must be skipped,
  // not read as 0,0,0.
  ASSERT_EQ(selection->GetSelectionPoints(0).size(), 1u);
  EXPECT_EQ(selection->GetSelectionPoints(0)[0].z, 3.0);
  EXPECT_TRUE(selection->GetSelectionPoints(1).isEmpty());
  EXPECT_EQ(int(selection->GetSelectionType()), 3);
  EXPECT_EQ(selection->GetSelectionMethod(0), CJxUserSelection::kPick);
  // A method beyond the known ones is kept, and answers with Enter.
  EXPECT_EQ(int(selection->GetSelectionMethod(1)), 13);
  EXPECT_EQ(chainText(selection->GetExecutableData().get()), QStringLiteral("5009 1,2,3 | 5005 "));
}

TEST_F(ActionMacroFile, CraftedOrBrokenFilesAreRefusedAndLeaveTheMacro)
{
  // Cutting nine bytes off the end removes the closing macro tag, which is eight, and the last
  // bracket of the action, so the text stops inside that element.
  const QByteArray good = "<?xml version=\"1.0\"?><macro name=\"m\"><action type=\"command\" name=\"_LINE\"/></macro>";
  QByteArray deep = "<macro>";
  for (int i = 0; i < 200; ++i)
    deep += "<action type=\"command\" name=\"x\">";
  QByteArray many = "<macro>";
  // The loop runs to kMaxRecords inclusive, which makes one action more than the limit.
  for (int i = 0; i <= CJxActionSaver::kMaxRecords; ++i)
    many += "<action type=\"input\"/>";
  many += "</macro>";
  // The entity case would expand to just 60 letters, six times ten. It is refused all the same, so
  // the refusal does not depend on how large the expansion gets.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
    {"cut in the middle of an element", good.left(good.size() - 9), "could not be read"},
    {"no XML at all", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), "could not be read"},
    {"empty", QByteArray(), "could not be read"},
    {"an entity that expands",
     "<!DOCTYPE macro [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><macro name=\"&b;\"/>",
     "could not be read"},
    {"nested beyond the reader's depth", deep, "could not be read"},
    {"more actions than a file may hold", many, "more than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = path(QStringLiteral("crafted.am"));
    write(file, c.bytes);
    // The macro is filled before each load, so that a refused file can be seen to leave its name
    // and records as they were. Loading must therefore finish reading before it replaces anything.
    CJxActionMacroImpl macro = recorded();
    EXPECT_FALSE(macro.Load(file));
    EXPECT_TRUE(macro.LastError().contains(QString::fromLatin1(c.reason))) << macro.LastError().toStdString();
    EXPECT_TRUE(macro.LastError().contains(QStringLiteral("crafted.am")));
    EXPECT_EQ(macro.GetGlobalName(), CJxString(L"ActionMacro001"));
    EXPECT_EQ(macro.GetRecords().size(), 3u);   // the kinds a macro keeps
  }

  CJxActionMacroImpl missing;
  EXPECT_FALSE(missing.Load(path(QStringLiteral("none.am"))));
  EXPECT_FALSE(missing.LastError().isEmpty());
  EXPECT_FALSE(missing.Load(m_dir.path()));   // a folder

  QFile big(path(QStringLiteral("big.am")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // One byte over the limit, set by resizing and without writing contents. The reason must be the
  // size, not a failure to parse.
  ASSERT_TRUE(big.resize(CJxActionMacroImpl::kMaxFileSize + 1));
  big.close();
  EXPECT_FALSE(missing.Load(big.fileName()));
  EXPECT_TRUE(missing.LastError().contains(QStringLiteral("larger than")));

  // A named pipe or a link to /dev/zero named as a macro file is refused
  // at once (a blocked read would never end: the pipe has no writer).
  const QString pipe = path(QStringLiteral("pipe.am"));
  const QString zero = path(QStringLiteral("zero.am"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The first argument is the target and the second the link. The check has to look at what the
  // link leads to.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  // The kind of file must be tested before anything is read. The size limit would not help here,
  // as a pipe and /dev/zero report no size that exceeds it.
  for (const QString& file : {pipe, zero}) {
    EXPECT_FALSE(missing.Load(file));
    EXPECT_TRUE(missing.LastError().contains(QStringLiteral("not a regular file"))) << missing.LastError().toStdString();
  }
}

TEST_F(ActionMacroFile, AFailedWriteKeepsTheFileThereWas)
{
  const QString file = path(QStringLiteral("kept.am"));
  write(file, "old");
  // A folder in the file's place makes the write fail at the rename.
  const QString blocked = path(QStringLiteral("blocked.am"));
  // The folder is not empty, so a rename cannot replace it, and the inner folder shows afterwards
  // that nothing was cleared away to make room.
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  CJxActionMacroImpl macro = recorded();
  EXPECT_FALSE(macro.Save(blocked));
  EXPECT_FALSE(macro.LastError().isEmpty());
  EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());

  // A regular file where the folder should be.
  EXPECT_FALSE(macro.Save(file + QStringLiteral("/sub/x.am")));
  EXPECT_TRUE(macro.LastError().contains(QStringLiteral("folder")));
  EXPECT_EQ(read(file), QByteArray("old"));

  // An empty name and an empty list are both accepted by Save, which does not judge names. This
  // write succeeds and replaces the old text.
  CJxActionMacroImpl empty(L"", CJxActionList());
  ASSERT_TRUE(empty.Save(file));
  EXPECT_EQ(read(file), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"\"/>\n"));
  // The records are cleared but the name is still ActionMacro001, so the empty name checked at the
  // end can come from nowhere but the file.
  CJxActionMacroImpl back = recorded();
  back.GetRecords().clear();
  ASSERT_TRUE(back.Load(file));
  EXPECT_TRUE(back.GetRecords().empty());
  EXPECT_EQ(back.GetGlobalName(), CJxString(L""));
}

}  // namespace
