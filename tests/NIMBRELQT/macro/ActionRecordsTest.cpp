// The action records: what each kind replays, how the kinds are told
// apart, copies, and the property snapshots' differences.
#include "ChainText.h"
#include "CJxCustomActionImpl.h"
#include "CJxObjectAttachment.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxPropertyChangedImpl.h"
#include "CJxSysVarChangedImpl.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "CJxUserSelectionImpl.h"
#include "MacroTestKit.h"
#include <OdError.h>
#include <stdexcept>

namespace {

// The class descriptions used below, in desc, cast and queryX, need their classes registered. The
// environment does this before the first test runs.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new MacroKitEnvironment);

// Passes its arguments on to the constructor and takes over the new object's first reference, so
// the count stays at one. The clone test below depends on that count.
template <class Impl, class... A> OdSmartPtr<Impl> make(A&&... a)
{
  return OdSmartPtr<Impl>(new Impl(std::forward<A>(a)...), kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> rb(int type, double v) { return OdResBuf::newRb(type, v); }
OdSmartPtr<OdResBuf> rbs(int type, const wchar_t* s) { return OdResBuf::newRb(type, OdString(s)); }
// The z is fixed at 0, which is why a point made from 10 and 0 replays as 10,0,0.
OdSmartPtr<OdResBuf> rbp(double x, double y) { return OdResBuf::newRb(kRtPoint3d, OdGePoint3d(x, y, 0)); }

struct InteractionCase {
  const char* what;
  CJxUserInteraction::_Mode mode;
  int status;
  const wchar_t* raw;
  // A function and not a ready buffer: the table is built during static initialisation, before the
  // environment has started the kit, so the buffer may be made only once the test runs. The
  // lambdas must capture nothing to fit this pointer type.
  OdSmartPtr<OdResBuf> (*result)();
  const char* expected;   // "" for no data
};

// The status is looked at before the mode. None, cancel, error and keyword settle the replay by
// themselves; a normal status lets the mode, the raw text and the result count. An angle typed as
// 45 replays the text "45" although its result holds 0.785, while one picked without text replays
// the value 0.5.
const InteractionCase kInteractions[] = {
  {"Enter alone ignores mode and result", CJxUserInteraction::kPoint, kRtNone, L"", [] { return rbp(1, 2); }, "5000"},
  {"cancel", CJxUserInteraction::kDistance, kRtCancel, L"", [] { return rb(kRtReal, 3); }, "-5002"},
  {"error", CJxUserInteraction::kDistance, kRtError, L"", [] { return rb(kRtReal, 3); }, "-5001"},
  {"angle typed replays the text", CJxUserInteraction::kAngle, kRtNormal, L"45", [] { return rb(kRtAngle, 0.785); },
   "5005 45"},
  {"angle picked replays the value", CJxUserInteraction::kAngle, kRtNormal, L"", [] { return rb(kRtAngle, 0.5); },
   "5004 0.5"},
  {"raw text is for angles only", CJxUserInteraction::kDistance, kRtNormal, L"7", [] { return rb(kRtReal, 7); },
   "5001 7"},
  {"keyword whatever the mode", CJxUserInteraction::kAngle, kRtKeyword, L"2P", [] { return rbs(kRtKeyword, L"2P"); },
   "-5005 2P"},
  {"point", CJxUserInteraction::kPoint, kRtNormal, L"", [] { return rbp(10, 0); }, "5009 10,0,0"},
  {"normal answer without a result (a crafted file)", CJxUserInteraction::kPoint, kRtNormal, L"",
   [] { return OdSmartPtr<OdResBuf>(); }, ""},
  {"keyword without a result", CJxUserInteraction::kKeyword, kRtKeyword, L"", [] { return OdSmartPtr<OdResBuf>(); },
   ""},
};

TEST(ActionRecords, InteractionReplaysOneNewElementByStatus)
{
  for (const InteractionCase& c : kInteractions) {
    SCOPED_TRACE(c.what);
    auto record = make<CJxUserInteractionImpl>(c.mode);
    record->SetReturnStatus(c.status);
    record->SetRawInput(c.raw);
    record->SetResult(c.result(), kRtNormal);
    OdSmartPtr<OdResBuf> data = record->GetExecutableData();
    EXPECT_EQ(chainText(data.get()), QString::fromLatin1(c.expected));
    // Rows that replay nothing have null data and are skipped. For the others the answer must be
    // an element apart from the stored result and without a successor, so that a caller can link
    // it into a longer chain without changing the record.
    if (!data.isNull() && !record->GetResult().isNull()) {
      EXPECT_NE(data.get(), record->GetResult().get());
      EXPECT_TRUE(data->next().isNull());
    }
  }
}

TEST(ActionRecords, InteractionKeywordResultMakesKeywordModeAndCloneIsSeparate)
{
  auto record = make<CJxUserInteractionImpl>(CJxUserInteraction::kPoint);
  record->SetResult(rbp(1, 1), kRtNormal);
  EXPECT_EQ(record->GetMode(), CJxUserInteraction::kPoint);
  // The record was made for a point; a keyword answer turns its mode over, so the mode follows the
  // latest result and not just the constructor.
  record->SetResult(rbs(kRtKeyword, L"Undo"), kRtKeyword);
  EXPECT_EQ(record->GetMode(), CJxUserInteraction::kKeyword);
  record->SetReturnStatus(kRtKeyword);
  std::vector<CJxString> local{L"Undo"}, global{L"_Undo"};
  record->SetKeywordArrays(local, global);
  record->SetActivePrompt(L"Next point: ");

  // The pointer that clone returns lives to the end of this statement, long enough for copy to
  // take a reference of its own. After that, copy's is the single one left.
  OdSmartPtr<CJxUserInteractionImpl> copy(dynamic_cast<CJxUserInteractionImpl*>(record->clone().get()));
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->numRefs(), 1);   // the clone has only the reference it was handed with
  EXPECT_EQ(record->numRefs(), 1);
  EXPECT_EQ(chainText(copy->GetResult().get()), QStringLiteral("-5005 Undo"));
  // Equal contents in a different buffer: the result is copied, not shared with the original.
  EXPECT_NE(copy->GetResult().get(), record->GetResult().get());
  std::vector<CJxString> l, g;
  copy->GetKeyWordArrays(l, g);
  // The keyword arrays and the prompt belong to the running prompt and are not carried into the
  // copy.
  EXPECT_TRUE(l.empty() && g.empty());
  EXPECT_TRUE(copy->GetActivePrompt().empty());
}

// The arguments of one AddData call; a selection is built from a list of these, in order.
struct Step {
  CJxUserSelection::SelectionMethod method;
  OdArray<OdGePoint3d> points;
};

struct SelectionCase {
  const char* what;
  std::vector<Step> steps;
  int status;
  const char* expected;
};

// These points must stand above the table. Objects at namespace scope are initialised in the order
// of their definitions, and the table copies the points while it is being built.
const OdGePoint3d P1(1, 1, 0), P2(2, 2, 0), P3(3, 3, 0);

// A pick replays a bare point and drops further ones, so P2 is missing from the first row. The
// other methods start with their keyword; window and fence close with an empty text, box does not.
// Status none replays the steps just as normal does, while cancel and error discard them.
const SelectionCase kSelections[] = {
  {"pick replays its first point", {{CJxUserSelection::kPick, {P1, P2}}}, kRtNormal, "5009 1,1,0"},
  {"box: keyword and points", {{CJxUserSelection::kBox, {P1, P2}}}, kRtNormal, "5005 _BOX | 5009 1,1,0 | 5009 2,2,0"},
  {"window ends with an empty text", {{CJxUserSelection::kWindow, {P1, P2}}}, kRtNormal,
   "5005 _WINDOW | 5009 1,1,0 | 5009 2,2,0 | 5005 "},
  {"fence", {{CJxUserSelection::kFence, {P1, P2, P3}}}, kRtNormal,
   "5005 _FENCE | 5009 1,1,0 | 5009 2,2,0 | 5009 3,3,0 | 5005 "},
  {"all ignores its points", {{CJxUserSelection::kAll, {P1}}}, kRtNormal, "5005 _ALL"},
  {"pick, remove, pick",
   {{CJxUserSelection::kPick, {P1}}, {CJxUserSelection::kRemove, {}}, {CJxUserSelection::kPick, {P2}}}, kRtNone,
   "5009 1,1,0 | 5005 _REMOVE | 5009 2,2,0"},
  {"an unknown method replays an empty text", {{CJxUserSelection::SelectionMethod(40), {P1}}}, kRtNormal, "5005 "},
  {"cancel replays the cancel alone", {{CJxUserSelection::kPick, {P1}}}, kRtCancel, "-5002"},
  {"error replays nothing", {{CJxUserSelection::kPick, {P1}}}, kRtError, ""},
  {"no steps, nothing", {}, kRtNormal, ""},
};

TEST(ActionRecords, SelectionReplaysItsSteps)
{
  for (const SelectionCase& c : kSelections) {
    SCOPED_TRACE(c.what);
    auto record = make<CJxUserSelectionImpl>(CJxUserSelection::kSSGet);
    for (const Step& s : c.steps)
      record->AddData(s.method, s.points, OdDbObjectId());
    record->SetReturnStatus(c.status);
    // A null chain prints as an empty text, so "" in the table means no data. That differs from
    // "5005 ", which is one element holding an empty string.
    EXPECT_EQ(chainText(record->GetExecutableData().get()), QString::fromLatin1(c.expected));
  }
}

TEST(ActionRecords, SelectionKeywordResultAndBadSteps)
{
  auto record = make<CJxUserSelectionImpl>(CJxUserSelection::kSSGet);
  record->AddData(CJxUserSelection::kPick, {P1}, OdDbObjectId());
  // The step stays, and the keyword follows it as plain text of type 5005, unlike an interaction's
  // keyword, which replays as -5005.
  record->SetResult(rbs(kRtString, L"Undo"));
  record->SetReturnStatus(kRtKeyword);
  EXPECT_EQ(chainText(record->GetExecutableData().get()), QStringLiteral("5009 1,1,0 | 5005 Undo"));

  EXPECT_TRUE(record->GetSelectionKeyword(0).empty());
  // The record has one step with index 0, so these are the nearest invalid indexes on either side.
  for (int bad : {-1, 1}) {
    SCOPED_TRACE(bad);
    // Caught by hand because the error code matters here, not just the type of the exception.
    try {
      record->GetSelectionKeyword(bad);
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidIndex);
    }
  }
  // A pick replays its first point, and this one has none. It has to end in an error rather than a
  // read beyond the empty array.
  auto pickless = make<CJxUserSelectionImpl>(CJxUserSelection::kSSGet);
  pickless->AddData(CJxUserSelection::kPick, {}, OdDbObjectId());
  EXPECT_THROW(pickless->GetExecutableData(), OdError);

  // Case does not matter, but the underscore and the whole word do: _window passes, while WINDOW
  // and the short form _W do not.
  EXPECT_TRUE(CJxUserSelectionImpl::IsSelectionKeyword(L"_window"));
  EXPECT_FALSE(CJxUserSelectionImpl::IsSelectionKeyword(L"WINDOW"));
  EXPECT_FALSE(CJxUserSelectionImpl::IsSelectionKeyword(L"_W"));
}

TEST(ActionRecords, CommandReplaysNameThenNestedInputInPlace)
{
  auto outer = make<CJxUserCommandImpl>(L"_LINE", L"LINE", false);
  EXPECT_EQ(chainText(outer->GetExecutableData().get()), QStringLiteral("5005 _LINE"));

  auto first = make<CJxUserInteractionImpl>(CJxUserInteraction::kPoint);
  first->SetReturnStatus(kRtNormal);
  first->SetResult(rbp(0, 0), kRtNormal);
  auto inner = make<CJxUserCommandImpl>(L"'_ZOOM", L"'ZOOM", false);
  auto zoomAnswer = make<CJxUserInteractionImpl>(CJxUserInteraction::kKeyword);
  zoomAnswer->SetReturnStatus(kRtKeyword);
  zoomAnswer->SetResult(rbs(kRtKeyword, L"_E"), kRtKeyword);
  inner->GetNestedActions().append(zoomAnswer.get());
  // This kind replays nothing. It sits in the middle of the list to show that the chain carries on
  // past it.
  auto property = make<CJxPropertyChangedImpl>(nullptr, nullptr, CJxVariant(OdInt32(1)), CJxVariant());
  auto selection = make<CJxUserSelectionImpl>(CJxUserSelection::kSSGet);
  selection->AddData(CJxUserSelection::kLast, {}, OdDbObjectId());
  auto end = make<CJxUserInteractionImpl>(CJxUserInteraction::kPoint);
  end->SetReturnStatus(kRtNone);
  // The order of this list is the order of the replay: first point, zoom, property, selection,
  // then Enter.
  for (CJxActionRecord* r : std::initializer_list<CJxActionRecord*>{first.get(), inner.get(), property.get(),
                                                                   selection.get(), end.get()})
    outer->GetNestedActions().append(r);

  // The inner command is written out in place: '_ZOOM and its answer _E stand between LINE's first
  // point and LINE's selection. The property leaves no gap, and the final Enter gives 5000.
  EXPECT_EQ(chainText(outer->GetExecutableData().get()),
            QStringLiteral("5005 _LINE | 5009 0,0,0 | 5005 '_ZOOM | -5005 _E | 5005 _LAST | 5000"));

  // The chain is new: changing it leaves the name alone.
  OdSmartPtr<OdResBuf> data = outer->GetExecutableData();
  // The head of the chain is the element with the command's name. If it were the record's own
  // buffer, this would rename the recorded command.
  data->setString(L"_ERASE");
  EXPECT_EQ(chainText(outer->GetGlobalName().get()), QStringLiteral("5005 _LINE"));

  // A played macro replays what it did, not its name.
  auto played = make<CJxUserCommandImpl>(L"ActionMacro001", L"ActionMacro001", true);
  // With nothing nested and the name left out there is no element to return, so the answer is null
  // and not an empty element.
  EXPECT_TRUE(played->GetExecutableData().isNull());
  played->GetNestedActions().append(end.get());
  EXPECT_EQ(chainText(played->GetExecutableData().get()), QStringLiteral("5000"));

  outer->SetRestoreSelection(true);
  // The copy keeps the names and both flags but starts without nested records; whoever copies a
  // tree has to copy those as well.
  OdSmartPtr<CJxUserCommandImpl> copy(dynamic_cast<CJxUserCommandImpl*>(outer->clone().get()));
  EXPECT_TRUE(copy->GetRestoreSelection());
  EXPECT_FALSE(copy->IsActionMacro());
  EXPECT_TRUE(copy->GetNestedActions().empty());
  EXPECT_EQ(chainText(copy->GetLocalName().get()), QStringLiteral("5005 LINE"));
}

TEST(ActionRecords, KindsAreToldApartByTheirClasses)
{
  // The list order ties this vector to the two arrays below, so a new kind has to be added to all
  // three at the same position. The temporaries from make live until the whole declaration ends,
  // by which time the vector's elements hold references of their own.
  std::vector<OdSmartPtr<CJxActionRecord>> records{
    make<CJxUserCommandImpl>(L"_LINE", L"LINE", false).get(),
    make<CJxUserInteractionImpl>().get(),
    make<CJxUserSelectionImpl>().get(),
    make<CJxPropertyChangedImpl>().get(),
    make<CJxObjectModifiedImpl>(nullptr).get(),
    make<CJxSysVarChangedImpl>(L"CMDECHO").get(),
    make<CJxCustomActionImpl>(13, std::vector<CJxCustomActionData>{}).get(),
  };
  const std::vector<OdRxClass*> classes{CJxUserCommand::desc(), CJxUserInteraction::desc(),
                                        CJxUserSelection::desc(), CJxPropertyChanged::desc(),
                                        CJxObjectModified::desc(), CJxSysVarChanged::desc(),
                                        CJxCustomAction::desc()};
  const bool executable[] = {true, true, true, false, false, false, false};
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i]->IsExecutable(), executable[i]);
    if (!executable[i])
      EXPECT_TRUE(records[i]->GetExecutableData().isNull());
    // The pointer from queryX comes with a reference already counted for the caller. Attaching
    // takes it over; an ordinary assignment would add another and leak the object.
    OdRxObjectPtr base(records[i]->queryX(CJxActionRecord::desc()), kOdRxObjAttach);
    EXPECT_EQ(base.get(), static_cast<OdRxObject*>(records[i].get()));
    for (size_t k = 0; k < classes.size(); ++k) {
      OdRxObjectPtr answer(records[i]->queryX(classes[k]), kOdRxObjAttach);
      // Seven records asked for seven classes: the answer is null in 42 of the 49 pairs and set
      // where the record meets its own kind. No kind may pass as another.
      EXPECT_EQ(answer.isNull(), i != k) << "kind " << k;
    }
  }
  EXPECT_FALSE(CJxUserSelection::cast(records[0].get()).get());
  EXPECT_TRUE(CJxUserCommand::cast(records[0].get()).get());
}

