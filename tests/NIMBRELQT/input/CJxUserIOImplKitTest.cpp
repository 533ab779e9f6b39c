// The kit's user-input interface over the prompts, and the drawing
// commands of the JXCommands module run against it from a script's
// input, down to the DXF file they leave.
#include "InputTestSupport.h"
#include <CJxFileDialog.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdRxDynamicLinker.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KitInput : public ::testing::Test, public PromptFixture {
protected:
  // The same object as io(), seen through the kit's base class, so that calls use the overloads
  // and default arguments declared there.
  OdEdUserIO& kit() { return io(); }
};

TEST_F(KitInput, KeywordIndexDefaultAndNone)
{
  // Indexes count from 0, so s for Second gives 1. An empty answer gives the default index when it
  // names a keyword, as 0 does; an index of 2 is past the two keywords and gives -1.
  Script(L"s\n");
  EXPECT_EQ(kit().getKeyword(OdString(L"\nWhich: "), OdString(L"First Second")), 1);
  Script(L"\n");
  EXPECT_EQ(kit().getKeyword(OdString(L"\nWhich: "), OdString(L"First Second"), 0), 0);
  Script(L"\n");
  EXPECT_EQ(kit().getKeyword(OdString(L"\nWhich: "), OdString(L"First Second"), 2), -1);
  Script(OdResBuf::newRb(-5002));
  EXPECT_THROW(kit().getKeyword(OdString(L"\nWhich: "), OdString(L"First Second")), OdEdCancel);
}

TEST_F(KitInput, CancelKeywordAndEmptyInputBecomeExceptions)
{
  Script(OdResBuf::newRb(-5002));
  EXPECT_THROW(kit().getInt(OdString(L"\nN: ")), OdEdCancel);
  Script(L"u\n");
  try {
    kit().getPoint(OdString(L"\nP: "), OdEd::kInpDefault, nullptr, OdString(L"Undo"));
    // Reached only if getPoint returns normally. Without it a missing exception would let the test
    // pass unnoticed.
    ADD_FAILURE() << "no keyword";
  } catch (const OdEdKeyword& k) {
    EXPECT_EQ(k.keywordIndex(), 0);
    EXPECT_EQ(k.keyword(), OdString(L"_Undo"));
  }
  // Empty input ends in one of two ways: with kInpThrowEmpty it becomes OdEdEmptyInput, and
  // otherwise the call returns a default, the origin for the point and the given 12 for the
  // integer.
  Script(L"\n");
  EXPECT_THROW(kit().getPoint(OdString(L"\nP: "), OdEd::kInpThrowEmpty), OdEdEmptyInput);
  Script(L"\n");
  EXPECT_EQ(kit().getPoint(OdString(L"\nP: ")), OdGePoint3d(0, 0, 0));
  Script(L"\n");
  EXPECT_EQ(kit().getInt(OdString(L"\nN: "), OdEd::kInpDefault, 12), 12);
  Script(L"\n");
  EXPECT_THROW(kit().getString(OdString(L"\nS: "), OdEd::kInpThrowEmpty), OdEdEmptyInput);
}

TEST_F(KitInput, ValuesOfEveryKind)
{
  // One script feeds four prompts in turn, so each call must take exactly one line. The last line,
  // 30, is in degrees and comes back in radians as pi / 6.
  Script(L"7\n2.5\nname\n30\n");
  EXPECT_EQ(kit().getInt(OdString(L"\nN: ")), 7);
  EXPECT_EQ(kit().getReal(OdString(L"\nR: ")), 2.5);
  EXPECT_EQ(kit().getString(OdString(L"\nS: ")), OdString(L"name"));
  EXPECT_NEAR(kit().getAngle(OdString(L"\nA: ")), 3.14159265358979323846 / 6, 1e-12);
  // The distance is measured from the last point, so 3,4 seen from 0,0 gives 5.
  kit().setLASTPOINT(OdGePoint3d(0, 0, 0));
  EXPECT_EQ(kit().getLASTPOINT(), OdGePoint3d(0, 0, 0));
  Script(L"3,4\n");
  EXPECT_NEAR(kit().getDist(OdString(L"\nD: "), OdEd::kInpFromLastPoint), 5, 1e-12);
  // A lone number is a distance from the last point towards the cursor. From 1,1 with the cursor
  // straight above at 1,5, a distance of 2 gives 1,3.
  io().SetCursorPoint(OdGePoint3d(1, 5, 0));
  kit().setLASTPOINT(OdGePoint3d(1, 1, 0));
  Script(L"2\n");
  EXPECT_EQ(kit().getPoint(OdString(L"\nP: "), OdEd::kInpFromLastPoint), OdGePoint3d(1, 3, 0));
}

