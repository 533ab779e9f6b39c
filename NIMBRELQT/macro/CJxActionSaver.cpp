#include "CJxActionSaver.h"
#include "CJxPropertyChangedImpl.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "CJxUserSelectionImpl.h"
#include <JxResBufCodes.h>
#include <OdCmColor.h>
#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>

QByteArray CJxActionSaver::ResBuf2ByteArray(OdSmartPtr<OdResBuf> chain)
{
  QByteArray bytes;
  if (chain.isNull())
    return bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  const int type = chain->restype();
  out << qint32(type);
  switch (type) {
  case kRtReal:
  case kRtAngle: out << chain->getDouble(); break;
  case kRtString: out << CJxString(chain->getString()).toQString(); break;
  // A keyword answer keeps its keyword: without it the answer played would
  // be an empty one.
  case kRtKeyword:
    if (chain->kind() == OdResBuf::kString)
      out << CJxString(chain->getString()).toQString();
    break;
  case kRtPoint3d: out << chain->getPoint3d().x << chain->getPoint3d().y << chain->getPoint3d().z; break;
  case kRtLong: out << qint32(chain->getInt32()); break;
  // A line weight the property lists record for the selection, as a
  // short: without it the played change would have no value to give.
  case kRtShort: out << qint16(chain->getInt16()); break;
  // A colour keeps its method, index, true colour and names, so that a
  // recorded colour change plays back that colour.
  case kRtColor:
    if (chain->kind() == OdResBuf::kColor) {
      const OdCmColor& color = chain->getColor();
      const OdCmColor::Plain plain = color.plain();
      // No name is written as the empty text, never as the null one.
      const auto text = [](const OdString& s) {
        const QString t = CJxString(s).toQString();
        return t.isNull() ? QString(QLatin1String("")) : t;
      };
      out << quint8(plain.method) << qint16(plain.index) << quint32(plain.rgb) << text(color.colorName())
          << text(color.bookName());
    }
    break;
  default: break;
  }
  return bytes;
}

OdSmartPtr<OdResBuf> CJxActionSaver::ByteArray2ResBuf(QByteArray& bytes)
{
  QDataStream in(bytes);
  qint32 type = 0;
  in >> type;
  switch (type) {
  case kRtReal:
  case kRtAngle: {
    double v = 0;
    in >> v;
    return OdResBuf::newRb(type, v);
  }
  case kRtString: {
    // Qt reads a string in bounded blocks, so a crafted byte count beyond
    // the bytes there are allocates little and reads as the empty text.
    QString text;
    in >> text;
    if (in.status() != QDataStream::Ok)
      text.clear();
    return OdResBuf::newRb(kRtString, CJxString(text).toOdString());
  }
  case kRtPoint3d: {
    double x = 0, y = 0, z = 0;
    in >> x >> y >> z;   // a coordinate past the end reads as zero
    return OdResBuf::newRb(kRtPoint3d, OdGePoint3d(x, y, z));
  }
  case kRtLong: {
    qint32 v = 0;
    in >> v;
    OdSmartPtr<OdResBuf> rb = OdResBuf::newRb(kRtLong);
    rb->setInt32(v);
    return rb;
  }
  case kRtShort: {
    if (in.atEnd())
      return OdSmartPtr<OdResBuf>();
    qint16 v = 0;
    in >> v;
    return OdResBuf::newRb(kRtShort, int(v));
  }
  case kRtKeyword: {
    // Its keyword when the bytes hold one; files that hold the code alone
    // read as a keyword answer without text.
    if (in.atEnd())
      return OdResBuf::newRb(type);
    QString text;
    in >> text;
    if (in.status() != QDataStream::Ok)
      return OdResBuf::newRb(type);
    return OdResBuf::newRb(kRtKeyword, CJxString(text).toOdString());
  }
  case kRtColor: {
    // Files that hold the code alone (or a colour cut short) give no
    // element, as they always did.
    quint8 method = 0;
    qint16 index = 0;
    quint32 rgb = 0;
    QString name, book;
    in >> method >> index >> rgb >> name >> book;
    if (in.status() != QDataStream::Ok || method < OdCmColor::kByLayer || method > OdCmColor::kNone)
      return OdSmartPtr<OdResBuf>();
    OdCmColor color(OdCmColor::Plain{rgb & 0xFFFFFFu, index, method});
    if (!name.isEmpty() || !book.isEmpty())
      color.setNames(CJxString(name).toOdString(), CJxString(book).toOdString());
    OdSmartPtr<OdResBuf> rb = OdResBuf::newRb(kRtColor);
    rb->setColor(color);
    return rb;
  }
  case kRtError:
  case kRtCancel: return OdResBuf::newRb(type);
  default: return OdSmartPtr<OdResBuf>();
  }
}

