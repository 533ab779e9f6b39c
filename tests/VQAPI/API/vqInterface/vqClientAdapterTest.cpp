// The value adapters through the operations that use them: texts between
// UTF-32 and UTF-16 (characters above U+FFFF, U+0000, lone surrogates, long
// texts), null text and array out-pointers, lists of objects written into
// the caller's array and what becomes of its earlier content.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using ClientAdapters = vqClientTest;

// The recording layer's get_Name writes what the action gives it.
void nameWillBe(QString const& text)
{
  // The text is captured by value because the action runs later, after this function has returned.
  // The log holds one action at a time: setting another replaces this one. Calls with other names
  // pass through it untouched.
  vqTestLog::get().action = [text](vqTestCall const& call) {
    if (call.name == "get_Name")
      *vqTestOutArg<QString>(call, 0) = text;
  };
}

// One text as UTF-16 on the implementation's side and as 32-bit characters on the add-in's side.
// The name labels the case in a failure message.
struct TextCase
{
  const char* name;
  QString written;              // what the implementation writes
  std::vector<wchar_t> expected; // what the add-in reads, without the terminator
};

TEST_F(ClientAdapters, TextsReadBackOneCharacterPerCodePoint)
{
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType);
  QString withNull = QStringLiteral("ab");
  // The string holds five units with the null as the third. The add-in reads up to the null, so
  // two characters are expected.
  withNull.append(QChar(0));
  withNull.append(QStringLiteral("cd"));
  QString lone = QStringLiteral("a");
  lone.append(QChar(0xD83D)); // a high surrogate with nothing after it
  lone.append(QStringLiteral("b"));
  const TextCase cases[] = {
    {"a character above U+FFFF", QString::fromUtf8("\xC3\x89tage \xF0\x9F\x98\x80"),
     {L'\u00C9', L't', L'a', L'g', L'e', L' ', static_cast<wchar_t>(0x1F600)}},
    {"U+0000 ends the text", withNull, {L'a', L'b'}},
    {"a lone surrogate", lone, {L'a', static_cast<wchar_t>(0xFFFD), L'b'}},
    {"empty", QString(), {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    nameWillBe(c.written);
    // Starts with other content, so the empty case proves that the text was replaced and not
    // merely left alone.
    vqString got(L"old content");
    EXPECT_EQ(layer->get_Name(&got), kTestStatus);
    // The pair for U+1F600 counts as one wchar_t here, which makes seven characters of the first
    // case. A wrong length ends the test before the loop could index past the end of the text.
    ASSERT_EQ(std::wcslen(got), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(static_cast<const wchar_t*>(got)[i], c.expected[i]) << "character " << i;
  }
}

TEST_F(ClientAdapters, ALayerNameWithU1F600GoesInAsAPairAndComesBackAsOneCharacter)
{
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType);
  const wchar_t name[] = {L'P', L'l', L'a', L'n', L' ', static_cast<wchar_t>(0x1F600), 0};
  QString received;
  // One action plays both parts: CreateLayer stores the text that arrived, get_Name hands the same
  // text out again. The name thus crosses the adapter in both directions. It is captured by
  // reference, since it is filled only during the calls.
  vqTestLog::get().action = [&](vqTestCall const& call) {
    if (call.name == "CreateLayer")
      received = call.args.at(0).text;
    if (call.name == "get_Name")
      *vqTestOutArg<QString>(call, 0) = received;
  };
  vqLayer_c* layer = nullptr;
  vqCreateObjectResult_e result = vqCreateObjectResult_Error;
  ASSERT_EQ(manager->CreateLayer(vqString(name), &layer, &result), kTestStatus);
  own(layer);
  // Seven UTF-16 units for six characters: index 5 holds the high surrogate and index 6 the low
  // one, which toUcs4() joins into 0x1F600 again.
  EXPECT_EQ(received.size(), 7) << "five characters and a surrogate pair";
  EXPECT_TRUE(received.at(5).isHighSurrogate());
  EXPECT_EQ(received.toUcs4().last(), 0x1F600u);
  ASSERT_NE(layer, nullptr);
  vqString back;
  EXPECT_EQ(layer->get_Name(&back), kTestStatus);
  // Back on the add-in's side the pair is one character again, so the length is six, the
  // terminator not counted.
  EXPECT_EQ(std::wcslen(back), 6u);
  EXPECT_EQ(std::wcscmp(back, name), 0);
}

// What an add-in passes arrives as Qt's decoder reads it, whether the text
// is copied unit by unit (below the surrogates) or decoded.
TEST_F(ClientAdapters, TextsGoInAsQtDecodesThem)
{
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType);
  QString received;
  // Takes down the text as the implementation received it, before anything is converted back, so
  // these cases test the inward direction alone.
  vqTestLog::get().action = [&](vqTestCall const& call) {
    if (call.name == "CreateLayer")
      received = call.args.at(0).text;
  };
  struct Case {
    const char* what;
    std::wstring text;
  } const cases[] = {
    {"empty", std::wstring()},
    {"plain", L"Layer 7"},
    {"accents and a CJK character", L"\u00C9tage \u56FE"},
    {"the last unit below the surrogates", std::wstring(1, wchar_t(0xD7FF))},
    {"a leading byte-order mark", L"\uFEFFPlan"},
    {"a surrogate as a code point", std::wstring(L"a") + wchar_t(0xDC00) + L"b"},
    {"private use above the surrogates", std::wstring(1, wchar_t(0xE000))},
    {"above U+FFFF", std::wstring(L"x") + wchar_t(0x1F600)},
    {"beyond U+10FFFF", std::wstring(L"x") + wchar_t(0x110000)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this marker the empty case would also pass if CreateLayer never reached the
    // implementation, because the string would be empty from the start.
    received = QStringLiteral("not called");
    vqLayer_c* layer = nullptr;
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    ASSERT_EQ(manager->CreateLayer(vqString(c.text.c_str()), &layer, &result), kTestStatus);
    own(layer);
    // Qt's own decoder gives the expected text, so the rule for odd input such as a byte-order
    // mark or a value beyond U+10FFFF is whatever Qt does, not a list kept here. The cast relies
    // on wchar_t being 32 bits wide.
    const QString expected = QString::fromUcs4(reinterpret_cast<const uint*>(c.text.c_str()), int(c.text.size()));
    EXPECT_EQ(received, expected);
    EXPECT_EQ(received.size(), expected.size());
  }
}

TEST_F(ClientAdapters, LongTextsCrossWhole)
{
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType);
  QString longText;
  // Even steps add U+1F600 and odd ones "x": 500 of each, which is 1000 characters but 1500 UTF-16
  // units. Mixing up the two lengths, or splitting a pair somewhere along the way, would show in
  // the checks below.
  for (int i = 0; i < 1000; ++i)
    longText.append(QString::fromUtf8(i % 2 ? "x" : "\xF0\x9F\x98\x80"));
  nameWillBe(longText);
  vqString got;
  EXPECT_EQ(layer->get_Name(&got), kTestStatus);
  EXPECT_EQ(std::wcslen(got), 1000u);
  EXPECT_EQ(vqTestQt(got), longText);
}

