// The application's, the document's and the sketch manager's client
// wrappers where they depart from the common rule or where the common rule
// matters most: the wrapper-only GetObjectType, optional and refused
// arguments, empty entity lists, the object found by handle, the flag of
// HasSheet, and null or gone object arguments answered by the interface
// object unseen by the implementation.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ClientApplication = vqClientTest;
using ClientDocument = vqClientTest;
using ClientSketchManager = vqClientTest;

// A marker address put into out-pointers before a call, meant for comparing and not for use. If
// the pointer still holds 0x40 afterwards, the wrapper left it alone; if it holds null, the call
// wrote it.
vqObject* const kStale = reinterpret_cast<vqObject*>(0x40);

// -------------------------------------------------------------- application

TEST_F(ClientApplication, GetObjectTypeIsAnsweredByTheWrapper)
{
  // The answer depends on the arguments and not on the receiver: the wrapper without an
  // application gives the same 1 and the same line type as the connected one. A null object and an
  // object of type 0 both count as answered, with the undefined type. The one refusal in the table
  // is the null type pointer.
  vqApplication_c* app = applicationWrapper();
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  // Built over a null object, so nothing stands behind this wrapper that could take part in the
  // answer.
  auto* gone = own(new vqApplication_c(static_cast<vqObject*>(nullptr)));
  vqObject plain;
  struct
  {
    const char* name;
    vqApplication_c* on;
    vqObject* obj;
    bool typePointer;
    int answer;
    // What the caller's variable must hold after the call. The row with the null type pointer
    // lists the preset vqPointType, since there the call has nowhere to write.
    vqObjectType_e written;
  } rows[] = {
    {"a line's wrapper", app, line, true, 1, vqLineType},
    {"the application's wrapper", app, app, true, 1, vqApplicationType},
    {"null", app, nullptr, true, 1, vqObjectUndefinedType},
    {"an object of type 0", app, &plain, true, 1, vqObjectUndefinedType},
    {"a null type pointer", app, line, false, 0, vqPointType},
    {"on a wrapper whose application is gone", gone, line, true, 1, vqLineType},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Preset again for each row to a type no call in the table writes, so an untouched value can
    // be told from a written one. For the null object, vqPointType has to turn into
    // vqObjectUndefinedType.
    vqObjectType_e type = vqPointType;
    // An interface method that records itself during the call would push this mark from its place
    // as the newest entry, which is how the row shows that the wrapper answered alone.
    auRecordAPICall("mark");
    EXPECT_EQ(r.on->GetObjectType(r.obj, r.typePointer ? &type : nullptr), r.answer);
    EXPECT_EQ(type, r.written);
    EXPECT_EQ(vqNewestJournalEntry(), "mark") << "no interface call";
  }
  // The log is not cleared between the rows, so this one check covers all six calls.
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

// The refusal goes by the length of the list and not by what its entries are worth. A list of
// length 0 answers 0, while a list of two unusable entries has length 2 and reaches the
// implementation. The last call then shows that null corners do not stop a preview of a live line.
TEST_F(ClientApplication, APreviewOfNoEntitiesIsRefusedAndTheCornersAreOptional)
{
  vqApplication_c* app = applicationWrapper();
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  vqObject* goneImplementation = nullptr;
  vqLine_c* gone = wrap<vqLine_c>(vqLineType, &goneImplementation);
  // Deleting the implementation object leaves a wrapper that still exists but whose object is
  // gone; the tests below make their gone wrappers in the same way.
  delete goneImplementation;
  vqByteArray bitmap;
  bool made = false;
  vqObjectPtrArray none;
  vqObjectPtrArray onlyGone;
  onlyGone.add(gone);
  onlyGone.add(static_cast<vqObject*>(nullptr));
  for (vqObjectPtrArray* entities : {&none, &onlyGone}) {
    EXPECT_EQ(app->GetPreviewOfEntities(*entities, vqBitmapFormat_e(0), vqPreviewRange_e(0), vqString(L""), nullptr,
                                        nullptr, 64, 64, &bitmap, &made),
              entities == &none ? 0 : kTestStatus)
      << "an empty list is refused; one of a gone and a null entry converts to two null entries";
  }
  vqObjectPtrArray entities;
  entities.add(line);
  // The call with the two unusable entries was logged. Without clearing, the lookup below could
  // find that call if the one for the live line never arrived.
  vqTestLog::get().calls.clear();
  EXPECT_EQ(app->GetPreviewOfEntities(entities, vqBitmapFormat_e(0), vqPreviewRange_e(0), vqString(L""), nullptr,
                                      nullptr, 64, 64, &bitmap, &made),
            kTestStatus);
  const vqTestCall* call = vqTestLog::get().last(application, "GetPreviewOfEntities");
  ASSERT_NE(call, nullptr);
  // The implementation receives its own object and not the wrapper the caller put into the list.
  EXPECT_EQ(call->args.at(0).objects, QList<vqObject*>{lineImplementation});
  EXPECT_EQ(call->args.at(4).object, nullptr) << "no lower corner";
  EXPECT_EQ(call->args.at(5).object, nullptr) << "no upper corner";
}

TEST_F(ClientApplication, ListGettersTwiceAndPlainPointersPassedOn)
{
  // GetDocuments makes new wrappers on each call, so two wrappers of one document differ as
  // pointers. Code that compares documents has to ask IsSame, which answers 1 here.
  vqApplication_c* app = applicationWrapper();
  vqObjectPtrArray documents;
  ASSERT_EQ(app->GetDocuments(&documents), kTestStatus);
  // Ownership is taken before the second call, because that call replaces the pointers in the
  // array and the first wrappers could then no longer be reached through it.
  ownAll(documents);
  vqObject* first = documents[0];
  ASSERT_EQ(app->GetDocuments(&documents), kTestStatus);
  ownAll(documents);
  EXPECT_NE(documents[0], first);
  EXPECT_EQ(static_cast<vqDocument_c*>(first)->IsSame(static_cast<vqDocument_c*>(documents[0])), 1);

  // The two GetDocuments calls are taken out of the log, so that a size of 1 and index 0 below
  // refer to RunCommand.
  vqTestLog::get().calls.clear();
  EXPECT_EQ(app->RunCommand(vqString(L"_LINE"), true, nullptr), kTestStatus) << "a null error pointer is passed on";
  ASSERT_EQ(vqTestLog::get().calls.size(), 1u);
  EXPECT_EQ(vqTestLog::get().calls[0].args.at(2).address, nullptr);
  EXPECT_EQ(vqTestLog::get().calls[0].args.at(0).text, "_LINE");
}

TEST_F(ClientApplication, ANullOrGoneObjectArgumentIsAnsweredOrHandedOnAsNone)
{
  // Four wrappers lose their objects straight after they are made and serve as arguments. The
  // polyline made last keeps its object, because it is the receiver of the Join rows and must not
  // be the reason for their answer.
  vqApplication_c* app = applicationWrapper();
  vqObject* commandImplementation = nullptr;
  vqCommand_c* goneCommand = wrap<vqCommand_c>(vqCommandType, &commandImplementation);
  delete commandImplementation;
  vqObject* lineImplementation = nullptr;
  vqLine_c* goneLine = wrap<vqLine_c>(vqLineType, &lineImplementation);
  delete lineImplementation;
  vqObject* arcImplementation = nullptr;
  vqCircleArc_c* goneArc = wrap<vqCircleArc_c>(vqCircleArcType, &arcImplementation);
  delete arcImplementation;
  vqObject* otherImplementation = nullptr;
  vqPolyLine_c* gonePolyLine = wrap<vqPolyLine_c>(vqPolyLineType, &otherImplementation);
  delete otherImplementation;
  vqPolyLine_c* polyLine = wrap<vqPolyLine_c>(vqPolyLineType);
  // Shared by the rows through reference captures and never reset. It starts as true, so a false
  // written by one of the calls would be noticed.
  bool flag = true;
  // A null object the wrapper refuses, or one it hands on as none, which the
  // interface object answers with 0: the flag stays as it was.
  struct
  {
    const char* name;
    std::function<int()> call;
    // The result is 0 except for RemoveCommand with a command that went, which answers 1 although
    // the implementation is not asked.
    int answer;
  } rows[] = {
    {"RemoveCommand, null", [&] { return app->RemoveCommand(nullptr); }, 0},
    {"RemoveCommand, a command that went", [&] { return app->RemoveCommand(goneCommand); }, 1},
    {"IsTemporaryEntity, null", [&] { return app->IsTemporaryEntity(nullptr, &flag); }, 0},
    {"IsTemporaryEntity, a line that went", [&] { return app->IsTemporaryEntity(goneLine, &flag); }, 0},
    {"JoinLine, null", [&] { return polyLine->JoinLine(nullptr, &flag); }, 0},
    {"JoinLine, a line that went", [&] { return polyLine->JoinLine(goneLine, &flag); }, 0},
    {"JoinCircleArc, null", [&] { return polyLine->JoinCircleArc(nullptr, &flag); }, 0},
    {"JoinCircleArc, an arc that went", [&] { return polyLine->JoinCircleArc(goneArc, &flag); }, 0},
    {"JoinPolyLine, null", [&] { return polyLine->JoinPolyLine(nullptr, &flag); }, 0},
    {"JoinPolyLine, a polyline that went", [&] { return polyLine->JoinPolyLine(gonePolyLine, &flag); }, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    vqTestLog::get().calls.clear();
    EXPECT_EQ(r.call(), r.answer);
    EXPECT_TRUE(vqTestLog::get().calls.empty()) << "the implementation sees nothing";
    EXPECT_TRUE(flag) << "the flag is not written";
  }
}

TEST_F(ClientApplication, TheWrapperAnAddinReceivesIsConnected)
{
  // Checks the chain behind the wrapper handed out: its type, the interface object behind it,
  // which must be the fixture's face, and a call that goes through to the implementation and
  // brings a text back.
  vqApplication_c* app = applicationWrapper();
  EXPECT_EQ(app->getVqType(), vqApplicationType);
  EXPECT_EQ(vqGetVqObjectIbyC(app), face);
  vqString version;
  // With this set the recording implementation fills in out-values, so the version text can be
  // compared and not just the status.
  vqTestLog::get().writeValues = true;
  EXPECT_EQ(app->GetVersion(&version), kTestStatus);
  EXPECT_EQ(vqTestQt(version), vqTestOutText(0));
}

// ----------------------------------------------------------------- document

TEST_F(ClientDocument, TheObjectByHandleIsAWrapperOfItsOwnClassAndLeftAsItWasWhenGone)
{
  // Three stages: a null out-pointer, which is refused before the implementation is called; a
  // lookup that succeeds; and the same lookup after the document's implementation was deleted,
  // which answers 2.
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  vqObjectType_e type = vqObjectUndefinedType;
  EXPECT_EQ(document->GetObjectByHandle(vqString(L"1F"), &type, nullptr), 0);
  EXPECT_TRUE(vqTestLog::get().calls.empty());
  vqObject* found = kStale;
  EXPECT_EQ(document->GetObjectByHandle(vqString(L"1F"), &type, &found), kTestStatus);
  own(found);
  ASSERT_NE(found, nullptr);
  // The class of the wrapper follows the object that came back, while the type value is whatever
  // the implementation wrote. They are checked apart because neither is derived from the other.
  EXPECT_EQ(found->getVqType(), vqLineType) << "a line's wrapper";
  EXPECT_EQ(type, vqTestLog::kReportedType) << "the type written is the implementation's";
  // The way from a wrapper to the implementation object: vqGetVqObjectIbyC gives the interface
  // object, and that object's getVqParent gives the implementation.
  EXPECT_EQ(vqGetVqObjectIbyC(found)->getVqParent(), vqTestLog::get().mixedResult());
  delete implementation;
  vqObject* kept = kStale;
  vqModel_c* model = reinterpret_cast<vqModel_c*>(kStale);
  // The earlier call left the implementation's reported type here. A fresh start value makes it
  // visible that a call answering 2 writes nothing.
  type = vqLineType;
  EXPECT_EQ(document->GetObjectByHandle(vqString(L"1F"), &type, &kept), 2);
  EXPECT_EQ(kept, kStale) << "the caller's pointer is left as it was";
  EXPECT_EQ(type, vqLineType) << "the plain out-value stays";
  EXPECT_EQ(document->GetModel(&model), 2);
  EXPECT_EQ(model, nullptr) << "where an object of a known class comes back null";
}

TEST_F(ClientDocument, GroupsAndHighlightSetsOfNoEntitiesAreRefusedBlocksAreNot)
{
  // The empty list is a reason to refuse for CreateGroup and CreateHighlightSet, which answer 0
  // and still set their out-pointers to null. CreateBlockDefinition accepts the same empty list
  // and is logged once.
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  vqObjectPtrArray none;
  vqGroup_c* group = reinterpret_cast<vqGroup_c*>(kStale);
  EXPECT_EQ(document->CreateGroup(vqString(L"G"), false, vqString(L""), none, &group), 0);
  EXPECT_EQ(group, nullptr) << "the group out-pointer comes back null";
  vqHighlightSet_c* set = reinterpret_cast<vqHighlightSet_c*>(kStale);
  EXPECT_EQ(document->CreateHighlightSet(none, &set), 0);
  EXPECT_EQ(set, nullptr);
  EXPECT_TRUE(vqTestLog::get().calls.empty());
  vqBlockDefinition_c* block = nullptr;
  EXPECT_EQ(document->CreateBlockDefinition(vqString(L"B"), vqString(L""), 0, 0, 0, vqLongArray(), none,
                                            vqBlockDefinitionEntities_e(0), &block),
            kTestStatus);
  own(block);
  EXPECT_EQ(vqTestLog::get().count(implementation, "CreateBlockDefinition"), 1);
  // A null element between two entities: the group goes ahead with both.
  vqObject* a = nullptr;
  vqObject* b = nullptr;
  vqObjectPtrArray entities;
  entities.add(wrap<vqLine_c>(vqLineType, &a));
  entities.add(static_cast<vqObject*>(nullptr));
  entities.add(wrap<vqCircle_c>(vqCircleType, &b));
  EXPECT_EQ(document->CreateGroup(vqString(L"G"), false, vqString(L""), entities, &group), kTestStatus);
  own(group);
  const vqTestCall* call = vqTestLog::get().last(implementation, "CreateGroup");
  ASSERT_NE(call, nullptr);
  // The null between the line and the circle is dropped and the order of the others is kept:
  // (line, null, circle) arrives as (a, b).
  EXPECT_EQ(call->args.at(3).objects, (QList<vqObject*>{a, b}));
}

TEST_F(ClientDocument, FlagPointersOfHasSheetAndHasBlockDefinition)
{
  // The two methods treat a null flag pointer differently. HasSheet checks it first and answers 0
  // whether or not the document is there. HasBlockDefinition does not check it, so the answer is
  // the implementation's status, or 2 once the object is gone.
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  EXPECT_EQ(document->HasSheet(vqString(L"Sheet1"), nullptr), 0) << "refused by the wrapper";
  EXPECT_EQ(document->HasBlockDefinition(vqString(L"CHAIR"), nullptr), kTestStatus) << "the implementation decides";
  delete implementation;
  EXPECT_EQ(document->HasSheet(vqString(L"Sheet1"), nullptr), 0) << "also without a peer";
  EXPECT_EQ(document->HasBlockDefinition(vqString(L"CHAIR"), nullptr), 2);
  // Starts as true so that a false written on the way to status 2 would show.
  bool has = true;
  EXPECT_EQ(document->HasSheet(vqString(L"Sheet1"), &has), 2);
  EXPECT_TRUE(has);
}

TEST_F(ClientDocument, TheHandleOfNoObjectIsRefusedAndOfAGoneOneAnsweredByTheInterface)
{
  // Both calls answer 0 but stop at different depths, and the status alone cannot tell them apart.
  // For a null object the text and the journal stay as they were; for a line that went the
  // interface method is recorded and the text is emptied.
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  vqString handle(L"old");
  auRecordAPICall("mark");
  EXPECT_EQ(document->GetHandleFromObject(nullptr, &handle), 0);
  EXPECT_EQ(vqTestQt(handle), "old") << "nothing made, nothing written";
  EXPECT_EQ(vqNewestJournalEntry(), "mark");
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  delete lineImplementation;
  EXPECT_EQ(document->GetHandleFromObject(line, &handle), 0);
  EXPECT_EQ(vqTestQt(handle), "") << "the adapter ran: the text comes back empty";
  EXPECT_EQ(vqNewestJournalEntry(), "vqDocument_i::GetHandleFromObject");
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

TEST_F(ClientDocument, SaveAs2PassesItsOptionsAsTheyCame)
{
  // The arguments must arrive unchanged: a file name beginning with a letter of two UTF-8 bytes,
  // the format number, the flag as 0, and the address of the caller's own error variable and not
  // that of a copy.
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  vqDocumentSaveError_e errors = vqDocumentSave_GenericError;
  EXPECT_EQ(document->SaveAs2(vqTestVq(QString::fromUtf8("\xC3\x89tage 2.dxf")), vqDocumentSaveAs_R2010_ASCII_DXF,
                              false, &errors),
            kTestStatus);
  const vqTestCall* call = vqTestLog::get().last(implementation, "SaveAs2");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args.at(0).text, QString::fromUtf8("\xC3\x89tage 2.dxf"));
  EXPECT_EQ(call->args.at(1).integer, vqDocumentSaveAs_R2010_ASCII_DXF);
  EXPECT_EQ(call->args.at(2).integer, 0);
  EXPECT_EQ(call->args.at(3).address, &errors);
}

// ----------------------------------------------------------- sketch manager

TEST_F(ClientSketchManager, InsertLine)
{
  // A null out-pointer is refused before the call, so no line is added that the caller could not
  // reach. Two successful inserts give separate wrappers, and an insert after the manager's object
  // went answers 2 and sets the pointer to null.
  vqObject* implementation = nullptr;
  vqSketchManager_c* sketch = wrap<vqSketchManager_c>(vqSketchManagerType, &implementation);
  EXPECT_EQ(sketch->InsertLine(0, 0, 0, 10, 5, 0, nullptr), 0);
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "nothing added";
  vqLine_c* a = nullptr;
  vqLine_c* b = nullptr;
  ASSERT_EQ(sketch->InsertLine(0, 0, 0, 10, 5, 0, &a), kTestStatus);
  own(a);
  const vqTestCall* call = vqTestLog::get().last(implementation, "InsertLine");
  ASSERT_NE(call, nullptr);
  // The six coordinates are logged flat from index 0, so 3 and 4 are the x and y of the end point
  // (10, 5, 0).
  EXPECT_EQ(call->args.at(3).real, 10);
  EXPECT_EQ(call->args.at(4).real, 5);
  ASSERT_EQ(sketch->InsertLine(1, 1, 0, 2, 2, 0, &b), kTestStatus);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  // Giving up one wrapper must not disturb the other; the length query below still reaches the
  // first line's implementation.
  release(b);
  double length = 0;
  EXPECT_EQ(a->GetLength(&length), kTestStatus) << "the other line is usable";
  delete implementation;
  vqLine_c* c = reinterpret_cast<vqLine_c*>(kStale);
  EXPECT_EQ(sketch->InsertLine(0, 0, 0, 1, 1, 0, &c), 2);
  EXPECT_EQ(c, nullptr);
}

TEST_F(ClientSketchManager, MathPointArguments)
{
  vqObject* implementation = nullptr;
  vqSketchManager_c* sketch = wrap<vqSketchManager_c>(vqSketchManagerType, &implementation);
  vqMathPoint_c* p[3];
  for (auto& point : p)
    point = wrap<vqMathPoint_c>(vqMathPointType);
  vqObject* goneImplementation = nullptr;
  vqMathPoint_c* gone = wrap<vqMathPoint_c>(vqMathPointType, &goneImplementation);
  delete goneImplementation;
  // Puts the null in each position in turn: for i = 1 the arguments are p[0], null, p[2]. The
  // wrapper refuses all three cases and does not touch the out-pointer.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("point " + std::to_string(i) + " null");
    vqMathPoint_c* args[3] = {p[0], p[1], p[2]};
    args[i] = nullptr;
    vqCircle_c* circle = reinterpret_cast<vqCircle_c*>(kStale);
    EXPECT_EQ(sketch->InsertCircleBy3Points(args[0], args[1], args[2], &circle), 0);
    EXPECT_EQ(circle, reinterpret_cast<vqCircle_c*>(kStale)) << "the caller's pointer as it was";
  }
  EXPECT_TRUE(vqTestLog::get().calls.empty());
  // The status is 0 here as well, but the out-pointer becomes null. That is the visible difference
  // from a null argument, which is refused earlier and leaves the pointer alone.
  vqCircleArc_c* arc = reinterpret_cast<vqCircleArc_c*>(kStale);
  EXPECT_EQ(sketch->InsertArcBy3Points(p[0], gone, p[2], &arc), 0)
    << "a point whose object went is answered by the interface object";
  EXPECT_EQ(arc, nullptr);
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "unseen by the implementation";
}

TEST_F(ClientSketchManager, EveryEntityListMustHoldSomething)
{
  // Each list is checked by itself, so one empty list is enough to refuse TrimEntities. The point
  // array is empty in these calls too and is no reason to refuse, and the same list may stand in
  // both places.
  vqObject* implementation = nullptr;
  vqSketchManager_c* sketch = wrap<vqSketchManager_c>(vqSketchManagerType, &implementation);
  vqObjectPtrArray some;
  some.add(wrap<vqLine_c>(vqLineType));
  vqObjectPtrArray none;
  vqDoubleArray points;
  EXPECT_EQ(sketch->TrimEntities(none, some, points), 0) << "the first list empty";
  EXPECT_EQ(sketch->TrimEntities(some, none, points), 0) << "the second list empty";
  EXPECT_EQ(sketch->ExplodeEntities(none), 0);
  EXPECT_TRUE(vqTestLog::get().calls.empty());
  EXPECT_EQ(sketch->TrimEntities(some, some, points), kTestStatus);
  EXPECT_EQ(sketch->MoveEntities(1, 2, 3, some), kTestStatus);
}

} // namespace
