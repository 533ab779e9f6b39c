/*
 * Shows one system variable and lets the user change it. execute takes the prompts, the drawing
 * and a name already typed from the command context and hands them to Run, which finds the
 * variable, reads its value in external form, asks for a new one and gives it to the dictionary.
 * InputKindOf picks the prompt from the value's kind, and FormatValue makes the text used both for
 * display and for telling whether anything changed. Only a value that differs is written, and a
 * refusal by the variable arrives as an OdError that Run turns into a message.
 */
#include <CJxCommandContext.h>
#include "CJxSetVarCommand.h"
#include <CJxUserIO.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <climits>
#include <iterator>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxSetVarCommand", text); }

// Fifteen significant digits keep 0.1 from showing as 0.10000000000000001. sameValue compares
// these texts, so reals that differ only beyond them count as unchanged.
QString number(double v) { return QString::number(v, 'g', 15); }

// Real variables that hold an angle (in radians, entered in the drawing's
// angle units or by two points) and those that hold a distance (entered in
// the drawing's length units or by two points). Every other real is a
// plain number.
const wchar_t* const kAngles[] = {L"CHAMFERD",  L"DIMJOGANG", L"HPANG",          L"LOFTANG1",
                                  L"LOFTANG2",  L"NORTHDIRECTION", L"SNAPANG"};
const wchar_t* const kDistances[] = {
  L"CAMERAHEIGHT", L"CHAMFERA", L"CHAMFERB", L"CHAMFERC",  L"CIRCLERAD",   L"DIMASZ",   L"DIMCEN",
  L"DIMDLE",       L"DIMDLI",   L"DIMEXE",   L"DIMEXO",    L"DIMFXL",      L"DIMGAP",   L"DIMTSZ",
  L"DIMTXT",       L"DONUTID",  L"DONUTOD",  L"ELEVATION", L"FILLETRAD",   L"FILLETRAD3D", L"HPSPACE",
  L"OFFSETDIST",   L"PDSIZE",   L"PELEVATION", L"PLINEWID", L"POLARDIST",  L"PSOLHEIGHT", L"PSOLWIDTH",
  L"SKETCHINC",    L"STEPSIZE", L"TEXTSIZE", L"THICKNESS", L"TRACEWID"};

bool listed(const wchar_t* const* begin, const wchar_t* const* end, const CJxString& name)
{
  // Only the name looked for is put in upper case, so the entries of both tables must be written
  // in capitals to be found.
  const CJxString upper = name.upper();
  return std::find_if(begin, end, [&](const wchar_t* n) { return upper == n; }) != end;
}

// The value as the command line and the setter see it: a record that the
// variable names (a layer, a text style...) by its name.
OdResBufPtr externalValue(const OdSysVarInfo* entry, OdDbDatabase* drawing)
{
  OdResBufPtr value = entry->get(drawing);
  if (value.isNull() || !entry->mapTypeFn())
    return value;
  // The conversion rewrites the buffer it is given, so it gets a copy and the one from get stays
  // as it was. Cutting the copy's link leaves a single value without a chain.
  OdResBufPtr copy = OdResBuf::newRb(value->restype());
  copy->copyFrom(value.get());
  copy->setNext(nullptr);
  entry->mapTypeFn()(drawing, copy.get(), OdSysVarInfo::kToExternal);
  return copy;
}

OdResBufPtr intValue(int restype, OdResBuf::ValueKind kind, long long v)
{
  OdResBufPtr rb = OdResBuf::newRb(restype);
  // The buffer is made with the variable's own type code, and the kind picks the setter. Truth
  // values take the default branch and go in as a short 0 or 1. For a short variable 40000 is
  // passed as 32 bits; cut to 16 it would arrive as -25536 and could be accepted.
  switch (kind) {
  case OdResBuf::kInt32: rb->setInt32(OdInt32(v)); break;
  case OdResBuf::kInt64: rb->setInt64(v); break;
  default:
    // A number beyond a short goes on whole: the variable refuses it.
    if (v >= -32768 && v <= 32767)
      rb->setInt16(OdInt16(v));
    else
      rb->setInt32(OdInt32(v));
    break;
  }
  return rb;
}

bool sameValue(const OdResBuf* a, const OdResBuf* b)
{
  // Comparing texts lets a 16-bit 5 equal a 32-bit 5. A missing value equals nothing, not even
  // another missing one.
  return a && b && CJxSetVarCommand::FormatValue(a) == CJxSetVarCommand::FormatValue(b);
}

