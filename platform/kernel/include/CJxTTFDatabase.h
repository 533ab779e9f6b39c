#pragma once
// The catalogue of TrueType and OpenType fonts: every face that fontconfig
// knows of the system (and of the folders added), with the descriptor
// values the kit's text styles name fonts by: typeface, bold and italic,
// pitch and family, and the index of a face inside a collection file.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>
#include <OdTtfDescriptor.h>
#include <vector>

class JXKERNEL_API CJxTTFStyle {
public:
  // The typeface a descriptor names the face by (the font's own family
  // name; for a face of a larger family, such as a condensed one, the name
  // that sets it apart).
  const CJxString& typefaceName() const { return m_typeface; }
  // Every family name the face answers to, the typeface among them.
  const std::vector<CJxString>& familyNames() const { return m_families; }
  const CJxString& styleName() const { return m_style; }
  // The file's name, and its full path.
  const CJxString& fileName() const { return m_fileName; }
  const CJxString& filePath() const { return m_filePath; }
  bool isBold() const { return m_bold; }
  bool isItalic() const { return m_italic; }
  // Pitch in the low two bits (1 fixed, 2 variable), family in the high
  // four (0x10 roman, 0x20 swiss, 0x30 modern, 0x40 script, 0x50
  // decorative; 0 not known). The family of a face of variable pitch is
  // read from its file on the first question.
  int pitchAndFamily() const;
  // The face's index inside its file (0 but in a collection).
  int ttcIndex() const { return m_index; }
  bool isNormalWidth() const { return m_normalWidth; }
  // Whether the face comes from the file: a bare name is the file's name
  // (any case), a path the same file on disk.
  bool isFromFile(const CJxString& file) const;

private:
  friend class CJxTTFDatabase;
  CJxString m_typeface, m_style, m_fileName, m_filePath;
  std::vector<CJxString> m_families;
  bool m_bold = false, m_italic = false, m_normalWidth = true;
  mutable int m_pitchAndFamily = 0;
  int m_index = 0;
  mutable bool m_familyPending = false;
};

class JXKERNEL_API CJxTTFDatabase {
public:
  // The catalogue, made on first use; null when fontconfig cannot be
  // started or knows no TrueType or OpenType face.
  static CJxTTFDatabase* instance();
  // Starts fontconfig and reads the catalogue (once; later calls answer
  // the first outcome): false when fontconfig cannot be started or knows no
  // TrueType or OpenType face.
  static bool loadFontConfig() { return instance() != nullptr; }
  ~CJxTTFDatabase();

  // The face a descriptor names. Typefaces compare without regard to case,
  // spaces and hyphens ("DejaVuSans" is "DejaVu Sans"); among the faces of
  // the typeface the one of the wanted weight and slant wins, then one of
  // normal width, then one from the descriptor's file, then one in a file
  // of its own rather than in a collection. With inFile the
  // faces of the descriptor's file only are looked at, and an empty
  // typeface takes any of them; without it an empty typeface names none.
  const CJxTTFStyle* findByDescriptor(const OdTtfDescriptor& descriptor, bool inFile) const;
  // A face of the family (compared as typefaces are), the family's own
  // regular face when it has one; null when no face answers to the name.
  const CJxTTFStyle* getFamily(const CJxString& name) const;
  // Every family name, sorted, each once.
  OdArray<CJxString> getFamilyNames() const;
  const std::vector<CJxTTFStyle>& styles() const { return m_styles; }
  // Adds the fonts of a folder to the catalogue (the application's own);
  // false when fontconfig does not take it.
  bool addFontFolder(const CJxString& folder);

private:
  CJxTTFDatabase();
  CJxTTFDatabase(const CJxTTFDatabase&) = delete;
  CJxTTFDatabase& operator=(const CJxTTFDatabase&) = delete;
  bool load();
  void* m_config = nullptr;
  std::vector<CJxTTFStyle> m_styles;
};