// Kit commands write plain text: it is encoded for the rich-text command
// window, and its line feeds are the command's own (none is added).
TEST_F(KitInput, PromptsAndMessagesAreWrittenEncodedAsTheCommandGaveThem)
{
  // The first text already contains an entity. It counts as plain text, so its ampersand is
  // encoded again and becomes &amp;amp; in the transcript.
  struct {
    const wchar_t* text;
    const char* written;
  } const messages[] = {{L"Unable to open x<b>y<i>&amp;z.dxf.", "Unable to open x&lt;b&gt;y&lt;i&gt;&amp;amp;z.dxf."},
                        {L"\nAlready a line.", "\nAlready a line."},
                        {L" and on the same line", " and on the same line"}};
  for (const auto& m : messages) {
    // The transcript keeps growing through the loop, so each text is looked for only behind the
    // length reached before it was written.
    const int before = transcript().size();
    kit().putString(OdString(m.text));
    EXPECT_EQ(transcript().mid(before), QString::fromUtf8(m.written));
  }
  struct {
    const wchar_t* prompt;
    const char* shown;
  } const prompts[] = {{L"\nA<B: ", "\nA&lt;B: "}, {L"Document number: ", "Document number: "}};
  for (const auto& p : prompts) {
    const int before = transcript().size();
    Script(L"1\n");
    kit().getInt(OdString(p.prompt));
    // Only the start is compared, as more may follow the prompt once the answer has been read.
    EXPECT_TRUE(transcript().mid(before).startsWith(QString::fromUtf8(p.shown))) << transcript().toStdString();
  }
}

TEST_F(KitInput, FilePathGoesToTheDialogWithTheFilterConverted)
{
  CJxFileDialog::Request seen;
  // The answerer stands in for the user and records the request in a local variable by reference.
  // It is therefore removed again right after the call, before that variable goes out of scope.
  CJxFileDialog::SetAnswerer([&](const CJxFileDialog::Request& r) {
    seen = r;
    return std::vector<CJxString>{CJxString(L"/data/out.dxf")};
  });
  context.SetInput(&doc, OdResBufPtr());
  const OdString path = kit().getFilePath(OdString(L"\nFile: "), OdEd::kGfpForSave, OdString(L"Save drawing"),
                                          OdString(L"dxf"), OdString(), OdString(L"Drawing (*.dxf)|*.dxf"));
  CJxFileDialog::SetAnswerer(nullptr);
  EXPECT_EQ(path, OdString(L"/data/out.dxf"));
  EXPECT_EQ(seen.type, CJxUserIO::eFileNameSave);
  EXPECT_EQ(seen.caption, CJxString(L"Save drawing"));
  // The kit writes a filter as a description and a pattern with a bar between them; only the
  // description part reaches the dialog.
  EXPECT_EQ(seen.filter, CJxString(L"Drawing (*.dxf)"));
}

// The context a kit command runs with: the drawing and the prompts.
class CommandContext : public OdEdCommandContext {
public:
  CommandContext(OdDbDatabase* db, OdEdUserIO* io) : m_db(db), m_io(io) {}
  OdRxObject* baseDatabase() override { return m_db; }
  OdEdUserIO* userIO() override { return m_io; }
  // The context lives on the stack of whoever runs the command, so counting references must not
  // delete it. The pointers it holds are not owned either: the database and the prompts have to
  // outlive it.
  void addRef() override {}
  void release() override {}
private:
  OdDbDatabase* m_db;
  OdEdUserIO* m_io;
};

