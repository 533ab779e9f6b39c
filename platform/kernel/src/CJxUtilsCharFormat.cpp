// Telling the character format of a text file from its bytes.
#include "CJxUtils.h"
#include <QFile>
#include <QTextCodec>

CJxString CJxUtils::DetermineCharFormat(QFile* file)
{
  if (!file || !file->isOpen())
    return CJxString();
  // The whole file is read from its start, so the caller's position is saved and put back.
  const qint64 position = file->pos();
  file->seek(0);
  const QByteArray data = file->readAll();
  file->seek(position);
  return DetermineCharFormat(data);
}

CJxString CJxUtils::DetermineCharFormat(const QByteArray& data)
{
  if (data.startsWith("\xEF\xBB\xBF"))
    return CJxString(L"UTF-8");
  if (data.startsWith("\xFF\xFE"))
    return CJxString(L"UTF-16LE");
  if (data.startsWith("\xFE\xFF"))
    return CJxString(L"UTF-16BE");
  // Without a byte order mark the data must decode cleanly as UTF-8. Plain ASCII passes; a bad
  // byte or a character cut off at the end gives an empty answer.
  QTextCodec::ConverterState state;
  QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
  return state.invalidChars == 0 && state.remainingChars == 0 ? CJxString(L"UTF-8") : CJxString();
}