// Asks for the new value by the variable's kind; -5002 for a cancel, 5100
// with the value, or -5005 for Enter alone (the value stays).
int askValue(CJxUserIO* io, const CJxString& key, const OdResBuf* current, OdResBufPtr& value)
{
  const CJxString prompt(tr("Enter new value for %1").arg(key.toQString()));
  const int restype = current->restype();
  io->Initget(0);
  switch (CJxSetVarCommand::InputKindOf(key, current)) {
  case CJxSetVarCommand::kInteger:
  case CJxSetVarCommand::kFlag: {
    const bool flag = CJxSetVarCommand::InputKindOf(key, current) == CJxSetVarCommand::kFlag;
    // The cast to int loses nothing, as InputKindOf sends 64-bit values to kInteger64.
    const int shown = flag ? (current->getBool() ? 1 : 0) : int(current->getInt64());
    int answer = shown;
    // A truth value takes 0 or 1; the bounds of other numbers are the
    // variable's own, which it tells when it refuses a value.
    CJxUserIO::CJxRange<int> range{0, 1};
    const int code = io->GetInt(io->GetPromptInt(prompt, &shown), &shown, &answer, flag ? &range : nullptr,
                                nullptr, CJxString(), nullptr);
    if (code == 5100)
      value = intValue(restype, current->kind(), answer);
    return code;
  }
  case CJxSetVarCommand::kInteger64: {
    // Beyond the integer prompt's range: read as text, as a whole number.
    const CJxString shown = CJxSetVarCommand::FormatValue(current);
    for (;;) {
      CJxString text;
      const int code = io->GetString(false, io->GetPromptString(prompt, &shown), shown, &text, nullptr, nullptr);
      if (code != 5100)
        return code;
      // Text such as 12.5, or a number beyond 64 bits, fails the conversion and is asked for
      // again; a code other than 5100 leaves the loop without a value.
      bool ok = false;
      const long long v = text.toQString().trimmed().toLongLong(&ok);
      if (ok) {
        value = intValue(restype, current->kind(), v);
        return 5100;
      }
      io->Write(CJxString(QCoreApplication::translate("CJxUserIOImpl", "Requires an integer value.")));
    }
  }
  case CJxSetVarCommand::kReal:
  case CJxSetVarCommand::kDistance:
  case CJxSetVarCommand::kAngle: {
    const CJxSetVarCommand::InputKind kind = CJxSetVarCommand::InputKindOf(key, current);
    const double shown = current->getDouble();
    double answer = shown;
    int code;
    if (kind == CJxSetVarCommand::kAngle)
      code = io->GetAngle(io->GetPromptAngle(prompt, &shown, false), &shown, nullptr, &answer, nullptr, nullptr,
                          CJxString(), false, nullptr, nullptr);
    else if (kind == CJxSetVarCommand::kDistance)
      code = io->GetDist(io->GetPromptDist(prompt, &shown), &shown, nullptr, &answer, nullptr, nullptr, CJxString(),
                         false, nullptr, nullptr);
    else
      code = io->GetDouble(io->GetPromptReal(prompt, &shown), &shown, &answer, nullptr, nullptr, CJxString(), nullptr);
    if (code == 5100)
      value = OdResBuf::newRb(restype, answer);
    return code;
  }
  case CJxSetVarCommand::kPoint: {
    const OdGePoint3d shown = current->getPoint3d();
    // Type 5002 is a 2D point: the prompt then shows x and y alone, and the z of the answer is
    // dropped when the value is built.
    const OdGePoint2d flat(shown.x, shown.y);
    OdGePoint3d answer = shown;
    const CJxString text = restype == 5002 ? io->GetPromptPoint(prompt, &flat) : io->GetPromptPoint(prompt, &shown);
    const int code = io->GetPoint(text, &shown, nullptr, &answer, nullptr, CJxString(), false, nullptr, nullptr);
    if (code == 5100) {
      value = OdResBuf::newRb(restype);
      if (restype == 5002)
        value->setPoint2d(OdGePoint2d(answer.x, answer.y));
      else
        value->setPoint3d(answer);
    }
    return code;
  }
  case CJxSetVarCommand::kText:
  default: {
    // A text may hold blanks; "." empties it.
    const CJxString shown = CJxSetVarCommand::FormatValue(current);
    const CJxString textPrompt(tr("Enter new value for %1, or . for none").arg(key.toQString()));
    CJxString text;
    const int code = io->GetString(true, io->GetPromptString(textPrompt, &shown), shown, &text, nullptr, nullptr);
    if (code == 5100) {
      // 5000 marks a buffer without a value, so the answer gets the string type 5005 instead. Only
      // a lone "." empties the variable; ".5" stays as text.
      value = OdResBuf::newRb(restype == 5000 ? 5005 : restype);
      value->setString(text == L"." ? OdString() : text.toOdString());
    }
    return code;
  }
  }
}

} // namespace