class DrawCommands : public ::testing::Test, public PromptFixture {
protected:
  // The module is loaded once for the whole suite, before its first test, since executeCommand
  // finds LINE by name.
  static void SetUpTestSuite()
  {
    ASSERT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"JXCommands"), false).isNull());
  }
  void run(const wchar_t* command, const wchar_t* input)
  {
    // The script has to be in place before the command starts, because the command asks its first
    // question from within executeCommand.
    Script(input);
    CommandContext ctx(db(), &io());
    odedRegCmds()->executeCommand(OdString(command), &ctx);
  }
  // Collects the entities of type T in model space, in the order the iterator gives them. The cast
  // yields null for other types, which are skipped. Tests index into the result, so they rely on
  // that order.
  template <class T> std::vector<OdSmartPtr<T>> entities(OdDbDatabase* database)
  {
    std::vector<OdSmartPtr<T>> found;
    OdSmartPtr<OdDbBlockTableRecord> space =
      OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdSmartPtr<T> e = T::cast(it->entity().get());
      if (!e.isNull())
        found.push_back(e);
    }
    return found;
  }
};

TEST_F(DrawCommands, LineFromAScriptIsInTheSavedDxf)
{
  // The cursor gives the direction for the bare 3 in the script. The line starts at 1,2, @5<0
  // leads to 6,2, and 3 units towards 6,10 lead to 6,5; the empty line then ends the command.
  io().SetCursorPoint(OdGePoint3d(6, 10, 0));
  run(L"LINE", L"1,2\n@5<0\n3\n\n");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lines.dxf"));
  // The drawing is written out and read back, so the checks below see what the file holds and not
  // the objects in memory.
  db()->writeFile(OdString(path.toStdWString()), OdDb::kDxf, OdDb::vAC24);
  OdDbDatabasePtr back = InputTest::Host()->readFile(OdString(path.toStdWString()));
  const auto lines = entities<OdDbLine>(back.get());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->startPoint(), OdGePoint3d(1, 2, 0));
  EXPECT_EQ(lines[0]->endPoint(), OdGePoint3d(6, 2, 0));
  EXPECT_EQ(lines[1]->startPoint(), OdGePoint3d(6, 2, 0));
  EXPECT_NEAR(lines[1]->endPoint().y, 5, 1e-9);
  EXPECT_NEAR(lines[1]->endPoint().x, 6, 1e-9);
  EXPECT_TRUE(transcript().contains(QStringLiteral("Specify next point or [Undo]: "))) << transcript().toStdString();
}

TEST_F(DrawCommands, LineUndoAndClose)
{
  // The segment to 1,0 is undone, so the next one starts at 0,0 again. That leaves 0,0 to 2,0,
  // then 2,0 to 2,2, and the closing segment back to 0,0: three lines.
  run(L"LINE", L"0,0\n1,0\nu\n2,0\n2,2\nc\n");
  const auto lines = entities<OdDbLine>(db());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->endPoint(), OdGePoint3d(2, 0, 0));
  EXPECT_EQ(lines[2]->startPoint(), OdGePoint3d(2, 2, 0));
  EXPECT_EQ(lines[2]->endPoint(), OdGePoint3d(0, 0, 0));
}

TEST_F(DrawCommands, EscapeEndsLineKeepingItsSegments)
{
  // The text stops after two points, with no empty line to end the command, so LINE ends by a
  // cancel. The segment between the two points must be in the drawing all the same.
  OdResBufPtr chain = OdResBuf::newRb(1000, OdString(L"0,0\n1,0\n"));
  Script(chain);
  CommandContext ctx(db(), &io());
  EXPECT_THROW(odedRegCmds()->executeCommand(OdString(L"LINE"), &ctx), OdEdCancel);
  EXPECT_EQ(entities<OdDbLine>(db()).size(), 1u);
}

struct CircleCase {
  const char* name;
  const wchar_t* input;
  OdGePoint3d centre;
  double radius;
};

class CircleCommand : public ::testing::TestWithParam<CircleCase>, public PromptFixture {};

TEST_P(CircleCommand, EveryWayOfGivingIt)
{
  // This fixture has no suite set-up of its own, so each case makes sure that the module is
  // loaded.
  ASSERT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"JXCommands"), false).isNull());
  Script(GetParam().input);
  CommandContext ctx(db(), &io());
  odedRegCmds()->executeCommand(OdString(L"CIRCLE"), &ctx);
  OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().safeOpenObject().get());
  OdDbObjectIteratorPtr it = space->newIterator();
  // The iterator must have an entity before entity() is asked for one. Only the first entity in
  // model space is looked at.
  ASSERT_FALSE(it->done());
  OdDbCirclePtr circle = OdDbCircle::cast(it->entity().get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(circle->center().x, GetParam().centre.x, 1e-9);
  EXPECT_NEAR(circle->center().y, GetParam().centre.y, 1e-9);
  EXPECT_NEAR(circle->radius(), GetParam().radius, 1e-9);
}

