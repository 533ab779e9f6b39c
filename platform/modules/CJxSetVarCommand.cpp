#include <CJxCommandContext.h>
#include "CJxSetVarCommand.h"
#include <CJxUserIO.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxSetVarCommand", text); }

QString number(double v) { return QString::number(v, 'g', 15); }

} // namespace

CJxString CJxSetVarCommand::FormatValue(const OdResBuf* value)
{
  if (!value)
    return CJxString();
  switch (value->kind()) {
  case OdResBuf::kString:
    return CJxString(value->getString());
  case OdResBuf::kBool:
    return CJxString(QString::number(value->getBool() ? 1 : 0));
  case OdResBuf::kInt16:
  case OdResBuf::kInt32:
  case OdResBuf::kInt64:
    return CJxString(QString::number(value->getInt64()));
  case OdResBuf::kDouble:
    return CJxString(number(value->getDouble()));
  case OdResBuf::kPoint: {
    const OdGePoint3d p = value->getPoint3d();
    if (value->restype() == 5002)
      return CJxString(QStringLiteral("%1,%2").arg(number(p.x), number(p.y)));
    return CJxString(QStringLiteral("%1,%2,%3").arg(number(p.x), number(p.y), number(p.z)));
  }
  default:
    return CJxString();
  }
}

OdResBufPtr CJxSetVarCommand::ParseValue(const CJxString& text, const OdResBuf* current)
{
  if (!current)
    return OdResBufPtr();
  const QString t = text.toQString().trimmed();
  OdResBufPtr rb = OdResBuf::newRb(current->restype());
  bool ok = false;
  switch (current->kind()) {
  case OdResBuf::kString:
    rb->setString(text.toOdString());
    return rb;
  case OdResBuf::kBool:
  case OdResBuf::kInt16: {
    const int v = t.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767)
      return OdResBufPtr();
    rb->setInt16(OdInt16(v));
    return rb;
  }
  case OdResBuf::kInt32: {
    const int v = t.toInt(&ok, 10);
    if (!ok)
      return OdResBufPtr();
    rb->setInt32(v);
    return rb;
  }
  case OdResBuf::kInt64: {
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok)
      return OdResBufPtr();
    rb->setInt64(v);
    return rb;
  }
  case OdResBuf::kDouble: {
    const double v = t.toDouble(&ok);
    if (!ok)
      return OdResBufPtr();
    rb->setDouble(v);
    return rb;
  }
  case OdResBuf::kPoint: {
    const QStringList parts = t.split(QLatin1Char(','));
    const int wanted = current->restype() == 5002 ? 2 : 3;
    if (parts.size() != wanted && !(wanted == 3 && parts.size() == 2))
      return OdResBufPtr();
    double c[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
      c[i] = parts[i].trimmed().toDouble(&ok);
      if (!ok)
        return OdResBufPtr();
    }
    rb->setPoint3d(OdGePoint3d(c[0], c[1], c[2]));
    return rb;
  }
  default:
    return OdResBufPtr();
  }
}

void CJxSetVarCommand::Run(CJxUserIO* io, OdDbDatabase* drawing, const CJxString& typedName)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!io || !dictionary)
    return;
  CJxString name = typedName;
  if (name.empty()) {
    if (io->GetString(false, io->GetPrompt(CJxString(tr("Enter variable name"))), CJxString(), &name, nullptr,
                      nullptr) == -5002)
      return;
    if (name.empty())
      name = io->GetUserInput();
  }
  name = name.trimmed();
  OdSysVarInfo* entry = dictionary->find(name.toOdString());
  if (!entry) {
    io->Write(CJxString(tr("Unknown variable name.")));
    return;
  }
  const CJxString key(dictionary->registeredKey(name.toOdString()));
  const OdResBufPtr current = entry->get(drawing);
  const CJxString shown = FormatValue(current.get());
  if (entry->isReadOnly()) {
    io->Write(CJxString(tr("%1 = %2 (read only)").arg(key.toQString(), shown.toQString())));
    return;
  }
  for (;;) {
    CJxString text;
    // Prompts are rich text: the default's brackets are written as entities.
    const CJxString prompt(tr("Enter new value for %1 &lt;%2&gt;").arg(key.toQString(), shown.toQString().toHtmlEscaped()));
    const int result = io->GetString(current->kind() == OdResBuf::kString, io->GetPrompt(prompt), shown, &text,
                                     nullptr, nullptr);
    if (result == -5002)
      return;
    if (result == -5005)
      text = io->GetUserInput();
    if (text.empty())
      return;  // Enter keeps the value
    OdResBufPtr value = ParseValue(text, current.get());
    if (value.isNull()) {
      io->Write(CJxString(tr("Invalid value.")));
      continue;
    }
    try {
      dictionary->setValue(key.toOdString(), drawing, value.get());
      return;
    } catch (const OdError& error) {
      io->Write(CJxString(error.description()));
    }
  }
}

void CJxSetVarCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CJxUserIO* io = dynamic_cast<CJxUserIO*>(pCmdCtx->userIO());
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(pCmdCtx);
  Run(io, dynamic_cast<OdDbDatabase*>(pCmdCtx->baseDatabase()), context ? context->TakeTypedVariableName() : CJxString());
}