TEST(ActionRecords, AttachmentClassRegistration)
{
  // Makes the object through its registered class, with no constructor call here, so the
  // registration has to supply one.
  OdRxObjectPtr made = CJxObjectAttachment::desc()->create();
  auto* attachment = dynamic_cast<CJxObjectAttachment*>(made.get());
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->m_pModification, nullptr);
  EXPECT_TRUE(made->isKindOf(OdDbObjectReactor::desc()));
  try {
    // The class is registered already, since the environment is running, and a second registration
    // must be refused with an error.
    CJxObjectAttachment::rxInit();
    ADD_FAILURE() << "registered twice";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eExtendedError);
  }
}

TEST(ActionRecords, VariableAndCustomRecordsKeepTheirOwnCopies)
{
  auto record = make<CJxSysVarChangedImpl>(L"CMDECHO");
  EXPECT_TRUE(record->GetValue().isNull());
  OdSmartPtr<OdResBuf> value = OdResBuf::newRb(kRtShort, 1);
  record->SetValue(value);
  // The second value replaces the first and is not chained to it, so a single element with 0 is
  // left. Changing the first buffer afterwards has no effect on the record.
  record->SetValue(OdResBuf::newRb(kRtShort, 0));
  value->setInt32(7);
  EXPECT_EQ(chainText(record->GetValue().get()), QStringLiteral("5003 0"));

  auto custom = make<CJxCustomActionImpl>(13, std::vector<CJxCustomActionData>{CJxCustomActionData(L"Layout1"),
                                                                               CJxCustomActionData(L"Plan")});
  EXPECT_EQ(custom->GetRecordCount(), 2);
  EXPECT_EQ(custom->GetData(1)->GetText(), CJxString(L"Plan"));
  // Custom data reports a bad index with std::out_of_range, where the selection record throws an
  // OdError; a caller that handles both kinds has to catch both.
  EXPECT_THROW(custom->GetData(2), std::out_of_range);
  EXPECT_THROW(custom->GetData(-1), std::out_of_range);
  OdSmartPtr<CJxCustomAction> copy = CJxCustomAction::cast(custom->clone().get());
  // Changes the original after the copy was made. The copy still says Layout1, so the data items
  // were copied too and are not shared.
  custom->GetData(0)->SetText(L"changed");
  EXPECT_EQ(copy->GetData(0)->GetText(), CJxString(L"Layout1"));
  EXPECT_EQ(copy->GetType(), 13);
}

