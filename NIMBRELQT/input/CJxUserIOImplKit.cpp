// The kit's user-input interface: each kit prompt answered by a prompt of
// the application, its result code turned into the kit's value or
// exception.
#include "CJxUserIOImpl.h"
#include "CJxDDUserTracker.h"
#include <CJxEdInputTracker.h>
#include <CJxSelectionSetImpl.h>
#include <JxGetColor.h>
#include <OdDbHostAppServices.h>
#include <OdDbSelectionSet.h>
#include <OdError.h>
#include <memory>
#include <string>

namespace {

// A kit text for the rich-text command window: kit commands write plain
// text, so it is HTML-encoded; its line feeds are the command's own.
CJxString encoded(const OdString& text)
{
  CJxString line(text);
  line.EncodeHTML();
  return line;
}

// The keywords of a kit prompt, set for the prompt that follows.
CJxKeywordArray kitKeywords(CJxUserIOImpl& io, const OdString& keywords)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  io.Initget(0, pairs);
  return pairs;
}

// Enter alone, for a command that asked to be told (OdEd::kInpThrowEmpty).
void throwIfEmpty(int options, int code, const CJxString& userInput)
{
  if ((options & OdEd::kInpThrowEmpty) && code == -5005 && userInput.empty())
    throw OdEdEmptyInput();
}

// The end of a kit prompt other than a value: the kit's exception for Enter
// alone, a keyword or a cancel, or an error named after the kit's function.
void kitAnswer(CJxUserIOImpl& io, int options, int code, const CJxKeywordArray& pairs, const char* function)
{
  throwIfEmpty(options, code, io.GetUserInput());
  if (!io.ProcessResult(code, pairs))
    throw OdError(OdString((std::string("error in ") + function + "()").c_str()));
}

typedef int (CJxUserIOImpl::*MeasurePrompt)(const CJxString&, const double*, const OdGePoint3d*, double*,
                                            CJxUserIO::CJxRange<double>*, CJxEdInputTracker*, const CJxString&, bool,
                                            std::vector<CJxTracker*>*, const OdGePlane*);

// A kit angle or distance, measured from the last point when the command
// asks for it (OdEd::kInpFromLastPoint).
double kitMeasure(CJxUserIOImpl& io, MeasurePrompt ask, const char* function, const OdString& prompt, int options,
                  double defVal, const OdString& keywords)
{
  const CJxKeywordArray pairs = kitKeywords(io, keywords);
  CJxEdInputTracker wrapper;
  double value = defVal;
  const OdGePoint3d last = io.GetLASTPOINTOfDrawing();
  const OdGePoint3d* base = (options & OdEd::kInpFromLastPoint) ? &last : nullptr;
  const int code =
    (io.*ask)(encoded(prompt), &defVal, base, &value, nullptr, &wrapper, CJxString(), false, nullptr, nullptr);
  kitAnswer(io, options, code, pairs, function);
  return value;
}
}

bool CJxUserIOImpl::ProcessResult(int code, const CJxKeywordArray& keywords)
{
  if (code == 5100)
    return true;
  if (code == -5002)
    throw OdEdCancel();
  if (code == -5005) {
    if (!m_userInput.empty())
      for (size_t i = 0; i < keywords.size(); ++i)
        if (keywords.GetGlobal(i).equalNoCase(m_userInput))
          throw OdEdKeyword(int(i), m_userInput.toOdString());
    return true;
  }
  return false;
}

int CJxUserIOImpl::getKeyword(const OdString& prompt, const OdString& keywords, int defRes, int options,
                              OdEdIntegerTracker*)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  const CJxString fallback = defRes >= 0 && size_t(defRes) < pairs.size() ? pairs.GetGlobal(size_t(defRes)) : CJxString();
  CJxEdInputTracker wrapper;
  CJxString result;
  const int code = GetKeyword(encoded(prompt), fallback, &result, &wrapper, nullptr);
  throwIfEmpty(options, code, m_userInput);
  bool ok;
  try {
    ok = ProcessResult(code == 5100 ? -5005 : code, pairs);
  } catch (const OdEdKeyword& keyword) {
    return keyword.keywordIndex();
  }
  if (code == 5100 || !ok)
    throw OdError(OdString("error in getKeyword()"));
  return -1;
}

int CJxUserIOImpl::getInt(const OdString& prompt, int options, int defVal, const OdString& keywords,
                          OdEdIntegerTracker*)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  CJxEdInputTracker wrapper;
  int value = defVal;
  const int code = GetInt(encoded(prompt), &defVal, &value, nullptr, &wrapper, CJxString(), nullptr);
  kitAnswer(*this, options, code, pairs, "getInt");
  return value;
}

double CJxUserIOImpl::getReal(const OdString& prompt, int options, double defVal, const OdString& keywords,
                              OdEdRealTracker*)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  CJxEdInputTracker wrapper;
  double value = defVal;
  const int code = GetDouble(encoded(prompt), &defVal, &value, nullptr, &wrapper, CJxString(), nullptr);
  kitAnswer(*this, options, code, pairs, "getReal");
  return value;
}