// A null out-pointer makes the call with the adapter's own value: the
// implementation fills that one (it writes values here) and the wrapper
// writes nothing back.
TEST_F(ClientAdapters, NullTextAndArrayOutPointersMakeTheCallWithTheAdaptersOwnValue)
{
  vqObject* layerImplementation = nullptr;
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType, &layerImplementation);
  vqObject* documentImplementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &documentImplementation);
  vqObject* managerImplementation = nullptr;
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType, &managerImplementation);
  // Makes the implementation write through the out-pointers it gets. A null handed on unchanged
  // would be written to as well, so the test needs this to mean anything.
  vqTestLog::get().writeValues = true;
  EXPECT_EQ(layer->get_Name(nullptr), kTestStatus);
  EXPECT_EQ(document->GetRegisteredApplications(nullptr), kTestStatus);
  EXPECT_EQ(manager->GetLayers(nullptr), kTestStatus);
  // The status alone does not show that a call got through; the count for each implementation
  // does, and it also shows that the call was made once.
  EXPECT_EQ(vqTestLog::get().count(layerImplementation, "get_Name"), 1);
  EXPECT_EQ(vqTestLog::get().count(documentImplementation, "GetRegisteredApplications"), 1);
  EXPECT_EQ(vqTestLog::get().count(managerImplementation, "GetLayers"), 1);
  // The casts give the three pairs one common type, which a braced list in a range-based for
  // needs.
  for (auto const& [self, name] : {std::make_pair(static_cast<const void*>(layerImplementation), "get_Name"),
                                   std::make_pair(static_cast<const void*>(documentImplementation),
                                                  "GetRegisteredApplications"),
                                   std::make_pair(static_cast<const void*>(managerImplementation), "GetLayers")}) {
    const vqTestCall* call = vqTestLog::get().last(self, name);
    ASSERT_NE(call, nullptr) << name;
    ASSERT_FALSE(call->args.empty()) << name;
    // The out-pointer is the last argument of each of these calls. The add-in passed null, so an
    // address here can only be the adapter's.
    EXPECT_NE(call->args.back().address, nullptr) << name << ": the implementation got no holder of the adapter's";
  }
}

