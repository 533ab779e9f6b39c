/*
 * Walks a chain along its next links and writes each element's type number, followed by its value.
 * The value is read according to the stored kind and not the number, and a kind not listed leaves
 * the number alone, as with 5000. A null chain gives an empty text.
 */
#pragma once
// A result-buffer chain as one line of text, for comparing chains in
// tables: "5005 LINE | 5009 0,0,0 | 5000".
#include <CJxString.h>
#include <JxResBufCodes.h>
#include <OdCmColor.h>
#include <OdResBuf.h>
#include <QString>
#include <QStringList>

inline QString chainText(const OdResBuf* rb)
{
  QStringList items;
  for (const OdResBuf* p = rb; p; p = p->next().get()) {
    QString item = QString::number(p->restype());
    switch (p->kind()) {
    case OdResBuf::kString: item += QLatin1Char(' ') + CJxString(p->getString()).toQString(); break;
    case OdResBuf::kDouble: item += QLatin1Char(' ') + QString::number(p->getDouble()); break;
    case OdResBuf::kInt16:
    case OdResBuf::kInt32: item += QLatin1Char(' ') + QString::number(p->getInt32()); break;
    case OdResBuf::kPoint:
      item += QStringLiteral(" %1,%2,%3").arg(p->getPoint3d().x).arg(p->getPoint3d().y).arg(p->getPoint3d().z);
      break;
    case OdResBuf::kColor: {
      const OdCmColor& c = p->getColor();
      // Method and RGB are in hexadecimal, the RGB padded to six digits; the index is decimal.
      // Names follow as colour/book if the colour has them.
      item += QStringLiteral(" colour %1 %2 %3")
                .arg(int(c.colorMethod()), 0, 16)
                .arg(c.plain().index)
                .arg(c.rgb(), 6, 16, QLatin1Char('0'));
      if (c.hasNames())
        item += QLatin1Char(' ') + CJxString(c.colorName()).toQString() + QLatin1Char('/') +
                CJxString(c.bookName()).toQString();
      break;
    }
    default: break;
    }
    items << item;
  }
  return items.join(QStringLiteral(" | "));
}
