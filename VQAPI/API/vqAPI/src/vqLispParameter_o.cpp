#include "vqLispParameter_o.h"
#include <CJxAPI.h>
#include <NimbrelAssert.h>
#include <QString>
#include <cstring>

vqLispParameter_o::vqLispParameter_o(vqObject* parent, CJxAPI* api, krt_resbufW* value)
  : m_pAPI(api)
  , m_pValue(value)
{
  setVqType(vqLispParameterType);
  if (parent)
    setVqParent(parent);
}

vqLispParameter_o::~vqLispParameter_o()
{
  if (m_pValue && m_pAPI)
    m_pAPI->krt_relrbW(m_pValue);
}

int vqLispParameter_o::IsSame(vqLispParameter* other)
{
  return other && other == this;
}

int vqLispParameter_o::get_Type(vqLispParameterType_e* type)
{
  if (!type)
    return 0;
  if (!m_pValue) {
    *type = vqLispParameterType_None;
    return 1;
  }
  switch (m_pValue->restype) {
  case 5001:
  case 5004:
  case 5008: *type = vqLispParameterType_Double; break;
  case 5002:
  case 5009: *type = vqLispParameterType_Point; break;
  case 5003:
  case 5010: *type = vqLispParameterType_Integer; break;
  case 5005: *type = vqLispParameterType_String; break;
  case 5006: *type = vqLispParameterType_Handle; break;
  case 5014: *type = vqLispParameterType_Void; break;
  case 5016: *type = vqLispParameterType_List; break;
  case 5019: *type = vqLispParameterType_Nil; break;
  case 5021: *type = vqLispParameterType_True; break;
  default: {
    *type = vqLispParameterType_None;
    static bool reported = false;
    if (!reported) {
      reported = true;
      NimbrelAssertFuncW(L"0", L"" __FILE__, __LINE__);
    }
  }
  }
  return 1;
}

int vqLispParameter_o::GetInteger(long* value)
{
  if (!value || !m_pValue)
    return 0;
  if (m_pValue->restype == 5003) {
    *value = long(m_pValue->resval.rint);
    return 1;
  }
  if (m_pValue->restype == 5010) {
    *value = long(m_pValue->resval.rlong);
    return 1;
  }
  return 0;
}

int vqLispParameter_o::GetDouble(double* value)
{
  if (!value || !m_pValue || m_pValue->restype != 5001)
    return 0;
  *value = m_pValue->resval.rreal;
  return 1;
}

int vqLispParameter_o::GetString(QString* value)
{
  if (!value || !m_pValue || m_pValue->restype != 5005 || !m_pValue->resval.rstring)
    return 0;
  *value = QString::fromWCharArray(m_pValue->resval.rstring);
  return 1;
}

krt_resbufW* vqLispParameter_o::newItem(int type)
{
  return m_pAPI ? m_pAPI->krt_newrbW(type) : nullptr;
}

void vqLispParameter_o::takeValue(krt_resbufW* item)
{
  if (m_pValue && m_pAPI)
    m_pAPI->krt_relrbW(m_pValue);
  m_pValue = item;
}

int vqLispParameter_o::SetToInteger(long value)
{
  krt_resbufW* item = newItem(5010);
  if (!item)
    return 0;
  item->resval.rlong = std::int32_t(value);
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToDouble(double value)
{
  krt_resbufW* item = newItem(5001);
  if (!item)
    return 0;
  item->resval.rreal = value;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToNil()
{
  krt_resbufW* item = newItem(5019);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToVoid()
{
  krt_resbufW* item = newItem(5014);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToTrue()
{
  krt_resbufW* item = newItem(5021);
  if (!item)
    return 0;
  takeValue(item);
  return 1;
}

int vqLispParameter_o::SetToString(QString const& value)
{
  krt_resbufW* item = newItem(5005);
  if (!item)
    return 0;
  const std::wstring text = value.toStdWString();
  wchar_t* copy = m_pAPI->krt_strmallocW(int(text.size()));
  if (!copy) {
    m_pAPI->krt_relrbW(item);
    return 0;
  }
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  item->resval.rstring = copy;
  takeValue(item);
  return 1;
}
