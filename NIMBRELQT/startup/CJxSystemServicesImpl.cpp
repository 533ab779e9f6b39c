/*
 * Sets up and tears down the application's service hub and answers its simpler requests. The
 * constructor derives the system code page from the locale, then registers the maker of document
 * parts and the drawing histories; the destructor takes both back. Several getters hand out the
 * address of a member, so those pointers are good only as long as the hub lives. Others depend on
 * the state of the run, such as the object manager, which needs a kit start count above 0.
 */
#include "CJxSystemServicesImpl.h"
#include <CJxObjectManager.h>
#include "JxUserBreak.h"
#include "CJxDocumentPartsImpl.h"
#include "CJxEventFilter.h"
#include "CJxApplication.h"
#include "CJxMainWindowImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxNetworkAccessManagerImpl.h"
#include "JxStartupChecks.h"
#include <CJxCommand.h>
#include <CJxGeometryClipperImpl.h>
#include <CJxLayoutControl.h>
#include <CJxPlotSettingsBase.h>
#include <OdError.h>
#include <OdCharMapper.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

namespace {
// Qt 5 languages by the kit code page of their ANSI code page.
struct CodePageLanguages { OdCodePageId codePage; std::initializer_list<int> languages; };
const CodePageLanguages kCodePageTable[] = {
  {CP_ANSI_1252, {1, 5, 14, 19, 24, 26, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 42, 44, 51, 57, 58, 70, 78,
                  85, 91, 94, 111, 114, 134, 141, 145, 159}},
  {CP_ANSI_1250, {6, 27, 28, 50, 90, 95, 100, 108, 109, 142}},
  {CP_ANSI_1251, {20, 22, 74, 96, 116, 118, 126, 129, 131}},
  {CP_ANSI_1253, {43}},
  {CP_ANSI_1254, {12, 125}},
  {CP_ANSI_1255, {48}},
  {CP_ANSI_1256, {8, 89, 130}},
  {CP_ANSI_1257, {71, 73}},
  {CP_ANSI_874, {120}},
  {CP_ANSI_932, {59}},
  {CP_ANSI_949, {66}},
  {CP_ANSI_950, {25}},
  {CP_ANSI_1258, {132}},
  {CP_ASCII, {2, 3, 4, 7, 9, 10, 11, 13, 15, 16, 17, 18, 21, 23, 41, 45, 46, 47, 49, 52, 53, 54, 55, 56, 60, 61,
              62, 63, 64, 65, 67, 68, 72, 75, 76, 77, 79, 80, 82, 83, 84, 86, 87, 88, 92, 93, 97, 99, 104, 105,
              110, 112, 113, 117, 119, 121, 122, 124, 128, 133, 135, 136, 137, 138, 139, 140, 143, 144, 146, 147,
              148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 160, 161, 162, 163, 164, 165, 166}},
};
}

// Looks the language up in the table and converts the row's kit code page to its ANSI number and
// back. Language 43, for example, stands in the CP_ANSI_1253 row. The scan does not stop at a
// match, so if two rows named one language, the later would win.
OdCodePageId CJxSystemServicesImpl::CodePageOfLanguage(int qtLanguage)
{
  int ansi = 0;
  for (const CodePageLanguages& entry : kCodePageTable)
    for (int language : entry.languages)
      if (language == qtLanguage)
        ansi = OdCharMapper::acadCpToAnsiCp(entry.codePage);
  // A language that no row names arrives here with 0, and the mapper's answer for 0 is the result.
  return OdCharMapper::ansiCpToAcadCp(ansi);
}

CJxSystemServicesImpl::CJxSystemServicesImpl()
{
  m_systemCodePage = CodePageOfLanguage(int(QLocale::system().language()));
  m_userBreak = false;
  CJxLayoutControl::SetFeaturePrintConfigurations(CJxPlotSettingsBase::defaultStorageType() == 4,
                                                  &CJxLayout_layoutSettings);
  // The documents its manager makes get their user input, host C interface
  // and LISP link from the application's own classes.
  CJxDocumentParts::SetMaker(&CJxDocumentPartsImpl::Make);
  InstallDrawingHistories(true);
}

CJxSystemServicesImpl::~CJxSystemServicesImpl()
{
  RemoveTemporaryFiles();
  InstallDrawingHistories(false);
  // The maker is registered through a static call, not held in this object, so it has to be
  // withdrawn here.
  CJxDocumentParts::SetMaker(nullptr);
  delete m_networkAccessManager;
}

void CJxSystemServicesImpl::RemoveTemporaryFiles()
{
  RemoveDownloads();
  delete m_tempFolderLock;
  // Clearing the pointer lets this run more than once: the destructor calls it too, and would
  // otherwise delete the same file object twice.
  m_tempFolderLock = nullptr;
}

CJxMainFrame* CJxSystemServicesImpl::GetMainFrame() { return GetApp() ? GetApp()->GetMainFrame() : nullptr; }

OdDbHostAppServices* CJxSystemServicesImpl::GetHostAppServices() { return m_hostAppServices; }

// The kernel's object manager, while the kit runs.
CJxObjectManager* CJxSystemServicesImpl::GetObjectManager()
{
  return m_kitStartCount > 0 ? CJxObjectManager::GetObjectManager() : nullptr;
}

OdSmartPtr<CJxGeometryClipper> CJxSystemServicesImpl::CreateGeometryClipper()
{
  try {
    // Callers must expect a null pointer, since a kit error raised here is not passed on to them.
    return CJxGeometryClipper::cast(CJxGeometryClipperImpl::createObject().get());
  } catch (const OdError&) {
    // Not registered: the kit is not running.
    return CJxGeometryClipperPtr();
  }
}

CJxProfileManager* CJxSystemServicesImpl::GetJxProfileManager() { return &m_profileManager; }

CJxApplications* CJxSystemServicesImpl::GetJxApplications() { return &m_applications; }
CJxUI* CJxSystemServicesImpl::GetJxUI() { return &m_ui; }
CJxActionMacroManager* CJxSystemServicesImpl::GetJxActionMacroManager() { return &m_macroManager; }
const CJxActionMacroManager* CJxSystemServicesImpl::GetJxActionMacroManager() const { return &m_macroManager; }

// Filled in by a module that offers the automation application object.
extern "C" {
// C linkage and default visibility let a separately loaded module find these pointers by name.
// Until one sets the first, GetIApplication answers null.
__attribute__((visibility("default"))) void* (*g_pGetIApplication)() = nullptr;
__attribute__((visibility("default"))) void (*g_pRegisterCOM)() = nullptr;
__attribute__((visibility("default"))) void (*g_pUnRegisterCOM)() = nullptr;
}

void* CJxSystemServicesImpl::GetIApplication() { return g_pGetIApplication ? g_pGetIApplication() : nullptr; }

void CJxSystemServicesImpl::PollUserBreak()
{
  // Without an application filter there is nothing to poll, and the call does nothing.
  if (CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter())
    filter->PollUserBreak();
}

bool CJxSystemServicesImpl::userBreak()
{
  // Reading a break set through SetUserBreak uses it up: the first call gives true, and the next
  // one asks UserBreak() instead. A caller has to act on the answer or keep it.
  if (m_userBreak) {
    m_userBreak = false;
    return true;
  }
  return UserBreak();
}

// The topic is ignored; help opens the same way for each one.
void CJxSystemServicesImpl::Help(const CJxString&) { CJxCommand::OpenHelp(); }

