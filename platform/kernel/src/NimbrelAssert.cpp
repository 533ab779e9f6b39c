#include "NimbrelAssert.h"
#include <OdKit.h>
#include <QString>

void NimbrelAssertFuncW(const wchar_t* expression, const wchar_t* fileName, int lineNumber)
{
  const QByteArray text = QString::fromWCharArray(expression ? expression : L"").toUtf8();
  const QByteArray file = QString::fromWCharArray(fileName ? fileName : L"").toUtf8();
  odAssert(text.constData(), file.constData(), lineNumber);
}
