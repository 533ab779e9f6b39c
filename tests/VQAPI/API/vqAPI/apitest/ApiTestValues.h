#pragma once
// The APITEST probe's values: numbers, texts, null, objects (a client
// wrapper with the class it is called as) and lists, with their conversions
// to and from the client layer's argument types.
#include <vqByteArray.h>
#include <vqEnums.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObject.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>
#include <string>
#include <vector>

namespace apitest {

struct Value {
  enum Kind { Missing, Number, Text, Null, NullOut, Object, List } kind = Missing;
  double number = 0;
  bool isBool = false;
  std::wstring text;
  vqObject* object = nullptr;
  std::vector<Value> list;
};
using Values = std::vector<Value>;

// The class name of an object type id ("vqObject" for none).
const char* className(int typeId);
// Calls the method of the object as its class; false when the class has no
// method of that name taking that many arguments.
bool dispatch(std::string const& cls, vqObject* object, std::string const& method, Values const& args, int& status,
              Values& outputs);

inline Value const* at(Values const& a, size_t i) { return i < a.size() ? &a[i] : nullptr; }
// True when the out-parameter is to be given as a null pointer.
inline bool nullOut(Values const& a, size_t i)
{
  Value const* v = at(a, i);
  return v && v->kind == Value::NullOut;
}
inline double toNumber(Values const& a, size_t i)
{
  Value const* v = at(a, i);
  return v && v->kind == Value::Number ? v->number : 0.0;
}
inline vqString toString(Values const& a, size_t i)
{
  Value const* v = at(a, i);
  return vqString(v && v->kind == Value::Text ? v->text.c_str() : L"");
}
inline vqObject* toObject(Values const& a, size_t i)
{
  Value const* v = at(a, i);
  return v && v->kind == Value::Object ? v->object : nullptr;
}
// The object as the client wrapper of its class; null for an object of
// another class.
template <class T>
T* as(vqObject* o, vqObjectType_e type)
{
  return o && o->getVqType() == type ? static_cast<T*>(o) : nullptr;
}
inline Values const* listAt(Values const& a, size_t i)
{
  Value const* v = at(a, i);
  return v && v->kind == Value::List ? &v->list : nullptr;
}
inline vqStringArray tovqStringArray(Values const& a, size_t i)
{
  vqStringArray r;
  if (Values const* l = listAt(a, i))
    for (Value const& v : *l)
      r.add(vqString(v.text.c_str()));
  return r;
}
template <class A, class T>
A toNumbers(Values const& a, size_t i)
{
  A r;
  if (Values const* l = listAt(a, i))
    for (Value const& v : *l)
      r.add(T(v.number));
  return r;
}
inline vqDoubleArray tovqDoubleArray(Values const& a, size_t i) { return toNumbers<vqDoubleArray, double>(a, i); }
inline vqLongArray tovqLongArray(Values const& a, size_t i) { return toNumbers<vqLongArray, long>(a, i); }
inline vqByteArray tovqByteArray(Values const& a, size_t i) { return toNumbers<vqByteArray, unsigned char>(a, i); }
inline vqObjectPtrArray tovqObjectPtrArray(Values const& a, size_t i)
{
  vqObjectPtrArray r;
  if (Values const* l = listAt(a, i))
    for (Value const& v : *l)
      r.add(v.object);
  return r;
}

inline Value fromNumber(double n, bool isBool)
{
  Value v;
  v.kind = Value::Number;
  v.number = n;
  v.isBool = isBool;
  return v;
}
inline Value fromString(vqString const& s)
{
  Value v;
  v.kind = Value::Text;
  v.text = static_cast<wchar_t*>(s);
  return v;
}
inline Value fromObject(vqObject* o)
{
  Value v;
  v.kind = o ? Value::Object : Value::Null;
  v.object = o;
  return v;
}
inline Value listOf(Values items)
{
  Value v;
  v.kind = Value::List;
  v.list = std::move(items);
  return v;
}
inline Value fromvqStringArray(vqStringArray const& a)
{
  Values r;
  for (unsigned i = 0; i < a.getSize(); ++i)
    r.push_back(fromString(a[i]));
  return listOf(r);
}
template <class A>
Value fromNumbers(A const& a)
{
  Values r;
  for (unsigned i = 0; i < a.getSize(); ++i)
    r.push_back(fromNumber(double(a[i]), false));
  return listOf(r);
}
inline Value fromvqDoubleArray(vqDoubleArray const& a) { return fromNumbers(a); }
inline Value fromvqLongArray(vqLongArray const& a) { return fromNumbers(a); }
inline Value fromvqByteArray(vqByteArray const& a) { return fromNumbers(a); }
inline Value fromvqObjectPtrArray(vqObjectPtrArray const& a)
{
  // A const array is read through its buffer's array.
  vqArray<vqObject*> const& cells = *a.getPImpl();
  Values r;
  for (unsigned i = 0; i < cells.getSize(); ++i)
    r.push_back(fromObject(cells.data()[i]));
  return listOf(r);
}

} // namespace apitest
