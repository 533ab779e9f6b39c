/*
 * Asks for file names through a Qt dialog, or through an installed answerer, and turns the outcome
 * into a result code. GetFileName and GetFileNames each fill a Request and hand it to run, which
 * settles the start folder, collects the files and reports the first one to the hub. The answerer
 * and the current scope are statics shared by all callers and have no lock. The scope is read
 * during the call, so an InitialDirScope must be alive by then.
 */
#include "CJxFileDialog.h"
#include "CJxMessageBox.h"
#include <OdError.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {
CJxFileDialog::Answerer& answerer()
{
  // Built on first use, so it can be set during static initialisation of other code.
  static CJxFileDialog::Answerer a;
  return a;
}

// The kind and the file data of the innermost scope.
struct Scope {
  int kind = -1;
  // Not owned; it must stay valid as long as the scope that set it.
  const CJxFileData* fileData = nullptr;
};
Scope& scope()
{
  static Scope s;
  return s;
}

bool isFolder(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

// No display, or no one to choose: the program ends on a termination signal.
bool headless() { return CJxMessageBox::isHeadless(); }
}

// The outer scope's values are kept in the object and put back by the destructor, so scopes must
// end in the reverse order of their start.
CJxFileDialog::InitialDirScope::InitialDirScope(CJxSystemServices::InitialDir kind, const CJxFileData* fileData)
  : m_previousKind(scope().kind), m_previousFileData(scope().fileData)
{
  scope().kind = int(kind);
  scope().fileData = fileData;
}

CJxFileDialog::InitialDirScope::~InitialDirScope()
{
  scope().kind = m_previousKind;
  scope().fileData = m_previousFileData;
}

CJxString CJxFileDialog::startFolder(const Request& request)
{
  QString folder;
  // Within a scope the initial name's folder is not consulted, even when the hub is absent or its
  // answer is no folder.
  if (request.kind >= 0) {
    if (CJxSystemServices* hub = GetJxSystemServices()) {
      CJxString answer;
      hub->GetInitialDirPath(CJxSystemServices::InitialDir(request.kind), answer, scope().fileData);
      folder = answer.toQString();
    }
  } else if (QFileInfo(request.initialName.toQString()).isAbsolute()) {
    folder = QFileInfo(request.initialName.toQString()).absolutePath();
  }
  // Also reached with an empty folder, as when the initial name is relative and no scope is alive.
  if (!isFolder(folder))
    folder = QDir::currentPath();
  if (!isFolder(folder))
    folder = QDir::homePath();
  return CJxString(folder);
}

void CJxFileDialog::reportChoice(const Request& request, const std::vector<CJxString>& files)
{
  // Outside a scope there is no kind to remember the folder under, and a cancelled dialog leaves
  // the remembered one alone.
  if (request.kind < 0 || files.empty())
    return;
  CJxSystemServices* hub = GetJxSystemServices();
  if (!hub)
    return;
  // A folder variable that refuses the value leaves the choice standing:
  // only the folder is not remembered.
  try {
    hub->SetInitialDirPath(CJxSystemServices::InitialDir(request.kind), files.front());
  } catch (const OdError&) {
  }
}

// An empty function brings the window back.
void CJxFileDialog::SetAnswerer(Answerer a) { answerer() = std::move(a); }
bool CJxFileDialog::HasAnswerer() { return bool(answerer()); }
const CJxFileDialog::Answerer& CJxFileDialog::GetAnswerer() { return answerer(); }

// Works on pairs: "Drawing (*.dxf)&*.dxf&All&*.*" becomes "Drawing (*.dxf);;All (*)".
CJxString CJxFileDialog::ToQtFilter(const CJxString& filter)
{
  QString f = filter.toQString();
  f.replace(QLatin1Char('|'), QLatin1Char('&'));
  // Skipping empty parts absorbs the doubled bar that may close a filter.
  const QStringList parts = f.split(QLatin1Char('&'), Qt::SkipEmptyParts);
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    // Qt separates patterns by spaces: "*.dwg;*.dxf" becomes "*.dwg *.dxf".
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Read as a wildcard, *.* asks for a dot in the name; * also matches names without an
    // extension.
    if (pattern == QLatin1String("*.*"))
      pattern = QStringLiteral("*");
    // A description that already has a parenthesis is kept as it is, and the pair's own pattern is
    // then not used.
    if (!description.contains(QLatin1Char('(')))
      description += QStringLiteral(" (") + pattern + QLatin1Char(')');
    entries << description;
  }
  // A lone part, such as "*.dxf", is passed on as the whole filter; an odd part after complete
  // pairs is dropped.
  if (parts.size() % 2 == 1 && entries.isEmpty())
    entries << parts.last().trimmed();
  return CJxString(entries.join(QStringLiteral(";;")));
}

