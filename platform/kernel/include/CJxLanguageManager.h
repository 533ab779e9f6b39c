#pragma once
// The languages the user interface can be shown in: the application's
// language ids 1 to 20 (2 is English, the fallback), their Qt language,
// their name and the folder their messages are kept in. Id 0 stands for the
// language of the system.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <QLocale>

class JXKERNEL_API CJxLanguageManager {
public:
  struct Info {
    int id;
    QLocale::Language language;
    const wchar_t* folder;
    const wchar_t* name;
    // Whether the user interface can be switched to the language.
    bool available;
  };
  // The id of the system's language; English when the system's is not one of ours.
  int GetSystemLangId() const;
  // The information of an id; 0 gives the system language's. An unknown id
  // gives a record that is not available, has no name and names English's
  // folder.
  const Info& GetInfoByLangId(int id) const;
  // The id of a Qt language, 0 when it is not one of ours.
  int GetLangIdOf(QLocale::Language language) const;
};

JXKERNEL_API CJxLanguageManager* GetLanguageManager();
