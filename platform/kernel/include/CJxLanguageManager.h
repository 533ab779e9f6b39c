#pragma once
// The languages the user interface can be shown in: Windows language ids,
// their Qt language and the folder their messages are kept in.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <QLocale>

class JXKERNEL_API CJxLanguageManager {
public:
  struct Info { int id; QLocale::Language language; const wchar_t* folder; };
  // The id of the system's language; English when the system's is not one of ours.
  int GetSystemLangId() const;
  // The information of an id; English for an unknown id.
  const Info& GetInfoByLangId(int id) const;
  // The id of a Qt language, 0 when it is not one of ours.
  int GetLangIdOf(QLocale::Language language) const;
};

JXKERNEL_API CJxLanguageManager* GetLanguageManager();
