#pragma once
// vqLispParameter_o: a LISP value handed between the host's LISP engine and
// an add-in (type id 105), over a chain of the host's result buffers, which
// it owns and frees through the host C interface it was made with.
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
  int GetString(QString* value) override;
  int SetToInteger(long value) override;
  int SetToDouble(double value) override;
  int SetToNil() override;
  int SetToVoid() override;
  int SetToTrue() override;
  int SetToString(QString const& value) override;

private:
  // Makes a new item of the type; false, the value unchanged, when that fails.
  krt_resbufW* newItem(int type);
  void takeValue(krt_resbufW* item);

  CJxAPI* m_pAPI;
  krt_resbufW* m_pValue;
};