TEST(PropertySnapshots, DifferenceHoldsNewAndChangedPropertiesInKeyOrder)
{
  const CJxPropertyKey colour(L"General", L"Color"), layer(L"General", L"Layer"), start(L"Geometry", L"Start");
  const CJxPropertyKey lower(L"general", L"a");
  CJxPropertyMap before{{colour, CJxVariant(OdInt32(1))}, {layer, CJxVariant(CJxString(L"0"))},
                        {start, CJxVariant(OdGePoint3d(0, 0, 0))}};
  CJxPropertyMap after = before;
  EXPECT_TRUE(CJxPropertyChangedImpl::GetDifference(nullptr, before, after).empty());

  after[layer] = CJxVariant(CJxString(L"Walls"));
  after[lower] = CJxVariant(2.5);
  // Assigned anew but equal: values are compared by content, so this gives no change.
  after[start] = CJxVariant(OdGePoint3d(0, 0, 0));
  // Present before and gone afterwards. The difference lists new and changed properties, so a
  // removed one is not reported.
  before[CJxPropertyKey(L"Misc", L"Gone")] = CJxVariant(OdInt32(3));
  auto changes = CJxPropertyChangedImpl::GetDifference(nullptr, before, after);
  // Layer changed and general/a is new, which makes two. An assertion, because the lines below
  // index into the list.
  ASSERT_EQ(changes.size(), 2u);
  // Upper case sorts before lower case.
  EXPECT_EQ(changes[0]->GetName(), CJxString(L"Layer"));
  EXPECT_EQ(changes[0]->GetValue(nullptr), CJxVariant(CJxString(L"Walls")));
  EXPECT_TRUE(changes[0]->GetTag(nullptr).IsEmpty());
  EXPECT_EQ(changes[1]->GetCategory(), CJxString(L"general"));
  EXPECT_EQ(changes[1]->GetClass(), nullptr);

  // Merged properties go under the category CustomProperties, so a custom Color stands beside
  // General's Color and does not overwrite it.
  CJxPropertyChangedImpl::Merge(after, {{CJxString(L"Color"), CJxVariant(OdInt32(5))}});
  EXPECT_EQ(after[CJxPropertyKey(L"CustomProperties", L"Color")], CJxVariant(OdInt32(5)));
  EXPECT_EQ(after[colour], CJxVariant(OdInt32(1)));

  OdSmartPtr<CJxPropertyChanged> copy = CJxPropertyChanged::cast(changes[0]->clone().get());
  EXPECT_EQ(copy->GetName(), changes[0]->GetName());
  EXPECT_EQ(copy->GetValue(nullptr), changes[0]->GetValue(nullptr));
  // The differences were taken with a null object, and the handle stays 0.
  EXPECT_EQ(OdUInt64(copy->GetHandle()), 0u);
}

