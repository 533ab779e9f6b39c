// The singleton and the library entry: its life through getVqInterface,
// connect and disConnect, the translator of "vqinterface.qm" whether the file
// is there, garbage or missing, the application wrapper kept past disConnect,
// and add-ins connected through their entry.
#include "vqInterfaceTestSupport.h"

#include <vqApplication_c.h>
#include <vqConnection.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <functional>

namespace {

// Counts the language changes that installing or removing a translator sends.
class LanguageChanges : public QObject
{
public:
  // The constructor also makes sure that the core application exists, since the filter needs an
  // object to sit on. Counting starts at zero with each instance.
  LanguageChanges() { vqTestCoreApplication()->installEventFilter(this); }
  ~LanguageChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::LanguageChange)
      ++count;
    // False lets the event go on to its receiver, so watching does not change what the application
    // does.
    return false;
  }
  int count = 0;
};

// Gives each test an application implementation object but no singleton: the test itself decides
// when to call getVqInterface() and connect.
class Singleton : public ::testing::Test
{
protected:
  void SetUp() override
  {
    vqTestCoreApplication();
    // Removes a singleton that an earlier test left behind, so that the next getVqInterface()
    // makes a new one.
    destroyVqInterface();
    root = new vqObject;
    vqTestLog::get().reset(root);
    application = new vqApplication_t;
  }
  void TearDown() override
  {
    // The order matters: the singleton goes while the application still exists, because the
    // interface object hangs under it and the event manager is its listener. Both objects the
    // fixture owns are deleted after that.
    vqTestLog::get().reset(nullptr);
    destroyVqInterface();
    delete application;
    delete root;
  }
  // The implementation object answers GetMessageFolder with this folder.
  void messageFolder(QString const& folder)
  {
    // The folder is captured by value because the action runs later, during connect, when the
    // caller's string may be gone. Other calls pass through untouched.
    vqTestLog::get().action = [folder](vqTestCall const& call) {
      if (call.name == "GetMessageFolder")
        *static_cast<QString*>(const_cast<void*>(call.args.at(0).address)) = folder;
    };
  }

  vqObject* root = nullptr;
  vqApplication_t* application = nullptr;
};

TEST_F(Singleton, IsMadeOnceUntilItIsDisconnected)
{
  vqInterface_x* first = getVqInterface();
  EXPECT_EQ(getVqInterface(), first);
  vqApplication* face = first->getVqApplicationI();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getVqType(), vqApplicationType);
  EXPECT_EQ(face->getVqParent(), nullptr) << "no parent before connect";
  EXPECT_EQ(vqTestListenerOf(application), nullptr);

  first->connect(application);
  EXPECT_EQ(face->getVqParent(), application);
  first->disConnect();

  // A new singleton may get the address of the old one, so comparing the pointers would prove
  // nothing. The interface object without a parent shows that this one was never connected.
  vqInterface_x* second = getVqInterface();
  ASSERT_NE(second, nullptr);
  vqApplication* newFace = second->getVqApplicationI();
  EXPECT_EQ(newFace->getVqParent(), nullptr) << "a new singleton with an unconnected application";
  EXPECT_EQ(application->getVqChildren()->getSize(), 0u) << "the old interface object left its parent";
  destroyVqInterface();
  destroyVqInterface(); // without a singleton: nothing
}

TEST_F(Singleton, ConnectHangsTheApplicationUnderItsImplementationAndListens)
{
  // A child that is there before connect, so that "last child" means something: the interface
  // object must be added behind it.
  vqObject* other = new vqObject;
  other->setVqParent(application);
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  vqApplication* face = s->getVqApplicationI();
  ASSERT_EQ(application->getVqChildren()->getSize(), 2u);
  EXPECT_EQ((*application->getVqChildren())[1], face) << "the last child";
  EXPECT_NE(vqTestListenerOf(application), nullptr) << "the event manager is the listener";
  // The journal entry shows that connect asks for the folder through the interface object, and the
  // count that the question reached the implementation object exactly once.
  EXPECT_EQ(vqNewestJournalEntry(), "vqApplication_i::GetMessageFolder");
  EXPECT_EQ(vqTestLog::get().count(application, "GetMessageFolder"), 1) << "through the interface object";
}

