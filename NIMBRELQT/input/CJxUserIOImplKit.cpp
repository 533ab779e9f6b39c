// The kit's user-input interface: each kit prompt answered by a prompt of
// the application, its result code turned into the kit's value or
// exception.
#include "CJxUserIOImpl.h"
#include <CJxEdInputTracker.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>

namespace {
// A kit point tracker seen as a prompt's tracker.
class KitPointTracker : public CJxEdInputTracker {
public:
  explicit KitPointTracker(OdEdPointTracker* tracker) : m_tracker(tracker) {}
  void setValue(const OdGePoint3d& point) override
  {
    if (m_tracker)
      m_tracker->setValue(point);
  }
private:
  OdEdPointTracker* m_tracker;
};

CJxString encoded(const OdString& prompt) { return CJxString(prompt).htmlEncoded(); }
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

// Enter alone, for a command that asked to be told (OdEd::kInpThrowEmpty).
static void throwIfEmpty(int options, int code, const CJxString& userInput)
{
  if ((options & OdEd::kInpThrowEmpty) && code == -5005 && userInput.empty())
    throw OdEdEmptyInput();
}

int CJxUserIOImpl::getKeyword(const OdString& prompt, const OdString& keywords, int defRes, int options,
                              OdEdIntegerTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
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
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxEdInputTracker wrapper;
  int value = defVal;
  const int code = GetInt(encoded(prompt), &defVal, &value, nullptr, &wrapper, CJxString(), nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getInt()"));
  return value;
}

double CJxUserIOImpl::getReal(const OdString& prompt, int options, double defVal, const OdString& keywords,
                              OdEdRealTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxEdInputTracker wrapper;
  double value = defVal;
  const int code = GetDouble(encoded(prompt), &defVal, &value, nullptr, &wrapper, CJxString(), nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getReal()"));
  return value;
}

OdString CJxUserIOImpl::getString(const OdString& prompt, int options, const OdString& defValue,
                                  const OdString& keywords, OdEdStringTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxEdInputTracker wrapper;
  CJxString result;
  const int code = GetString(false, encoded(prompt), CJxString(defValue), &result, &wrapper, nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getString()"));
  return result.toOdString();
}

void CJxUserIOImpl::putString(const OdString& string) { ExactWrite(CJxString(string)); }

OdString CJxUserIOImpl::getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                                    const OdString& defExt, const OdString& fileName, const OdString& filter,
                                    const OdString& keywords, OdEdStringTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxString converted(filter);
  converted.replace(CJxString(L"|"), CJxString(L"&"));
  bool useDialog = true;
  if (OdDbDatabase* db = GetDatabase())
    if (OdDbHostAppServices* host = odDbHostServicesOf(db))
      useDialog = host->getFILEDIA();
  CJxString result;
  const int code = GetFileName(useDialog, CJxString(prompt), CJxString(fileName), nullptr, &result, 0,
                               (options & OdEd::kGfpForSave) ? eFileNameSave : eFileNameOpen, CJxString(dialogCaption),
                               CJxString(defExt), converted, CJxString(), nullptr, nullptr, eFileNameNoFlags, nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getFilePath()"));
  return result.toOdString();
}

OdGePoint3d CJxUserIOImpl::getPoint(const OdString& prompt, int options, const OdGePoint3d* pDefaultValue,
                                    const OdString& keywords, OdEdPointTracker* pTracker)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  KitPointTracker wrapper(pTracker);
  OdGePoint3d point(0, 0, 0);
  const OdGePoint3d last = GetLASTPOINTOfDrawing();
  const OdGePoint3d* base = (options & OdEd::kInpFromLastPoint) ? &last : nullptr;
  const int code = GetPoint(encoded(prompt), pDefaultValue, base, &point, &wrapper, CJxString(), false, nullptr, nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getPoint()"));
  return point;
}

double CJxUserIOImpl::getAngle(const OdString& prompt, int options, double defVal, const OdString& keywords,
                               OdEdRealTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxEdInputTracker wrapper;
  double value = defVal;
  const OdGePoint3d last = GetLASTPOINTOfDrawing();
  const OdGePoint3d* base = (options & OdEd::kInpFromLastPoint) ? &last : nullptr;
  const int code = GetAngle(encoded(prompt), &defVal, base, &value, nullptr, &wrapper, CJxString(), false, nullptr,
                            nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getAngle()"));
  return value;
}

double CJxUserIOImpl::getDist(const OdString& prompt, int options, double defVal, const OdString& keywords,
                              OdEdRealTracker*)
{
  CJxKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  Initget(0, pairs);
  CJxEdInputTracker wrapper;
  double value = defVal;
  const OdGePoint3d last = GetLASTPOINTOfDrawing();
  const OdGePoint3d* base = (options & OdEd::kInpFromLastPoint) ? &last : nullptr;
  const int code = GetDist(encoded(prompt), &defVal, base, &value, nullptr, &wrapper, CJxString(), false, nullptr,
                           nullptr);
  throwIfEmpty(options, code, m_userInput);
  if (!ProcessResult(code, pairs))
    throw OdError(OdString("error in getDist()"));
  return value;
}

OdCmColor CJxUserIOImpl::getColor(const OdString&, int, const OdCmColor*, const OdString&) { return OdCmColor(); }