// A point given for the radius counts by its distance from the centre: 5,5 to 5,8 is 3. A radius
// of 0 is refused and the 4 after it is used, and a diameter of 6 is halved to 3. The points 0,0,
// 2,0 and 1,1 all lie 1 away from 1,0, and the two-point way takes 0,0 to 4,0 as a diameter, so
// the centre is 2,0 and the radius 2.
INSTANTIATE_TEST_SUITE_P(Ways, CircleCommand, ::testing::Values(
  CircleCase{"CentreRadius", L"5,5\n2\n", {5, 5, 0}, 2},
  CircleCase{"CentrePoint", L"5,5\n5,8\n", {5, 5, 0}, 3},
  CircleCase{"ZeroRadiusAskedAgain", L"5,5\n0\n4\n", {5, 5, 0}, 4},
  CircleCase{"Diameter", L"0,0\nd\n6\n", {0, 0, 0}, 3},
  CircleCase{"ThreePoints", L"3p\n0,0\n2,0\n1,1\n", {1, 0, 0}, 1},
  CircleCase{"TwoPoints", L"_2p\n0,0\n4,0\n", {2, 0, 0}, 2}),
  [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });
}

#include "CJxCommandContextImpl.h"
#include "JxSendCommand.h"

namespace {
// A document that is its own command context, as the application's is.
class ScriptDocument : public CJxDocument, public CJxCommandContextImpl {
public:
  // The prompts object is given the document while the document is still being built: m_io is
  // initialised before the body sets the database.
  ScriptDocument() : m_window(new QWidget), m_io(this) { m_database = InputTest::NewDatabase(); }
  // Tests keep the document on the stack, so releasing a reference must not delete it.
  void addRef() override {}
  void release() override {}
  CJxDatabase* GetJxDatabase() const override { return m_database.get(); }
  CJxUserIO* GetJxUserIO() override { return &m_io; }
  QWidget* GetOverallWindow() const override { return m_window.get(); }
  QWidget* GetDocumentWindow() const override { return m_window.get(); }
  bool IsCommandOutputSuppressed() const override { return false; }
  bool IsValid() const override { return true; }
  OdRxObject* baseDatabase() override { return m_database.get(); }
  // The same object that GetJxUserIO returns, so a kit command and the document's own code share
  // one set of prompts and one input.
  OdEdUserIO* userIO() override { return &m_io; }
  CJxDocument* GetJxDocument() override { return this; }
  CJxUserIOImpl& io() { return m_io; }

private:
  // The prompts are declared last and so are destroyed first, while the window and the database
  // still exist.
  OdSmartPtr<CJxDatabase> m_database;
  std::unique_ptr<QWidget> m_window;
  CJxUserIOImpl m_io;
};

TEST(ScriptThroughTheCommandParser, LineDrawsWhatTheSavedDxfHolds)
{
  ASSERT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"JXCommands"), false).isNull());
  // The test needs to start with no execution context active; one left over from elsewhere stops
  // it here, before anything is sent.
  ASSERT_EQ(CJxExecutionContext::GetActiveJxExecutionContext(), nullptr);
  ScriptDocument doc;
  InputTest::SetActiveDocument(&doc);
  InputTest::Transcript().clear();
  doc.io().SetCursorPoint(OdGePoint3d(6, 10, 0));
  // Lines of a script: the command, two points, a distance along the
  // rubber band towards the pointer, and Enter to end it; then a circle
  // by its centre and the default radius of the last one.
  JxSendCommand(true, &doc, nullptr, 1000, L"_LINE\n1,2\n@5<0\n3\n\n_CIRCLE\n0,0\n2\n_circle\n9,9\n\n", 5000);
  // The active document is a plain pointer to a local, so it is reset as soon as the script has
  // run and before any assertion can leave the function.
  InputTest::SetActiveDocument(nullptr);
  // The script must have been used to its end, with no prompt left waiting.
  EXPECT_FALSE(doc.io().IsPending());
  EXPECT_TRUE(InputTest::Transcript().contains(QStringLiteral("Specify first point: "))) << InputTest::Transcript().toStdString();

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("script.dxf"));
  doc.GetJxDatabase()->writeFile(OdString(path.toStdWString()), OdDb::kDxf, OdDb::vAC24);
  OdDbDatabasePtr back = InputTest::Host()->readFile(OdString(path.toStdWString()));
  OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(back->getModelSpaceId().safeOpenObject().get());
  std::vector<OdDbLinePtr> lines;
  std::vector<OdDbCirclePtr> circles;
  // Lines and circles are sorted into their own lists in one pass. Each cast gives null for the
  // other type, so an entity lands in at most one list.
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    if (OdDbLinePtr l = OdDbLine::cast(it->entity().get()))
      lines.push_back(l);
    if (OdDbCirclePtr c = OdDbCircle::cast(it->entity().get()))
      circles.push_back(c);
  }
  ASSERT_EQ(lines.size(), 2u) << InputTest::Transcript().toStdString();
  EXPECT_EQ(lines[0]->startPoint(), OdGePoint3d(1, 2, 0));
  EXPECT_EQ(lines[0]->endPoint(), OdGePoint3d(6, 2, 0));
  EXPECT_EQ(lines[1]->startPoint(), OdGePoint3d(6, 2, 0));
  EXPECT_NEAR(lines[1]->endPoint().x, 6, 1e-9);
  EXPECT_NEAR(lines[1]->endPoint().y, 5, 1e-9);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0]->radius(), 2);
  EXPECT_EQ(circles[1]->center(), OdGePoint3d(9, 9, 0));
  // The second circle was given no radius, so the 2 of the first one must have carried over as the
  // default.
  EXPECT_EQ(circles[1]->radius(), 2);
}
}