int CJxFileDialog::run(Request& request, std::vector<CJxString>& files, CJxUserIO::_FileNameFlags flags)
{
  files.clear();
  // The answerer is asked about first, so a run without a display still works when one is set.
  if (!answerer() && headless()) {
    std::fprintf(stderr, "[%s] no display for the file dialog\n", request.caption.utf8().c_str());
    std::fflush(stderr);
    return -5001;
  }
  // Set before startFolder, which chooses by the kind, as reportChoice does later.
  request.kind = scope().kind;
  request.directory = startFolder(request);
  if (answerer()) {
    files = answerer()(request);
  } else {
    QFileDialog dialog(nullptr, request.caption.toQString(), request.directory.toQString(),
                       request.filter.toQString());
    dialog.setDefaultSuffix(request.defaultExtension.toQString());
    // The name alone: the folder is the one chosen above.
    if (!request.initialName.empty())
      dialog.selectFile(QFileInfo(request.initialName.toQString()).fileName());
    if (request.type == CJxUserIO::eFileNameSave) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // Qt asks before overwriting by default, so the question is turned off unless the flag wants
      // it.
      if (!(flags & CJxUserIO::eFileNameConfirmOverwrite))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else if (request.type == CJxUserIO::eFileNameFolder) {
      dialog.setFileMode(QFileDialog::Directory);
    } else {
      dialog.setFileMode(request.many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (dialog.exec() == QDialog::Accepted)
      for (const QString& f : dialog.selectedFiles())
        files.push_back(CJxString(f));
  }
  reportChoice(request, files);
  // An empty list from the answerer counts as cancelled too, so 5100 guarantees at least one file
  // and callers may take front().
  return files.empty() ? -5002 : 5100;
}

int CJxFileDialog::GetFileName(CJxUserIO::_FileNameRetVal* retVal, CJxString* result, int,
                               CJxUserIO::_FileNameType type, const CJxString& caption,
                               const CJxString& defaultExtension, const CJxString& filter,
                               const CJxString& initialName, int*, CJxString*, CJxUserIO::_FileNameFlags flags)
{
  if (!result)
    return -5001;
  Request request;
  request.type = type;
  request.caption = caption;
  request.defaultExtension = defaultExtension;
  request.filter = ToQtFilter(filter);
  request.initialName = initialName;
  std::vector<CJxString> files;
  const int rc = run(request, files, flags);
  // Everything but 5100 reads as cancelled here, including -5001; only the returned code tells the
  // two apart.
  if (retVal)
    *retVal = rc == 5100 ? CJxUserIO::eFileNameChosen : CJxUserIO::eFileNameCancelled;
  // Without a choice the caller's string keeps its value.
  if (rc == 5100)
    *result = files.front();
  return rc;
}

int CJxFileDialog::GetFileNames(CJxUserIO::_FileNameRetVal* retVal, std::vector<CJxString>* result, int,
                                CJxUserIO::_FileNameType type, const CJxString& caption,
                                const CJxString& defaultExtension, const CJxString& filter,
                                const CJxString& initialName, int*, CJxString*, CJxUserIO::_FileNameFlags flags,
                                OdCodePageId**)
{
  if (!result)
    return -5001;
  Request request;
  request.many = true;
  request.type = type;
  request.caption = caption;
  request.defaultExtension = defaultExtension;
  request.filter = ToQtFilter(filter);
  request.initialName = initialName;
  std::vector<CJxString> files;
  const int rc = run(request, files, flags);
  if (retVal)
    *retVal = rc == 5100 ? CJxUserIO::eFileNameChosen : CJxUserIO::eFileNameCancelled;
  // The files are added after whatever the caller's vector already holds; a cancelled or failed
  // dialog adds nothing.
  for (const CJxString& f : files)
    result->push_back(f);
  return rc;
}