TEST(PropertyValues, BytesRoundTripAndCraftedBytesAreRefused)
{
  // Each element pairs a value, here the vertex position, with a tag, here its index. The tags 0
  // and 2 leave a gap, so they have to be stored and cannot be counted off on loading.
  CJxVariantCollection vertices;
  vertices.Append(CJxVariantCollectionElement(CJxVariant(OdGePoint3d(1, 2, 3)), CJxVariant(OdInt32(0))));
  vertices.Append(CJxVariantCollectionElement(CJxVariant(OdGePoint3d(4, 5, 6)), CJxVariant(OdInt32(2))));
  vertices.SetIndex(0);
  const CJxVariant values[] = {CJxVariant(), CJxVariant(OdInt32(-7)), CJxVariant(0.25),
                               CJxVariant(CJxString(L"Wand \U0001F600")), CJxVariant(OdGePoint3d(1, -2, 3)),
                               CJxVariant(vertices)};
  for (const CJxVariant& v : values) {
    // Starts with a value that is in none of the rows, so a Load that reports success without
    // storing anything fails the comparison. The empty value has to overwrite it too.
    CJxVariant back(OdInt32(99));
    EXPECT_TRUE(back.Load(v.Save(), nullptr));
    EXPECT_EQ(back, v);
  }
  // The kind is part of equality: the integer 1 and the double 1.0 differ.
  EXPECT_NE(CJxVariant(OdInt32(1)), CJxVariant(1.0));

  QByteArray whole = CJxVariant(vertices).Save();
  // The claimed count goes far beyond the two elements that follow. Load must find that out from
  // the bytes present and not trust the number.
  QByteArray hugeCount = whole;
  hugeCount[8] = char(0x7F);   // the element count's first byte
  QByteArray wrongKind = whole;
  wrongKind[3] = char(42);
  // One byte missing and one byte too many are both refused: a load has to use up exactly the
  // bytes it is given.
  const QByteArray crafted[] = {whole.left(whole.size() - 1), hugeCount, wrongKind, whole + QByteArray(1, '\0'),
                                QByteArray("\0\0\0\3\x7f\xff\xff\xff", 8)};
  for (const QByteArray& bytes : crafted) {
    CJxVariant back(OdInt32(99));
    EXPECT_FALSE(back.Load(bytes, nullptr)) << bytes.toHex().constData();
    // After a failed load the value is empty; neither the old 99 nor a half-read collection may
    // remain.
    EXPECT_TRUE(back.IsEmpty());
  }
}

}  // namespace