#include <OdDbSelectionSet.h>
#include <OdDbUserIO.h>

namespace {

// A kit command of the test, written against the kit alone: it asks the
// drawing's user-input interface for a selection, then for a colour, and
// keeps what it was given.
class AskSelectionAndColour : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"KITTEST"); }
  const OdString globalName() const override { return OdString(L"KITASK"); }
  void execute(OdEdCommandContext* ctx) override
  {
    // The kit's context offers the general interface; select and getCmColor are called on the
    // database one. If the cast fails the command stops with an error before it asks anything.
    OdDbUserIOPtr io = OdDbUserIO::cast(ctx->userIO());
    if (io.isNull())
      throw OdError(eNotApplicable);
    // The selection is stored before the colour is asked for. A cancel at the colour prompt
    // therefore leaves selection set and colour null, while a cancel during the selection leaves
    // both as they were.
    selection = io->select(OdString(L"Select for the test: "));
    colour = io->getCmColor(OdString(L"\nColour for the test: "));
  }
  // The command is a local or a fixture member, so the command stack's references must not delete
  // it.
  void addRef() override {}
  void release() override {}

  OdSelectionSetPtr selection;
  OdSharedPtr<OdCmColorBase> colour;
};

// Three lines: two in the window from (-1,-1) to (11,6), one across x = 20.
struct ThreeLines {
  // The ids are filled in the order in which the lines are appended, which is also the order the
  // tests expect a selection to list them in.
  OdDbObjectId lower, upper, far;
  explicit ThreeLines(OdDbDatabase* db)
  {
    lower = add(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    upper = add(db, OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
    far = add(db, OdGePoint3d(20, -5, 0), OdGePoint3d(20, 5, 0));
  }
  static OdDbObjectId add(OdDbDatabase* db, const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    // Model space is opened for writing because a line is appended to it; the readers elsewhere
    // open it without that mode. The smart pointers let go of the line and the space on return,
    // and the id is what callers keep.
    OdSmartPtr<OdDbBlockTableRecord> space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    return space->appendOdDbEntity(line.get());
  }
};

// The selection's ids in the order its iterator walks them.
std::vector<OdDbObjectId> walked(const OdSelectionSet* selection)
{
  std::vector<OdDbObjectId> ids;
  for (OdSelectionSetIteratorPtr it = selection->newIterator(); !it->done(); it->next())
    ids.push_back(OdDbObjectId(it->id()));
  return ids;
}

// One bit for each line, so that a row can name several: kLower | kUpper is 3, and testing 3
// against kFar gives 0.
enum Lines { kNone = 0, kLower = 1, kUpper = 2, kFar = 4 };

struct KitAskCase {
  const char* name;
  const wchar_t* input;  // the answers to the selection, then to the colour
  int lines;             // the lines selected
  OdCmColorBase::ColorMethod method;
  int index;             // the colour's index (for a true colour its RGB)
};

class KitAsk : public ::testing::TestWithParam<KitAskCase>, public PromptFixture {
protected:
  void run(const wchar_t* input)
  {
    Script(input);
    CommandContext ctx(db(), &io());
    odedRegCmds()->executeCommand(&command, &ctx);
  }
  // The command is a member so that its results can still be read after run has returned and its
  // context is gone.
  AskSelectionAndColour command;
};

TEST_P(KitAsk, TheCommandGetsTheSelectionAndTheColourTyped)
{
  const KitAskCase& c = GetParam();
  const ThreeLines lines(db());
  // A cancel or a refused answer that leaves the script short would come out as an exception; the
  // transcript then shows how far the prompts got.
  ASSERT_NO_THROW(run(c.input)) << transcript().toStdString();
  ASSERT_FALSE(command.selection.isNull());
  OdDbSelectionSetPtr selected = OdDbSelectionSet::cast(command.selection.get());
  ASSERT_FALSE(selected.isNull());
  // The selection must know its drawing, both through the database class and through the kit's
  // general interface.
  EXPECT_EQ(selected->database(), db());
  EXPECT_EQ(command.selection->baseDatabase(), static_cast<OdRxObject*>(db()));
  std::vector<OdDbObjectId> expected;
  // The expected ids are built in the order lower, upper, far, and the comparison is of whole
  // vectors, so the order of the selection is checked and not just its contents.
  for (const auto& line : {std::make_pair(kLower, lines.lower), std::make_pair(kUpper, lines.upper),
                           std::make_pair(kFar, lines.far)})
    if (c.lines & line.first)
      expected.push_back(line.second);
  EXPECT_EQ(walked(command.selection.get()), expected) << transcript().toStdString();
  EXPECT_EQ(command.selection->numEntities(), OdUInt32(expected.size()));
  ASSERT_FALSE(command.colour.isNull());
  // The command must hold the sole reference to the colour, with none kept behind by the prompts.
  EXPECT_EQ(command.colour.refCount(), 1);
  EXPECT_EQ(command.colour->colorMethod(), c.method) << transcript().toStdString();
  // A true colour is compared by its low 24 bits, since the mask drops whatever the top byte
  // holds. The other methods are compared by index.
  if (c.method == OdCmColor::kByColor)
    EXPECT_EQ(int(command.colour->color() & 0xFFFFFF), c.index);
  else
    EXPECT_EQ(command.colour->colorIndex(), c.index);
}

// The empty line ends the selection and the next line answers the colour. A crossing from 19,-1 to
// 21,1 touches only the line at x = 20, and removing the pick at 20,0 from all leaves the other
// two. Both 300 and brown are refused before 7 is taken. The true colour 10,20,30 is 0A, 14 and 1E
// in hexadecimal, hence 0x0A141E.
INSTANTIATE_TEST_SUITE_P(Answers, KitAsk, ::testing::Values(
  KitAskCase{"EnterAtOnceThenANumber", L"\n1\n", kNone, OdCmColor::kByACI, 1},
  KitAskCase{"WindowThenAName", L"w\n-1,-1\n11,6\n\nred\n", kLower | kUpper, OdCmColor::kByACI, 1},
  KitAskCase{"AllThenANameInCapitals", L"all\n\nBLUE\n", kLower | kUpper | kFar, OdCmColor::kByACI, 5},
  KitAskCase{"CrossingThenByLayer", L"c\n19,-1\n21,1\n\nbylayer\n", kFar, OdCmColor::kByLayer, 256},
  KitAskCase{"AllButOneThenByBlockAsNumber", L"all\nr\n20,0\n\n0\n", kLower | kUpper, OdCmColor::kByBlock, 0},
  KitAskCase{"NoColourIsAskedAgain", L"\n300\nbrown\n7\n", kNone, OdCmColor::kByACI, 7},
  KitAskCase{"TrueColour", L"\nt\n10,20,30\n", kNone, OdCmColor::kByColor, 0x0A141E}),
  [](const ::testing::TestParamInfo<KitAskCase>& info) { return std::string(info.param.name); });

class KitAskEnds : public ::testing::Test, public PromptFixture {
protected:
  OdDbUserIO& kit() { return io(); }
  AskSelectionAndColour command;
};

// Escape typed while either prompt waits reaches the kit as a cancel; the
// command asks no further.
TEST_F(KitAskEnds, EscapeReachesTheKitAsCancel)
{
  ThreeLines lines(db());
  CommandContext ctx(db(), &io());
  // No script has been given yet, so the first prompt waits and the callback answers it with
  // Escape.
  InputTest::WhenWaiting([this] { InputTest::Escape(&doc); });
  EXPECT_THROW(odedRegCmds()->executeCommand(&command, &ctx), OdEdCancel);
  EXPECT_TRUE(command.selection.isNull());
  // After a window has selected, and at the colour prompt.
  Script(OdResBuf::newRb(1000, OdString(L"w\n-1,-1\n11,6\n")));
  EXPECT_THROW(odedRegCmds()->executeCommand(&command, &ctx), OdEdCancel);
  // The window had found two lines, but no empty line had ended the selection. The cancel throws
  // out of select, so nothing is assigned.
  EXPECT_TRUE(command.selection.isNull());
  // Here the empty line does end the selection, and the text stops before a colour is given, so
  // the cancel comes one prompt later.
  Script(OdResBuf::newRb(1000, OdString(L"all\n\n")));
  EXPECT_THROW(odedRegCmds()->executeCommand(&command, &ctx), OdEdCancel);
  ASSERT_FALSE(command.selection.isNull());
  EXPECT_EQ(command.selection->numEntities(), 3u);
  EXPECT_TRUE(command.colour.isNull());
}

// A word of the command's own ends the selection as the kit's keyword; a
// drawing that cannot be selected from is the operation's error.
TEST_F(KitAskEnds, TheCommandsKeywordAndTheErrorOfNoDrawing)
{
  ThreeLines lines(db());
  // The window selects first and the keyword comes after it, so the word must end the prompt even
  // when lines are already selected.
  Script(L"w\n-1,-1\n11,6\ndone\n");
  try {
    kit().select(OdString(L"Select or [Done]: "), OdEd::kInpDefault, nullptr, OdString(L"Done"));
    ADD_FAILURE() << "no keyword";
  } catch (const OdEdKeyword& k) {
    EXPECT_EQ(k.keywordIndex(), 0);
  }
  // From here on the document has no drawing. This has to come after the keyword part, which needs
  // the lines.
  doc.SetDatabase(OdSmartPtr<CJxDatabase>());
  Script(L"\n");
  try {
    kit().select(OdString(L"Select: "));
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    // The text tells this error apart from others of the same class that the catch would accept.
    EXPECT_EQ(e.description(), OdString(L"error in select()"));
  }
}

// The command by its name from a script's lines, through the command
// parser of a document that is its own command context.
TEST(ScriptThroughTheCommandParser, AKitCommandSelectsAndGetsAColour)
{
  AskSelectionAndColour command;
  // The command stack now refers to a local object, so it has to be taken off again before the
  // test returns.
  odedRegCmds()->addCommand(&command);
  ScriptDocument doc;
  InputTest::SetActiveDocument(&doc);
  InputTest::Transcript().clear();
  // The lines must be in the drawing before the script runs, as the window picks from what is
  // there.
  const ThreeLines lines(doc.GetJxDatabase());
  // The first line starts the command by its global name, and the lines behind it answer its
  // prompts: a window, an empty line to end the selection, then the colour.
  JxSendCommand(true, &doc, nullptr, 1000, L"KITASK\nw\n-1,-1\n11,6\n\nred\n", 5000);
  InputTest::SetActiveDocument(nullptr);
  // This stands before the first ASSERT because a failing ASSERT returns at once and would leave
  // the command registered after its object is gone.
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());
  EXPECT_FALSE(doc.io().IsPending());
  ASSERT_FALSE(command.selection.isNull()) << InputTest::Transcript().toStdString();
  // The window from -1,-1 to 11,6 holds the lines at y = 0 and y = 5; the one at x = 20 lies
  // outside it.
  EXPECT_EQ(walked(command.selection.get()), (std::vector<OdDbObjectId>{lines.lower, lines.upper}));
  ASSERT_FALSE(command.colour.isNull());
  EXPECT_EQ(command.colour->colorIndex(), 1);
  EXPECT_TRUE(InputTest::Transcript().contains(QStringLiteral("Select for the test: ")))
    << InputTest::Transcript().toStdString();
  EXPECT_TRUE(InputTest::Transcript().contains(QStringLiteral("Colour for the test")))
    << InputTest::Transcript().toStdString();
}

} // namespace