CJxActionSaver* CJxActionSaver::GetSaver(CJxActionRecord* record)
{
  if (!record)
    return nullptr;
  if (auto* c = dynamic_cast<CJxUserCommandImpl*>(record))
    return c;
  if (auto* i = dynamic_cast<CJxUserInteractionImpl*>(record))
    return i;
  if (auto* p = dynamic_cast<CJxPropertyChangedImpl*>(record))
    return p;
  if (auto* s = dynamic_cast<CJxUserSelectionImpl*>(record))
    return s;
  return nullptr;
}

void CJxActionSaver::SaveList(const CJxActionList& records, QDomElement& parent)
{
  QDomDocument document = parent.ownerDocument();
  for (const OdSmartPtr<CJxActionRecord>& record : records) {
    CJxActionSaver* saver = GetSaver(record.get());
    if (!saver)
      continue;
    QDomElement action = document.createElement(QStringLiteral("action"));
    if (saver->SaveXML(action))
      parent.appendChild(action);
  }
}

bool CJxActionSaver::LoadList(QDomElement& parent, CJxActionList& records, int& budget)
{
  QDomElement action = parent.elementsByTagName(QStringLiteral("action")).item(0).toElement();
  for (; !action.isNull(); action = action.nextSiblingElement(QStringLiteral("action"))) {
    const QString type = action.attribute(QStringLiteral("type"));
    OdSmartPtr<CJxActionRecord> record;
    if (type == QLatin1String("command"))
      record = OdSmartPtr<CJxActionRecord>(new CJxUserCommandImpl(), kOdRxObjAttach);
    else if (type == QLatin1String("input"))
      record = OdSmartPtr<CJxActionRecord>(new CJxUserInteractionImpl(), kOdRxObjAttach);
    else if (type == QLatin1String("selection"))
      record = OdSmartPtr<CJxActionRecord>(new CJxUserSelectionImpl(), kOdRxObjAttach);
    else if (type == QLatin1String("property"))
      record = OdSmartPtr<CJxActionRecord>(new CJxPropertyChangedImpl(), kOdRxObjAttach);
    else
      continue;
    if (--budget < 0)
      return false;
    CJxActionSaver* saver = GetSaver(record.get());
    // A command reads its nested records through LoadNested, which spends
    // the same budget; the others read their own attributes only.
    if (auto* command = dynamic_cast<CJxUserCommandImpl*>(record.get())) {
      if (!command->LoadNested(action, budget))
        return false;
    } else {
      saver->LoadXML(action);
    }
    records.append(record);
  }
  return true;
}

int CJxActionSaver::IntAttribute(const QDomElement& element, const QString& name)
{
  bool ok = false;
  const int value = element.attribute(name).toInt(&ok, 10);
  return ok ? value : 0;
}

QByteArray CJxActionSaver::Base64Attribute(const QDomElement& element, const QString& name)
{
  return QByteArray::fromBase64(element.attribute(name).toLatin1());
}

OdSmartPtr<OdResBuf> JxCopyResBufElement(const OdResBuf* source)
{
  if (!source)
    return OdSmartPtr<OdResBuf>();
  OdSmartPtr<OdResBuf> copy = OdResBuf::newRb(source->restype());
  copy->copyFrom(source);
  return copy;
}
