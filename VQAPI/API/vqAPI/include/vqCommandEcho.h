#pragma once
// The command echo (CMDECHO) of one drawing, read when made, set and put
// back, through the kit's system-variable dictionary.
class CJxDatabase;

class vqCommandEcho
{
public:
  explicit vqCommandEcho(CJxDatabase* database);
  vqCommandEcho(vqCommandEcho const&) = delete;
  vqCommandEcho& operator=(vqCommandEcho const&) = delete;

  // The value when the object was made; -1 when it could not be read.
  int saved() const { return m_saved; }
  void set(int value);
  // Puts the saved value back when it was read and changed.
  void restore();

  static int get(CJxDatabase* database);

private:
  CJxDatabase* m_pDatabase;
  int m_saved;
  bool m_changed = false;
};