// A translation file with one message: magic, the hash table and the
// message block, as the translator reads them.
QByteArray translationFile(const char* context, const char* source, QString const& translation)
{
  // Writes the highest byte first, whatever the machine's own byte order: 26 becomes 00 00 00 1a.
  auto be32 = [](QByteArray& b, quint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      b.append(static_cast<char>((v >> shift) & 0xff));
  };
  // Builds one section as a tag byte, a four-byte length and the data. The file's two blocks and
  // the fields inside a message share this form.
  auto tagged = [&](QByteArray& b, char tag, QByteArray const& data) {
    b.append(tag);
    be32(b, data.size());
    b.append(data);
  };
  QByteArray message, utf16;
  // The text is stored as UTF-16 with the high byte first, so "S" (U+0053) gives 00 53 and the 13
  // letters of "Schnittstelle" give 26 bytes.
  for (QChar ch : translation) {
    utf16.append(static_cast<char>(ch.unicode() >> 8));
    utf16.append(static_cast<char>(ch.unicode() & 0xff));
  }
  tagged(message, 3, utf16);   // translation
  tagged(message, 6, source);  // source text
  tagged(message, 7, context); // context
  message.append('\x01');      // end
  // The translator finds a message by this hash of its source text, so it must match the
  // translator's own calculation exactly. Each step shifts by four bits and adds a character: "In"
  // gives 0x49 * 16 + 0x6e = 0x4fe. Once the top four bits fill, they are folded into the low byte
  // and cleared, which keeps the value below 2^28.
  quint32 h = 0;
  for (const char* k = source; *k; ++k) {
    h = (h << 4) + static_cast<unsigned char>(*k);
    const quint32 g = h & 0xf0000000;
    if (g)
      h ^= g >> 24;
    h &= ~g;
  }
  QByteArray hashes;
  // A hash of 0 is stored as 1, as the translator does on lookup. The second number is the
  // message's offset in the message block: 0, as there is only one.
  be32(hashes, h ? h : 1);
  be32(hashes, 0);
  const char magic[] = {'\x3c', '\xb8', '\x64', '\x18', '\xca', '\xef', '\x9c', '\x95',
                        '\xcd', '\x21', '\x1c', '\xbf', '\x60', '\xa1', '\xbd', '\xdd'};
  QByteArray file(magic, sizeof magic);
  tagged(file, '\x42', hashes);
  tagged(file, '\x69', message);
  return file;
}

