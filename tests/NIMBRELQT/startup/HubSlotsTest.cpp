// The service hub's interface as outside libraries bind to it: every
// operation stands in its slot of the prescribed table (read from the
// compiler's own pointers to members, Itanium layout: the two destructor
// entries first), and the application's hub fills each of them.
#include "CJxSystemServicesImpl.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>

namespace {

// Gives the position of a virtual member function in its class's table, counted from 0. For a
// virtual member, the Itanium pointer holds the byte offset into the table plus one. With 8-byte
// pointers, a stored 17 gives (17 - 1) / 8 = slot 2. No object is needed, and nothing is called.
template <class P> long slotOf(P p)
{
  // Mirrors the two words of such a pointer, in this order. The second one, the adjustment of the
  // object pointer, is copied but plays no part in the result.
  struct Raw {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } raw;
  // A compiler with another size of member pointer stops here at build time, before the copy below
  // could read past the pointer or leave part of raw unset.
  static_assert(sizeof(P) == sizeof(Raw), "Itanium pointer to member");
  // The language has no cast from a member pointer to an integer or a struct, so the bytes are
  // copied.
  std::memcpy(&raw, &p, sizeof(raw));
  // An even first word is the plain address of a function. The -1 it leads to can never equal an
  // expected slot, since the smallest one is 2, so an operation that stops being virtual fails the
  // test.
  if ((raw.ptr & 1) == 0)
    return -1;  // not virtual
  return long((raw.ptr - 1) / sizeof(void*));
}

using S = CJxSystemServices;
using P = S::CJxExpressionParserData;

// One row pairs the position written down by hand with the position the compiler chose. The two
// must stay independent: deriving number from slot would make the test prove nothing.
struct Slot {
  int number;  // in the table, from 1
  // Used only in the failure message, where the text in brackets tells overloads apart.
  const char* name;
  long slot;
};

// The commas in the casts below are harmless to the macro because they stand inside the
// parentheses of a parameter list. A comma between angle brackets alone would split the argument.
#define SLOT(n, name, member) Slot{n, name, slotOf(member)}

// Overloaded operations need the static_cast, as a bare &S::FileDialog does not say which function
// is meant. The cast also pins the signature, so a changed parameter type there breaks the build.
// A virtual function inserted into the interface before Write would move Write from slot 6 to 7,
// and every row after it would fail as well.
const Slot kSlots[] = {
  SLOT(1, "GetPassword", &S::GetPassword),
  SLOT(2, "AuditPrintReport", &S::AuditPrintReport),
  SLOT(3, "FindFile", &S::FindFile),
  SLOT(4, "IsValidFileName", &S::IsValidFileName),
  SLOT(5, "Write", &S::Write),
  SLOT(6, "WriteLine", &S::WriteLine),
  SLOT(7, "GetMainFrame", &S::GetMainFrame),
  SLOT(8, "MessageBox", &S::MessageBox),
  SLOT(9, "GetJxDocumentManager", &S::GetJxDocumentManager),
  SLOT(10, "GetHostAppServices", &S::GetHostAppServices),
  SLOT(11, "GetSystemServices", &S::GetSystemServices),
  SLOT(12, "SendStringToExecute(text)", static_cast<OdResBufPtr (S::*)(const CJxString&, const P*)>(&S::SendStringToExecute)),
  SLOT(13, "SendStringToExecute(...)", static_cast<OdResBufPtr (S::*)(const P*, int, ...)>(&S::SendStringToExecute)),
  SLOT(14, "SendStringToExecute(va_list)", &S::SendStringToExecuteV),
  SLOT(15, "SendStringToExecute(chain)", static_cast<OdResBufPtr (S::*)(const P*, OdResBufPtr)>(&S::SendStringToExecute)),
  SLOT(16, "SendStringToExecute(document, chain)",
       static_cast<OdResBufPtr (S::*)(CJxDocument*, const P*, OdResBufPtr)>(&S::SendStringToExecute)),
  SLOT(17, "QueueExpr(chain)", static_cast<void (S::*)(OdResBufPtr)>(&S::QueueExpr)),
  SLOT(18, "QueueExpr(...)", static_cast<void (S::*)(int, ...)>(&S::QueueExpr)),
  SLOT(19, "GetJxGDIDevice", &S::GetJxGDIDevice),
  SLOT(20, "CreateRasterImage", &S::CreateRasterImage),
  SLOT(21, "GetAvailableFonts", &S::GetAvailableFonts),
  SLOT(22, "GetJxProfileManager", &S::GetJxProfileManager),
  SLOT(23, "GetJxIO", &S::GetJxIO),
  SLOT(24, "GetJxApplications", &S::GetJxApplications),
  SLOT(25, "ActivateRibbon", &S::ActivateRibbon),
  SLOT(26, "GetIApplication", &S::GetIApplication),
  SLOT(27, "FileDialog(one file)",
       static_cast<int (S::*)(CJxUserIO::_FileNameRetVal*, CJxString*, int, CJxUserIO::_FileNameType,
                              const CJxString&, const CJxString&, const CJxString&, const CJxString&, int*, CJxString*,
                              CJxUserIO::_FileNameFlags, OdCodePageId**)>(&S::FileDialog)),
  SLOT(28, "FileDialog(several files)",
       static_cast<int (S::*)(CJxUserIO::_FileNameRetVal*, std::vector<CJxString>*, int, CJxUserIO::_FileNameType,
                              const CJxString&, const CJxString&, const CJxString&, const CJxString&, int*, CJxString*,
                              CJxUserIO::_FileNameFlags, OdCodePageId**)>(&S::FileDialog)),
  SLOT(29, "GetJxUI", &S::GetJxUI),
  SLOT(30, "Help", &S::Help),
  SLOT(31, "ExitApplication", &S::ExitApplication),
  SLOT(32, "IsApplicationExiting", &S::IsApplicationExiting),
  SLOT(33, "GetJxNetworkAccessManager", &S::GetJxNetworkAccessManager),
  SLOT(34, "CreateGeometryClipper", &S::CreateGeometryClipper),
  SLOT(35, "GetInitialDirPath", &S::GetInitialDirPath),
  SLOT(36, "SetInitialDirPath", &S::SetInitialDirPath),
  SLOT(37, "GetObjectManager", &S::GetObjectManager),
  SLOT(38, "CreateBagFiler", &S::CreateBagFiler),
  SLOT(39, "userBreak", &S::userBreak),
  SLOT(40, "SetUserBreak", &S::SetUserBreak),
  SLOT(41, "GetInferencePointManager", &S::GetInferencePointManager),
  SLOT(42, "GetSystemCodepage", &S::GetSystemCodepage),
  SLOT(43, "SetSystemCodepage", &S::SetSystemCodepage),
  SLOT(44, "DoVerb", &S::DoVerb),
  SLOT(45, "AddOleDataToClipboard", &S::AddOleDataToClipboard),
  SLOT(46, "GetGeomUtils", &S::GetGeomUtils),
  SLOT(47, "GetModelerManufacture", &S::GetModelerManufacture),
  SLOT(48, "GetVersion(numbers)", static_cast<bool (S::*)(int&, int&, int&, int&)>(&S::GetVersion)),
  SLOT(49, "GetVersion(text)", static_cast<CJxString (S::*)()>(&S::GetVersion)),
  SLOT(50, "GetAppDataVersion", &S::GetAppDataVersion),
  SLOT(51, "GetOpenDefaultExtension", &S::GetOpenDefaultExtension),
  SLOT(52, "DisableUI", &S::DisableUI),
  SLOT(53, "GetJxActionMacroManager", static_cast<CJxActionMacroManager* (S::*)()>(&S::GetJxActionMacroManager)),
  SLOT(54, "GetJxActionMacroManager const",
       static_cast<const CJxActionMacroManager* (S::*)() const>(&S::GetJxActionMacroManager)),
  SLOT(55, "CreateDrawablePreview", &S::CreateDrawablePreview),
  SLOT(56, "ShowPropertiesWindow", &S::ShowPropertiesWindow),
  SLOT(57, "GetJxExtendedApi", &S::GetJxExtendedApi),
  SLOT(58, "GetJxMFCUIImpl", &S::GetJxMFCUIImpl),
  SLOT(59, "GetJxLISPModule", &S::GetJxLISPModule),
  SLOT(60, "GetJxApplicationsImpl", &S::GetJxApplicationsImpl),
  SLOT(61, "GetVSTA", &S::GetVSTA),
  SLOT(62, "OnIdle", &S::OnIdle),
  SLOT(63, "OnDWGDirectInitialized", &S::OnDWGDirectInitialized),
  SLOT(64, "OnDWGDirectUninitialized", &S::OnDWGDirectUninitialized),
  SLOT(65, "OnMainFrameCreated", &S::OnMainFrameCreated),
  SLOT(66, "OnMainFrameAboutToDestroy", &S::OnMainFrameAboutToDestroy),
  SLOT(67, "OnArxDllInitialized", &S::OnArxDllInitialized),
  SLOT(68, "OnArxDllUninitialized", &S::OnArxDllUninitialized),
};
#undef SLOT

// A hub of one operation more: it lands right behind the table.
class Extended : public CJxSystemServicesImpl {
public:
  // Only its member pointer is taken, so the body never runs. A new virtual function goes to the
  // end of the inherited table, which makes its slot the length of the table before it.
  virtual int OneMore() { return 0; }
};

} // namespace

TEST(HubSlots, EveryOperationStandsInItsSlotOfTheTable)
{
  // The loop below cannot notice a row that was deleted, so the count is checked first, and a
  // wrong count ends the test.
  ASSERT_EQ(sizeof(kSlots) / sizeof(kSlots[0]), 68u);
  // The expected slot is the number plus one: two destructor entries come first, and numbers start
  // at 1 while slots start at 0. GetPassword, number 1, is in slot 2, and operation 68 is in slot
  // 69, which leaves 70 for OneMore. The check does not stop at a failure, so one run lists every
  // shifted operation.
  for (const Slot& s : kSlots)
    EXPECT_EQ(s.slot, long(s.number) + 1) << s.name << " is operation " << s.number;
  // Nothing lies between the table's last operation and the hub's own.
  EXPECT_EQ(slotOf(&Extended::OneMore), 70) << "the interface holds exactly the 68 operations";
}
