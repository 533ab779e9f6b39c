#pragma once
// vqLispParameter_o: a LISP value handed between the host's LISP engine and
// an add-in (type id 105), over a chain of the host's result buffers, which
// it owns and frees through the host C interface it was made with. A list
// is one value: its begin, its items (nested lists whole) and its end.
#include <vqLispParameter_d.h>
#include <krt_resbuf.h>

class CJxAPI;

class vqLispParameter_o : public vqLispParameter_d
{
public:
  // A parameter under parent (may be null) that takes the chain as its value
  // (no copy; null for an empty parameter).
  vqLispParameter_o(vqObject* parent, CJxAPI* api, krt_resbufW* value);
  ~vqLispParameter_o() override;
  vqLispParameter_o(vqLispParameter_o const&) = delete;
  vqLispParameter_o& operator=(vqLispParameter_o const&) = delete;

  krt_resbufW* GetResbuf() const { return m_pValue; }
  CJxAPI* GetAPI() const { return m_pAPI; }

  int IsSame(vqLispParameter* other) override;
  int get_Type(vqLispParameterType_e* type) override;
  int GetInteger(long* value) override;
  int GetDouble(double* value) override;
  // A 2D point gives z 0; the point is a new object under the application.
  int GetPoint(vqMathPoint** point) override;
  int GetString(QString* value) override;
  // The handle, in hexadecimal, of the object an entity name stands for.
  int GetHandle(QString* handle) override;
  // One new parameter per item of the list, a nested list being one item.
  int GetList(QList<vqLispParameter*>* items) override;
  int SetToInteger(long value) override;
  int SetToDouble(double value) override;
  int SetToPoint(vqMathPoint* point) override;
  int SetToNil() override;
  int SetToVoid() override;
  int SetToTrue() override;
  int SetToString(QString const& value) override;
  // The entity name of the object of that handle in the parameter's
  // drawing; a handle that names none gives the null name (true).
  int SetToHandle(QString const& handle) override;
  // A list of copies of the elements' values (LISP parameters).
  int SetToList(QList<vqObject*> const& elements) override;

  // A copy of the item at the head of the chain: for a list begin, the
  // whole list up to its matching end (null when there is none); else the
  // item alone. The source is unchanged.
  static krt_resbufW* GetCARCopy(CJxAPI* api, krt_resbufW* item);
  // The item that ends the list begun at the item (its matching list end or
  // dotted tail's end); null when the chain ends first.
  static krt_resbufW* ListEnd(krt_resbufW* begin);

private:
  // Makes a new item of the type; false, the value unchanged, when that fails.
  krt_resbufW* newItem(int type);
  void takeValue(krt_resbufW* item);

  CJxAPI* m_pAPI;
  krt_resbufW* m_pValue;
};