void writeFile(QString const& path, QByteArray const& data)
{
  QFile f(path);
  // A failed assertion leaves only this function, not the test that called it; the failure is
  // still recorded. The file is closed, and its data flushed, when f goes out of scope.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

struct TranslationCase
{
  const char* name;
  std::function<void(QString const& folder)> make;
  bool loads; // the translator holds the message afterwards
};

// Only the first entry gives a usable translation. In the others connect must still complete and
// the text must stay untranslated.
const TranslationCase kTranslations[] = {
  {"a_translation",
   [](QString const& f) {
     writeFile(f + "/vqinterface.qm", translationFile("vqInterface", "Interface", QString::fromUtf8("Schnittstelle")));
   },
   true},
  {"absent", [](QString const&) {}, false},
  {"empty", [](QString const& f) { writeFile(f + "/vqinterface.qm", QByteArray()); }, false},
  {"garbage", [](QString const& f) { writeFile(f + "/vqinterface.qm", QByteArray(4096, '\x5a')); }, false},
  {"a_translation_cut_short",
   [](QString const& f) {
     // 20 bytes are the 16 of the magic, the tag of the hash table and three of its four length
     // bytes, so the file ends in the middle of a length.
     writeFile(f + "/vqinterface.qm", translationFile("vqInterface", "Interface", "Schnittstelle").left(20));
   },
   false},
  {"a_translation_header_with_garbage_behind_it",
   [](QString const& f) {
     QByteArray data = translationFile("vqInterface", "Interface", "x").left(16);
     // Behind a valid magic stands a hash table that claims 0xffffffff bytes, while only 300
     // follow. The loader has to notice that the length runs past the end.
     data.append("\x42\xff\xff\xff\xff");
     data.append(QByteArray(300, '\xff'));
     writeFile(f + "/vqinterface.qm", data);
   },
   false},
  {"a_folder_named_like_the_file", [](QString const& f) { QDir(f).mkdir("vqinterface.qm"); }, false},
};

class Translation : public Singleton, public ::testing::WithParamInterface<TranslationCase>
{
};

// Installing a translator that holds messages, and withdrawing any installed
// one, tells the application of a language change; an empty one is installed
// silently. The counts below follow from that.
TEST_P(Translation, ConnectCompletesAndInstallsTheTranslator)
{
  const TranslationCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  c.make(folder.path());
  messageFolder(folder.path());
  // Made before connect, so that the first installation is counted too.
  LanguageChanges changes;
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  EXPECT_EQ(changes.count, c.loads ? 1 : 0);
  // Without a matching message translate() returns the source text, so "Interface" shows that
  // nothing was loaded.
  EXPECT_EQ(QCoreApplication::translate("vqInterface", "Interface"),
            c.loads ? QString("Schnittstelle") : QString("Interface"));
  EXPECT_EQ(vqNewestJournalEntry(), "vqApplication_i::GetMessageFolder");
  EXPECT_EQ(s->getVqApplicationI()->getVqParent(), application);

  // A second connect replaces the first translator: the first is withdrawn
  // (a change, as it was installed), the second installed.
  s->connect(application);
  // With a translation: 1 so far, plus 1 for withdrawing the first and 1 for installing the
  // second, gives 3. Without one: 0 plus 1 for the withdrawal gives 1, as the empty translator is
  // installed silently.
  EXPECT_EQ(changes.count, c.loads ? 3 : 1);
  // The interface object was already under the application, and the second connect must not hang
  // it there twice.
  EXPECT_EQ(application->getVqChildren()->getSize(), 1u);

  // Deleting the singleton withdraws its translator.
  s->disConnect();
  EXPECT_EQ(changes.count, c.loads ? 4 : 2);
  EXPECT_EQ(QCoreApplication::translate("vqInterface", "Interface"), QString("Interface"));
}

INSTANTIATE_TEST_SUITE_P(MessageFile, Translation, ::testing::ValuesIn(kTranslations),
                         [](const ::testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

TEST_F(Singleton, DisconnectWithdrawsTheEventManagerFirst)
{
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  vqApplication* face = s->getVqApplicationI();
  vqApplicationEvents_t sink;
  // With a sink registered the event manager has somebody to tell, so disConnect is tested with a
  // listener in use.
  ASSERT_EQ(face->RegisterEvents(&sink), 1);
  ASSERT_NE(vqTestListenerOf(application), nullptr);
  s->disConnect();
  // A late event (a queued idle request, say) reaches nothing.
  EXPECT_EQ(vqTestListenerOf(application), nullptr);
  EXPECT_EQ(application->getVqChildren()->getSize(), 0u);
}

TEST_F(Singleton, AWrapperKeptPastDisconnectAnswersTwo)
{
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  // The caller owns this wrapper and deletes it below. The copy is a second, separate handle to
  // the same application.
  vqApplication_c* wrapper = vqInterface::getVqApplicationC(s->getVqApplicationI());
  vqApplication_c copy(wrapper);
  bool visible = false;
  // connect has already logged its question for the message folder; clearing leaves just the next
  // call to count.
  vqTestLog::get().calls.clear();
  EXPECT_EQ(wrapper->get_Visible(&visible), kTestStatus);
  ASSERT_EQ(vqTestLog::get().calls.size(), 1u);
  // A plain bool needs no conversion, so the implementation object gets the caller's own address
  // rather than that of a holder.
  EXPECT_EQ(vqTestLog::get().calls[0].args[0].address, &visible);
  EXPECT_EQ(wrapper->IsSame(&copy), 1);
  EXPECT_EQ(wrapper->IsSame(nullptr), 0);

  s->disConnect();
  vqTestLog::get().calls.clear();
  // Past disConnect the wrapper must not touch the deleted interface object. It answers 2, which
  // differs from the 0 and 1 that IsSame gave above.
  EXPECT_EQ(wrapper->get_Visible(&visible), 2);
  EXPECT_EQ(copy.put_Visible(true), 2);
  EXPECT_EQ(wrapper->IsSame(&copy), 2);
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "nothing reaches the implementation object";
  delete wrapper;
  EXPECT_EQ(copy.get_Visible(&visible), 2) << "the copy outlives the wrapper it was made from";
}

// ----------------------------------------------------------------- add-ins

struct AddinCase
{
  const char* library;
  bool connected;
  int calls; // calls of its connectToVellmark
};

// The four libraries cover an entry that accepts, one that refuses, one that throws, and none at
// all. A throwing entry must end as a plain false and not as an exception in the caller.
const AddinCase kAddins[] = {
  {"libvqTestAddinAccepting.so", true, 1},
  {"libvqTestAddinRefusing.so", false, 1},
  {"libvqTestAddinThrowing.so", false, 1},
  {"libvqTestAddinWithoutEntry.so", false, 0},
};

class Addins : public Singleton, public ::testing::WithParamInterface<AddinCase>
{
};

TEST_P(Addins, ConnectThroughTheirEntry)
{
  const AddinCase& c = GetParam();
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  // Each library is connected twice, with a zero and a non-zero cookie, and both must give the
  // same answer.
  for (int cookie : {0, 7}) {
    QLibrary library(QString(TS_ADDIN_DIR) + "/" + c.library);
    EXPECT_EQ(s->ConnectCppAddinToVellmark(&library, cookie), c.connected) << "cookie " << cookie;
    ASSERT_TRUE(library.isLoaded()) << "resolving loads the library";
    // A library that exports this function reports what its entry received; for one without it,
    // only the number of calls is checked.
    if (auto seen = reinterpret_cast<void (*)(bool*, int*, int*, int*)>(library.resolve("vqTestAddinSeen"))) {
      bool first = false;
      int type = 0, visibleStatus = 0, calls = 0;
      seen(&first, &type, &visibleStatus, &calls);
      EXPECT_TRUE(first);
      EXPECT_EQ(type, vqApplicationType);
      EXPECT_EQ(visibleStatus, kTestStatus) << "the wrapper reaches the application";
      EXPECT_GE(calls, 1);
    } else {
      auto calls = reinterpret_cast<int (*)()>(library.resolve("vqTestAddinCalls"));
      ASSERT_NE(calls, nullptr);
      // The library stays loaded when the QLibrary object goes, so its counter keeps running: a
      // refusing add-in shows 1 after cookie 0 and 2 after cookie 7, one without an entry 0 both
      // times.
      EXPECT_EQ(calls(), c.calls * (cookie == 0 ? 1 : 2)) << "nothing else is called";
    }
  }
  // The accepting add-in owns its wrapper; past disConnect it answers 2.
  QLibrary library(QString(TS_ADDIN_DIR) + "/" + c.library);
  // The pointer is fetched from the library that is still loaded, so it is the wrapper handed over
  // in the loop. The release function comes last, after the final use of that wrapper.
  if (auto app = reinterpret_cast<vqApplication_c* (*)()>(library.resolve("vqTestAddinApplication"))) {
    ASSERT_NE(app(), nullptr);
    s->disConnect();
    bool visible;
    EXPECT_EQ(app()->get_Visible(&visible), 2);
    reinterpret_cast<void (*)()>(library.resolve("vqTestAddinRelease"))();
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, Addins, ::testing::ValuesIn(kAddins),
                         [](const ::testing::TestParamInfo<AddinCase>& info) {
                           // Cuts the common prefix and the three characters of ".so":
                           // "libvqTestAddinAccepting.so" becomes "Accepting". The dot has to go,
                           // since a test name may hold only letters, digits and underscores.
                           const std::string n = info.param.library;
                           return n.substr(std::string("libvqTestAddin").size(),
                                           n.size() - std::string("libvqTestAddin").size() - 3);
                         });

TEST_F(Singleton, NoLibraryConnectsNothing)
{
  vqInterface_x* s = getVqInterface();
  s->connect(application);
  // Both a null library and one whose file does not exist must give false, without a crash or an
  // exception.
  EXPECT_FALSE(s->ConnectCppAddinToVellmark(nullptr, 0));
  QLibrary missing(QString(TS_ADDIN_DIR) + "/libvqTestAddinMissing.so");
  EXPECT_FALSE(s->ConnectCppAddinToVellmark(&missing, 0));
}

} // namespace
