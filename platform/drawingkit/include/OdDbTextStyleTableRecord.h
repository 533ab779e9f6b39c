#pragma once
// A text style (or shape file): font files, fixed height, width factor,
// obliquing angle and generation flags.
#include "OdDbSymbolTableRecord.h"

class ODKIT_API OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbTextStyleTableRecord)
public:
  bool isShapeFile() const { return (flags() & 1) != 0; }
  void setIsShapeFile(bool isShapeFile);
  bool isVertical() const { return (flags() & 4) != 0; }
  void setIsVertical(bool isVertical);
  double textSize() const { return m_textSize; }
  void setTextSize(double size);
  double xScale() const { return m_xScale; }
  void setXScale(double xScale);
  // Radians.
  double obliquingAngle() const { return m_obliquingAngle; }
  void setObliquingAngle(double angle);
  // 2 backwards, 4 upside down.
  OdUInt8 flagBits() const { return m_flagBits; }
  void setFlagBits(OdUInt8 flagBits);
  double priorSize() const { return m_priorSize; }
  void setPriorSize(double size);
  OdString fileName() const { return m_fileName; }
  void setFileName(const OdString& fileName);
  OdString bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(const OdString& fileName);
  // The TrueType typeface a file names for the style, with its flags (the
  // extended data of "ACAD": the typeface, then 1071 the flags word of
  // OdTtfDescriptor); false with an empty typeface when there is none.
  bool font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  // Names the TrueType face as files keep it (the "ACAD" extended data:
  // 1000 the typeface, 1071 the flags word); an empty typeface removes it.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

private:
  double m_textSize = 0;
  double m_xScale = 1;
  double m_obliquingAngle = 0;
  double m_priorSize = 0.2;
  OdString m_fileName;
  OdString m_bigFontFileName;
  OdUInt8 m_flagBits = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