OdString CJxUserIOImpl::getString(const OdString& prompt, int options, const OdString& defValue,
                                  const OdString& keywords, OdEdStringTracker*)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  CJxEdInputTracker wrapper;
  CJxString result;
  const int code = GetString(false, encoded(prompt), CJxString(defValue), &result, &wrapper, nullptr);
  kitAnswer(*this, options, code, pairs, "getString");
  return result.toOdString();
}

// The text as the command wrote it, no line feed added; encoded like the
// prompts, since markup in it would otherwise be taken by the rich-text
// command window and part of the text lost.
void CJxUserIOImpl::putString(const OdString& string) { ExactWrite(encoded(string)); }

OdString CJxUserIOImpl::getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                                    const OdString& defExt, const OdString& fileName, const OdString& filter,
                                    const OdString& keywords, OdEdStringTracker*)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  CJxString converted(filter);
  converted.replace(CJxString(L"|"), CJxString(L"&"));
  bool useDialog = true;
  if (OdDbDatabase* db = GetDatabase())
    if (OdDbHostAppServices* host = odDbHostServicesOf(db))
      useDialog = host->getFILEDIA();
  CJxString result;
  const int code = GetFileName(useDialog, CJxString(prompt).htmlEncoded(), CJxString(fileName), nullptr, &result, 0,
                               (options & OdEd::kGfpForSave) ? eFileNameSave : eFileNameOpen, CJxString(dialogCaption),
                               CJxString(defExt), converted, CJxString(), nullptr, nullptr, eFileNameNoFlags, nullptr);
  kitAnswer(*this, options, code, pairs, "getFilePath");
  return result.toOdString();
}

OdGePoint3d CJxUserIOImpl::getPoint(const OdString& prompt, int options, const OdGePoint3d* pDefaultValue,
                                    const OdString& keywords, OdEdPointTracker* pTracker)
{
  const CJxKeywordArray pairs = kitKeywords(*this, keywords);
  CJxDDPointTracker wrapper(pTracker);
  OdGePoint3d point(0, 0, 0);
  const OdGePoint3d last = GetLASTPOINTOfDrawing();
  const OdGePoint3d* base = (options & OdEd::kInpFromLastPoint) ? &last : nullptr;
  const int code = GetPoint(encoded(prompt), pDefaultValue, base, &point, &wrapper, CJxString(), false, nullptr, nullptr);
  kitAnswer(*this, options, code, pairs, "getPoint");
  return point;
}

double CJxUserIOImpl::getAngle(const OdString& prompt, int options, double defVal, const OdString& keywords,
                               OdEdRealTracker*)
{
  return kitMeasure(*this, &CJxUserIOImpl::GetAngle, "getAngle", prompt, options, defVal, keywords);
}

double CJxUserIOImpl::getDist(const OdString& prompt, int options, double defVal, const OdString& keywords,
                              OdEdRealTracker*)
{
  return kitMeasure(*this, &CJxUserIOImpl::GetDist, "getDist", prompt, options, defVal, keywords);
}

OdCmColor CJxUserIOImpl::getColor(const OdString&, int, const OdCmColor*, const OdString&) { return OdCmColor(); }

OdSharedPtr<OdCmColorBase> CJxUserIOImpl::getCmColor(const OdString& prompt, int options, const OdCmColorBase*,
                                                     const OdString&, OdEdColorTracker*)
{
  OdCmColor color;
  const int code = GetColor(this, color, true, true, CJxString(prompt), true);
  kitAnswer(*this, options, code, CJxKeywordArray(), "getCmColor");
  return OdSharedPtr<OdCmColorBase>(new OdCmColor(color));
}

OdSelectionSetPtr CJxUserIOImpl::select(const OdString& prompt, int, const OdSelectionSet*, const OdString& keywords,
                                        OdSSetTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(8, pairs);
  OdDbDatabase* db = GetDatabase();
  OdDbSelectionSetPtr selected = OdDbSelectionSet::createObject(db);
  // A set of the document's drawing, as the document makes them.
  std::unique_ptr<CJxSelectionSetImpl> set(db ? new CJxSelectionSetImpl(db) : nullptr);
  OdArray<OdGePoint3d> points;
  // Without a prompt of the kit's the selection asks with its own.
  const int code = DoSSGet(eSelectAuto, set.get(), 0x7F1FF, prompt.isEmpty() ? CJxString() : encoded(prompt),
                           CJxString(), nullptr, &points, false, 121, nullptr);
  // Nothing selected (Enter at once) is an empty set, not an error.
  if (code != 5000 && !ProcessResult(code, pairs))
    throw OdError(OdString("error in select()"));
  if (set)
    selected->append(set->GetIdArray());
  return OdSelectionSetPtr(selected.get());
}
