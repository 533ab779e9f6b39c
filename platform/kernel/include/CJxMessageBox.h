#pragma once
// The framework's modal message box. Without a display it never waits: it
// writes its caption and text to standard error and takes its default answer.
// Its text is plain text (Qt::PlainText), never rich text.
#include "JxKernelExport.h"
#include <QMessageBox>

class JXKERNEL_API CJxMessageBox : public QMessageBox {
  Q_OBJECT
public:
  explicit CJxMessageBox(QWidget* parent = nullptr);
  CJxMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                QWidget* parent = nullptr);
  // Shows the box and answers the button pressed (headless: the default
  // button, else Ok, else the first button; a box without buttons answers
  // NoButton).
  int exec() override;

  static StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                 StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                    StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                 StandardButtons buttons = StandardButtons(Yes | No),
                                 StandardButton defaultButton = NoButton);

  // True when no dialog can be shown (offscreen or minimal platform), or
  // none would be answered: the program ends on a termination signal.
  static bool isHeadless();
  // From now on no box waits: the program was told to end by a signal, and
  // no one is there to answer it.
  static void setUnattended();
  // The answer a headless box would take.
  StandardButton headlessAnswer() const;
};