TEST_F(ClientAdapters, EmptyListsBothWays)
{
  vqObject* documentImplementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &documentImplementation);
  vqBlockDefinition_c* block = nullptr;
  // An empty list of entities reaches the implementation as an empty list.
  EXPECT_EQ(document->CreateBlockDefinition(vqString(L"B"), vqString(L""), 0, 0, 0, vqLongArray(),
                                            vqObjectPtrArray(), vqBlockDefinitionEntities_e(0), &block),
            kTestStatus);
  own(block);
  const vqTestCall* call = vqTestLog::get().last(documentImplementation, "CreateBlockDefinition");
  ASSERT_NE(call, nullptr);
  // Arguments count from 0: the name, the text and three numbers come first, so the number array
  // is argument 5 and the list of entities argument 6.
  EXPECT_TRUE(call->args.at(5).numbers.empty());
  EXPECT_TRUE(call->args.at(6).objects.empty());
  // An empty list coming back empties the caller's array.
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "GetRegisteredApplications")
      vqTestOutArg<QList<QString*>>(c, 0)->clear();
  };
  vqStringArray names;
  // One old entry makes the difference between an array that was emptied and one that was never
  // touched.
  names.add(vqString(L"old"));
  EXPECT_EQ(document->GetRegisteredApplications(&names), kTestStatus);
  EXPECT_EQ(names.getSize(), 0u);
}

TEST_F(ClientAdapters, AListGetterReplacesTheArrayEvenOnFailureAndKeepsItWhenGone)
{
  vqObject* implementation = nullptr;
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType, &implementation);
  vqObjectPtrArray layers;
  ASSERT_EQ(manager->GetLayers(&layers), kTestStatus);
  ASSERT_EQ(layers.getSize(), 3u);
  // Has to come before the next GetLayers: that call replaces the array's content, and the
  // pointers in it would be lost to the test.
  ownAll(layers);
  vqObject* firstCall[] = {layers[0], layers[2]};
  // Again into the same array: only the new wrappers are in it; the first
  // call's still belong to the caller and still work.
  vqTestLog::get().status = 0;
  // The status is 0 this time, yet the array again receives three wrappers: the adapter writes the
  // list back whatever the implementation answers.
  ASSERT_EQ(manager->GetLayers(&layers), 0);
  ASSERT_EQ(layers.getSize(), 3u);
  ownAll(layers);
  for (vqObject* old : firstCall) {
    EXPECT_NE(layers[0], old);
    EXPECT_NE(layers[2], old);
    bool shown = false;
    // The status is changed from 0 to 1 so that the answer below has to come from the
    // implementation through the old wrapper.
    vqTestLog::get().status = 1;
    EXPECT_EQ(static_cast<vqLayer_c*>(old)->get_Shown(&shown), 1);
  }
  // From here on the wrapper has no object behind it. It answers 2 and returns the array as it got
  // it, unlike the call with status 0 above, which replaced the content.
  delete implementation;
  vqObjectPtrArray kept;
  kept.add(firstCall[0]);
  EXPECT_EQ(manager->GetLayers(&kept), 2);
  ASSERT_EQ(kept.getSize(), 1u);
  EXPECT_EQ(kept[0], firstCall[0]) << "without a peer the array keeps what it held";
}

