/*
 * Shows message boxes, or answers them without a user when the program runs headless. The four
 * static functions go through showBox(), which builds a box and calls exec(). There isHeadless()
 * decides between the real dialog and a line on stderr with an automatic answer.
 */
#include "CJxMessageBox.h"
#include <QGuiApplication>
#include <QAbstractButton>
#include <QPushButton>
#include <cstdio>

// The texts of the boxes are plain: they carry file names and other text
// from outside, which must show as written, not be read as markup.
CJxMessageBox::CJxMessageBox(QWidget* parent) : QMessageBox(parent) { setTextFormat(Qt::PlainText); }

CJxMessageBox::CJxMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                             QWidget* parent)
  : QMessageBox(icon, title, text, buttons, parent)
{
  // The base constructor has already stored the text, so the format is changed before the box can
  // be shown.
  setTextFormat(Qt::PlainText);
}

static bool s_unattended = false;

// Holds for the whole process, and nothing here switches it back.
void CJxMessageBox::setUnattended() { s_unattended = true; }

bool CJxMessageBox::isHeadless()
{
  if (s_unattended)
    return true;
  // The cast gives null both when there is no application object and when it is a plain
  // QCoreApplication; neither can show widgets.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Picks the answer in a fixed order: the default button, then Ok, then the button with the lowest
// flag value.
QMessageBox::StandardButton CJxMessageBox::headlessAnswer() const
{
  if (QPushButton* def = defaultButton())
    return standardButton(def);
  const StandardButtons all = standardButtons();
  if (all & Ok)
    return Ok;
  // Each standard button is one bit, so the shift visits them in rising order. For Yes | No
  // without a default, Yes (0x4000) is met before No (0x10000).
  for (unsigned bit = FirstButton; bit <= LastButton; bit <<= 1)
    if (all & bit)
      return StandardButton(bit);
  return NoButton;
}

int CJxMessageBox::exec()
{
  if (!isHeadless())
    return QMessageBox::exec();
  // The message would otherwise be lost; the flush gets it out even if the process ends soon
  // after.
  std::fprintf(stderr, "[%s] %s\n", windowTitle().toLocal8Bit().constData(), text().toLocal8Bit().constData());
  std::fflush(stderr);
  return headlessAnswer();
}

static QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
  CJxMessageBox box(icon, title, text, buttons, parent);
  // With NoButton the default stays unset, so headlessAnswer() goes on to its later choices.
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  const int answer = box.exec();
  // After a real dialog the clicked button counts; a headless run has none, so the value from
  // exec() is used.
  if (!CJxMessageBox::isHeadless() && box.clickedButton())
    return box.standardButton(box.clickedButton());
  return QMessageBox::StandardButton(answer);
}

QMessageBox::StandardButton CJxMessageBox::critical(QWidget* p, const QString& t, const QString& x, StandardButtons b, StandardButton d)
{ return showBox(Critical, p, t, x, b, d); }
QMessageBox::StandardButton CJxMessageBox::warning(QWidget* p, const QString& t, const QString& x, StandardButtons b, StandardButton d)
{ return showBox(Warning, p, t, x, b, d); }
QMessageBox::StandardButton CJxMessageBox::information(QWidget* p, const QString& t, const QString& x, StandardButtons b, StandardButton d)
{ return showBox(Information, p, t, x, b, d); }
QMessageBox::StandardButton CJxMessageBox::question(QWidget* p, const QString& t, const QString& x, StandardButtons b, StandardButton d)
{ return showBox(Question, p, t, x, b, d); }
