#pragma once
// Process-wide helpers of the framework: folders, environment, assertions.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdResBuf.h>
#include <OdDbHostAppServices.h>

class CJxLanguageManager;
class OdDbDatabase;
class QByteArray;
class QFile;
class QString;
class QWidget;
class CJxTTFStyle;
class OdRxObject;

class CJxUnitsFormatter;

class JXKERNEL_API CJxUtilsBase {
public:
  // The value of an environment variable; found says whether it is set.
  static CJxString getenv(const char* name, bool* found);
  // The name of the user the process runs as (the account's login name;
  // $USER when the account has no entry); empty when neither is known.
  static CJxString getUserName();
};

class JXKERNEL_API CJxUtils : public CJxUtilsBase {
public:
  // The application folder published with SetApplicationDirPath (else the
  // folder of the running program).
  static CJxString applicationDirPath();
  // The codec name of a text file: by its byte-order mark, "UTF-8" for
  // valid UTF-8, else empty (the locale's codec). The file's position is
  // kept.
  static CJxString DetermineCharFormat(QFile* file);
  // The same for a text already read.
  static CJxString DetermineCharFormat(const QByteArray& data);
  static CJxString applicationFilePath();
  static CJxString workingDirPath();
  // A message marked as the system's own remark on the command line
  // ("*Cancel*"); without the switch the text is left as it is.
  static CJxString quoteString(const CJxString& text, bool quote);
  // One of the framework's common texts, translated: 3 is what a failed
  // command leaves on the command line. An unknown number gives an empty
  // text.
  static CJxString getBaseString(int number);
  // A name a block (or another symbol-table record) may have: 1 to 255
  // characters, none of <>/\":;?*|,=` and no control characters.
  static bool IsValidBlockName(const CJxString& name);
  // A name an external reference may have: a valid block name that neither
  // starts nor ends with a space.
  static bool IsValidXRefName(const CJxString& name);

  // The plain text of a value: text as it is, numbers, points "x,y,z",
  // "nil"; false for a value that has none. With a formatter, numbers and
  // points are written in the drawing's units.
  static bool ConvertToString(const OdResBufPtr& value, CJxString& text, const CJxUnitsFormatter* formatter = nullptr);
  // The colour of default values in prompts, as an HTML colour.
  static CJxString getKwdDefaultColor();
  // An angle from the world X axis as the angle prompts answer it:
  // measured from ANGBASE, counterclockwise, in [0, 2pi).
  static double getRemAngleOf(double angle, bool angdir, double angbase);
  // A plain number in an angular units code (0 degrees, 1 degrees, 2
  // grads, 3 radians, 4 degrees) in radians; 5100, or -5001 for another code.
  static int ConvertAngle(double* result, double value, int aunits);

  // Whether the path names a regular file (a link is followed). A device, a
  // named pipe, a socket or a folder is none: reading one may block for
  // ever or read nothing that a file would hold.

  struct ErrorType {
    enum Type { kOk = 0, kNotFound = 1, kNotAFont = 2, kWrongType = 3 };
  };
  // Whether the file is a font of the type: an SHX font, a shape file or a
  // big font is a non-empty regular file named ".shx" (any case; this
  // system reads no shape font); a TrueType font is a regular file that
  // FreeType opens as a face. kOk when it is; kNotFound for a path that names
  // no regular file, kNotAFont for a file that is no such font, kWrongType
  // for a type no file can have (unknown, resource fonts).
  static ErrorType::Type ValidateFontType(OdFontType type, const CJxString& path);
  // A font name as the TrueType catalogue knows it: a family name (any case,
  // spaces and hyphens ignored) or the name of one of its files. True with
  // the family's name in resolved and the face in style; false when the
  // catalogue has no such font (style null, resolved untouched).
  static bool ResolveFontName(const CJxString& name, const CJxTTFStyle*& style, CJxString& resolved,
                              const OdRxObject* context);

  // The value of an entry of the drawing's variable dictionary (the entry
  // "AcDbVariableDictionary" of its named-objects dictionary): true with
  // the value in text when the entry is there as a dictionary variable;
  // false, text untouched, otherwise.
  static bool GetAcDbVariableDictionaryValue(const OdDbDatabase* drawing, const CJxString& name, CJxString& text);
  // The languages of the user interface (the manager GetLanguageManager()
  // of CJxLanguageManager.h gives).
  static CJxLanguageManager* GetLanguageManager();
};

// The memory the process holds (its resident pages), in bytes; 0 for a
// process that is not there or cannot be read.
JXKERNEL_API long long GetAllocatedMemory(unsigned int processId);

JXKERNEL_API void SetApplicationDirPath(const CJxString& path);
JXKERNEL_API void SetApplicationFilePath(const CJxString& path);
// The folder that relative file names of the family's libraries start from.
JXKERNEL_API void SetWorkingDirPath(const CJxString& path);

// Assertion reports of the family's libraries.
JXKERNEL_API void SetIgnoreAll(bool ignore);
JXKERNEL_API bool IsIgnoreAll();
JXKERNEL_API void UseCustomAssert(bool use);
JXKERNEL_API bool IsCustomAssert();

class JXKERNEL_API CJxUtilsMacNative {
public:
  // Hides or shows every top-level window of the process.
  static void ShowHideThisProcess(bool show);
  // Puts a window at a level among the windows of the desktop, numbered
  // as the window levels of the Mac (4 the normal windows, 5 the floating
  // ones above them). Here the window manager keeps a window above normal
  // ones when it is transient for the window of its parent widget: levels
  // above 4 make it so, the others let it go. The level is kept in the
  // widget's property "jxWindowLevel". Nothing for a widget that is no
  // window or has no native window yet.
  static void SetWindowLevel(QWidget* window, unsigned level);
  static unsigned GetWindowLevel(const QWidget* window);
};

namespace NJxLanguageUtilsMacNative {
// The user's preferred language as a locale name ("en_US").
JXKERNEL_API CJxString getLanguagePList();
// The numeric language code of the user interface for a locale name.
JXKERNEL_API int convertToLanguageProfile(const CJxString& localeName);
}

class JXKERNEL_API CJxAssistant {
public:
  static CJxAssistant* Instance();
  // Ends the assistant's background work before the modules go.
  void terminate() { m_terminated = true; }
  bool isTerminated() const { return m_terminated; }
private:
  bool m_terminated = false;
};