CJxSetVarCommand::InputKind CJxSetVarCommand::InputKindOf(const CJxString& name, const OdResBuf* value)
{
  if (!value)
    return kText;
  // The name matters only for reals: CHAMFERD is read as an angle, CHAMFERA as a distance, and a
  // real in neither table as a plain number. Strings and kinds not named here are asked for as
  // text.
  switch (value->kind()) {
  case OdResBuf::kBool: return kFlag;
  case OdResBuf::kInt16:
  case OdResBuf::kInt32: return kInteger;
  case OdResBuf::kInt64: return kInteger64;
  case OdResBuf::kDouble:
    if (listed(std::begin(kAngles), std::end(kAngles), name))
      return kAngle;
    if (listed(std::begin(kDistances), std::end(kDistances), name))
      return kDistance;
    return kReal;
  case OdResBuf::kPoint: return kPoint;
  default: return kText;
  }
}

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
    // QString::number writes a decimal point in every locale, so the comma is free to part the
    // coordinates: (1.5, 2, 0) becomes "1.5,2,0", or "1.5,2" for a 2D point.
    const OdGePoint3d p = value->getPoint3d();
    if (value->restype() == 5002)
      return CJxString(QStringLiteral("%1,%2").arg(number(p.x), number(p.y)));
    return CJxString(QStringLiteral("%1,%2,%3").arg(number(p.x), number(p.y), number(p.z)));
  }
  default:
    return CJxString();
  }
}

// An empty typedName makes it ask for one. A missing prompt object or dictionary, an unknown name
// or a variable without a value ends it before anything is written.
void CJxSetVarCommand::Run(CJxUserIO* io, OdDbDatabase* drawing, const CJxString& typedName)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!io || !dictionary)
    return;
  CJxString name = typedName;
  if (name.empty()) {
    io->Initget(0);
    if (io->GetString(false, io->GetPrompt(CJxString(tr("Enter variable name"))), CJxString(), &name, nullptr,
                      nullptr) == -5002)
      return;
    if (name.empty())
      name = io->GetUserInput();
  }
  name = name.trimmed();
  if (name.empty())
    return;
  OdSysVarInfo* entry = dictionary->find(name.toOdString());
  if (!entry) {
    io->Write(CJxString(tr("Unknown variable name.")));
    return;
  }
  // From here on the registered name is used, so the prompts, the type tables and the setter agree
  // however the user typed it.
  const CJxString key(dictionary->registeredKey(name.toOdString()));
  const OdResBufPtr current = externalValue(entry, drawing);
  if (current.isNull())
    return;
  if (entry->isReadOnly()) {
    io->Write(CJxString(
      tr("%1 = %2 (read only)").arg(key.toQString(), FormatValue(current.get()).htmlEncoded().toQString())));
    return;
  }
  OdResBufPtr value;
  if (askValue(io, key, current.get(), value) != 5100 || value.isNull() || sameValue(value.get(), current.get()))
    return;  // cancelled, or Enter: the value stays
  try {
    dictionary->setValue(key.toOdString(), drawing, value.get());
  } catch (const OdError& error) {
    // The variable refused the value: it is unchanged, and the user is told.
    io->Write(CJxString(error.description()).htmlEncoded());
  }
}

void CJxSetVarCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CJxUserIO* io = dynamic_cast<CJxUserIO*>(pCmdCtx->userIO());
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(pCmdCtx);
  // A context of another class yields an empty name, which makes Run ask, and a database of
  // another class yields a null drawing. A null io needs no test here, since Run returns on it.
  Run(io, dynamic_cast<OdDbDatabase*>(pCmdCtx->baseDatabase()), context ? context->TakeTypedVariableName() : CJxString());
}
