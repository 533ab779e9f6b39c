/*
 * Converts keywords between the user's form and the global one, which has a leading underscore.
 */
#include "vqKeyword.h"

QString vqKeyword::FromUser(QString const& text)
{
  // Added without a test: "_A" becomes "__A".
  return QLatin1Char('_') + text;
}

vqKeyword vqKeyword::FromUser(QString const& globalText, QString const& localText)
{
  return vqKeyword{FromUser(globalText), localText};
}

QString vqKeyword::ToUser(QString const& text)
{
  // Strips one underscore at most.
  return text.startsWith(QLatin1Char('_')) ? text.mid(1) : text;
}

vqKeyword vqKeyword::FindByGlobal(QList<vqKeyword> const& keywords, QString const& global)
{
  for (vqKeyword const& keyword : keywords)
    if (keyword.global == global)
      return keyword;
  // No match gives a default-built keyword.
  return vqKeyword();
}
