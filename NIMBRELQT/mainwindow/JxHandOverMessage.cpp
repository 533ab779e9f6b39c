/*
 * Turns a list of arguments into one line of quoted pieces and back again. Split undoes exactly
 * the quoting and escaping that Compose adds, so a change to one needs its match in the other.
 */
#include "JxHandOverMessage.h"

QString JxHandOverMessage::Compose(const QStringList& arguments, bool trailingBlank)
{
  QString text;
  for (const QString& argument : arguments) {
    text += QLatin1Char('"');
    for (const QChar c : argument) {
      // The argument a"b is written as "a\"b", so the inner quote cannot end the piece.
      if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
        text += QLatin1Char('\\');
      text += c;
    }
    text += QStringLiteral("\" ");
  }
  if (!trailingBlank && text.endsWith(QLatin1Char(' ')))
    text.chop(1);
  return text;
}

QStringList JxHandOverMessage::Split(const QString& message)
{
  QStringList pieces;
  QString current;
  bool quoted = false, escaped = false;
  for (const QChar c : message) {
    if (escaped) {
      // Whatever follows a backslash is taken as it is.
      current += c;
      escaped = false;
    } else if (c == QLatin1Char('\\')) {
      escaped = true;
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
      if (!quoted) {
        // Added even when empty, so an empty argument survives; between blanks outside quotes
        // nothing is added.
        pieces << current;
        current.clear();
      }
    } else if (c == QLatin1Char(' ') && !quoted) {
      if (!current.isEmpty()) {
        pieces << current;
        current.clear();
      }
    } else {
      current += c;
    }
  }
  // The end appends what is left; after a closing quote that is nothing.
  if (!current.isEmpty() || quoted)
    pieces << current;
  return pieces;
}
