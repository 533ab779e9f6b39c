/*
 * Answers the text and file name questions of a command while no drawing is open, and throws for
 * the other kinds. getString and getFilePath meet in askLine, which first takes a token from a
 * parser that has no drawing and then falls back to the session's command line; getFilePath may
 * show the file dialog before that. A cancel leaves as OdEdCancel and a question no one can answer
 * as OdError, so callers need not test the returned text for failure. The object has no fields:
 * pending input lives in the active execution context's parser.
 */
#include "CJxSessionUserIO.h"
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <CJxFileDialog.h>
#include <CJxMessageBox.h>
#include <CJxSessionInput.h>
#include <CJxSystemServices.h>
#include <OdDbHostAppServices.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxSessionUserIO", text); }

// The parser that runs the command without a drawing, when input follows
// the command in it (a macro's "^C^C_OPEN plan.dxf;", a script's next line).
CJxExpressionParser* followingInput()
{
  // A parser that works for a drawing is passed over and an empty one counts as none, so a null
  // result tells the callers to ask the user.
  CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
  CJxExpressionParser* parser = context ? context->GetJxExpressionParser() : nullptr;
  return parser && !parser->GetJxDocument() && !parser->IsEmpty() ? parser : nullptr;
}

bool isText(const OdResBufPtr& rb) { return !rb.isNull() && (rb->restype() == 5005 || rb->restype() == 1000); }

OdString withoutLineEnd(const OdString& text)
{
  std::wstring s = text.c_str();
  // Only the end is cut: "my plan.dxf \r\n" becomes "my plan.dxf", with the blank inside kept. A
  // line of blanks alone becomes empty, which askLine reads as the default.
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r' || s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  return OdString(s);
}

bool fileDialogWanted()
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host && host->getFILEDIA();
}
}

OdEdUserIO& CJxSessionUserIO::Instance()
{
  static OdStaticRxObject<CJxSessionUserIO> io;
  return io;
}

void CJxSessionUserIO::needsDrawing()
{
  throw OdError(eNoDatabase, OdString(tr("This question needs an open drawing.").toStdWString()));
}

OdString CJxSessionUserIO::askLine(const OdString& prompt, const OdString& defaultValue)
{
  OdResBufPtr token;
  CJxExpressionParser* parser = followingInput();
  if (parser && parser->GetToken(token)) {
    // A token of another type is no answer, so the question ends as cancelled instead of going on
    // to the prompt.
    if (!isText(token))
      throw OdEdCancel();
    const OdString answer = withoutLineEnd(token->getString());
    return answer.isEmpty() ? defaultValue : answer;
  }
  QString text = QString::fromStdWString(prompt.c_str());
  // The prompt "File name" with the default "a.dwg" shows as "File name <a.dwg>: ". The text is
  // encoded after this step so that the angle brackets appear as characters.
  if (!defaultValue.isEmpty())
    text += QStringLiteral(" <%1>").arg(QString::fromStdWString(defaultValue.c_str()));
  text += QStringLiteral(": ");
  CJxString answer;
  const int code = CJxSessionInput::GetString(CJxString(text).htmlEncoded(), answer);
  if (code == -5002)
    throw OdEdCancel();
  if (code != 5100)
    throw OdError(eNotApplicable,
                  OdString(tr("No one can answer \"%1\" while no drawing is open.")
                             .arg(QString::fromStdWString(prompt.c_str()))
                             .toStdWString()));
  return answer.empty() ? defaultValue : answer.toOdString();
}

OdString CJxSessionUserIO::getString(const OdString& prompt, int, const OdString& defValue, const OdString&,
                                     OdEdStringTracker*)
{
  return askLine(prompt, defValue);
}

void CJxSessionUserIO::putString(const OdString& string)
{
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(string).htmlEncoded(), nullptr);
}

OdString CJxSessionUserIO::getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                                       const OdString& defExt, const OdString& fileName, const OdString& filter,
                                       const OdString&, OdEdStringTracker*)
{
  const CJxUserIO::_FileNameType type =
    (options & OdEd::kGfpForSave) ? CJxUserIO::eFileNameSave : CJxUserIO::eFileNameOpen;
  // Serves both as the first choice and after "~". It gives back a path or throws, so a cancelled
  // dialog is not mistaken for an empty name.
  auto dialog = [&]() {
    CJxString chosen;
    const int code = CJxFileDialog::GetFileName(nullptr, &chosen, 0, type, CJxString(dialogCaption), CJxString(defExt),
                                                CJxString(filter), CJxString(fileName), nullptr, nullptr,
                                                CJxUserIO::eFileNameNoFlags);
    if (code == 5100)
      return chosen.toOdString();
    if (code == -5002)
      throw OdEdCancel();
    throw OdError(eNotApplicable, OdString(tr("The file dialog cannot be shown.").toStdWString()));
  };
  // Input that follows the command answers without a dialog.
  if (!followingInput() && fileDialogWanted() && (!CJxMessageBox::isHeadless() || CJxFileDialog::HasAnswerer()))
    return dialog();
  const OdString answer = askLine(prompt, fileName);
  // "~" asks for the dialog after all.
  if (answer == OdString(L"~"))
    return dialog();
  return answer;
}

// setLASTPOINT discards its argument, so this stays the origin whatever a command sets.
OdGePoint3d CJxSessionUserIO::getLASTPOINT() const { return OdGePoint3d(0, 0, 0); }

// needsDrawing never returns, so this and the getters below need no return statement, and their
// prompts are not shown.
int CJxSessionUserIO::getKeyword(const OdString&, const OdString&, int, int, OdEdIntegerTracker*) { needsDrawing(); }
int CJxSessionUserIO::getInt(const OdString&, int, int, const OdString&, OdEdIntegerTracker*) { needsDrawing(); }
double CJxSessionUserIO::getReal(const OdString&, int, double, const OdString&, OdEdRealTracker*) { needsDrawing(); }
OdGePoint3d CJxSessionUserIO::getPoint(const OdString&, int, const OdGePoint3d*, const OdString&, OdEdPointTracker*)
{
  needsDrawing();
}
double CJxSessionUserIO::getAngle(const OdString&, int, double, const OdString&, OdEdRealTracker*) { needsDrawing(); }
double CJxSessionUserIO::getDist(const OdString&, int, double, const OdString&, OdEdRealTracker*) { needsDrawing(); }
OdCmColor CJxSessionUserIO::getColor(const OdString&, int, const OdCmColor*, const OdString&) { needsDrawing(); }