TEST_F(ClientAdapters, AMixedListGoesInAsItsObjectsAndTheCallersArrayStaysAsItWas)
{
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  vqObject* circleImplementation = nullptr;
  vqCircle_c* circle = wrap<vqCircle_c>(vqCircleType, &circleImplementation);
  vqObject* goneImplementation = nullptr;
  vqLayer_c* gone = wrap<vqLayer_c>(vqLayerType, &goneImplementation);
  // The wrapper outlives its implementation, which gives the list an entry that is not null but
  // has no object to pass on.
  delete goneImplementation;
  vqObject* implementation = nullptr;
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType, &implementation);
  vqObjectPtrArray entities;
  // The circle goes in before the line although it was wrapped after it, so the expected list
  // shows the order of the array and not that of creation.
  entities.add(circle);
  entities.add(static_cast<vqObject*>(nullptr));
  entities.add(gone);
  entities.add(line);
  EXPECT_EQ(manager->RemoveColorOverrides(entities), kTestStatus);
  const vqTestCall* call = vqTestLog::get().last(implementation, "RemoveColorOverrides");
  ASSERT_NE(call, nullptr);
  // The received pointers are the implementations, not the wrappers the add-in put in. Four
  // entries shrink to two.
  EXPECT_EQ(call->args.at(0).objects, (QList<vqObject*>{circleImplementation, lineImplementation}))
    << "in order, without the null and the gone entries";
  ASSERT_EQ(entities.getSize(), 4u);
  EXPECT_EQ(entities[0], circle);
  EXPECT_EQ(entities[1], nullptr);
  EXPECT_EQ(entities[2], gone);
  EXPECT_EQ(entities[3], line);
}

TEST_F(ClientAdapters, NumberArraysInAreCopiedAndOutAreReplaced)
{
  vqObject* implementation = nullptr;
  vqSketchManager_c* sketch = wrap<vqSketchManager_c>(vqSketchManagerType, &implementation);
  vqDoubleArray coordinates;
  // Six numbers for three points, (0, 0), (10, 0) and (10, 10); the implementation must receive
  // them flat and in this order.
  for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0})
    coordinates.add(v);
  vqPolyLine_c* polyline = nullptr;
  EXPECT_EQ(sketch->InsertPolyline2D(coordinates, true, &polyline), kTestStatus);
  own(polyline);
  const vqTestCall* call = vqTestLog::get().last(implementation, "InsertPolyline2D");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args.at(0).numbers, (std::vector<double>{0, 0, 10, 0, 10, 10}));
  EXPECT_EQ(coordinates.getSize(), 6u);
  // Bytes out: the implementation's list replaces the array's content.
  vqApplication_c* app = applicationWrapper();
  vqTestLog::get().action = [](vqTestCall const& c) {
    if (c.name == "GetPreviewBitmap") {
      // Argument 0 is the file name, so the list of bytes is argument 1.
      auto* bytes = vqTestOutArg<QList<unsigned char>>(c, 1);
      bytes->append(0x42);
      bytes->append(0x4D);
    }
  };
  vqByteArray bitmap;
  // The array starts with one byte of its own. Appending would give three entries with 7 in front;
  // two entries beginning with 0x42 show that the content was replaced.
  bitmap.add(7);
  bool made = false;
  EXPECT_EQ(app->GetPreviewBitmap(vqString(L"plan.dxf"), &bitmap, &made), kTestStatus);
  ASSERT_EQ(bitmap.getSize(), 2u);
  EXPECT_EQ(bitmap[0], 0x42);
  EXPECT_EQ(bitmap[1], 0x4D);
}

} // namespace
