#pragma once
// The question for a font a drawing names and this system cannot find: the
// user picks a TrueType family for a TrueType font, or types the font file
// to use in its place. It is never shown
// where nobody can answer: without a display exec() rejects at once.
#include <CJxString.h>
#include <OdDbHostAppServices.h>
#include <QDialog>

class QComboBox;

class CJxDlgFontStyle : public QDialog {
  Q_OBJECT
public:
  CJxDlgFontStyle(OdFontType type, const CJxString& fontName, QWidget* parent = nullptr);

  int exec() override;
  // The font chosen, trimmed; empty when none was.
  CJxString GetFont() const;
  // The fonts offered.
  QStringList Offered() const;

private:
  QComboBox* m_fonts = nullptr;
};
