#include "NimbrelAssert.h"
#include "CJxUtils.h"
#include <QString>
#include <QtDebug>

void NimbrelAssertFuncA(const char* fileName, int lineNumber, const char* expression, const char* message,
                        bool* ignoreThis)
{
  if (IsIgnoreAll() || (ignoreThis && *ignoreThis))
    return;
  if (message && *message)
    qWarning("Assertion failed: %s, file %s, line %d: %s", expression ? expression : "", fileName ? fileName : "",
             lineNumber, message);
  else
    qWarning("Assertion failed: %s, file %s, line %d", expression ? expression : "", fileName ? fileName : "",
             lineNumber);
}

void NimbrelAssertFuncW(const wchar_t* expression, const wchar_t* fileName, int lineNumber)
{
  const QByteArray text = QString::fromWCharArray(expression ? expression : L"").toUtf8();
  const QByteArray file = QString::fromWCharArray(fileName ? fileName : L"").toUtf8();
  NimbrelAssertFuncA(file.constData(), lineNumber, text.constData(), nullptr, nullptr);
}
