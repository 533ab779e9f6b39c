#pragma once
// vqEntityHelper_o: the entity helper (type id 94), one object of the
// process outside the API object tree. It reads and changes what every
// entity or every drawing object shares, and compares two objects of any
// class, by forwarding to the object's entity or database-object side.
#include <vqEntityHelper_d.h>

class vqEntityHelper_o : public vqEntityHelper_d
{
public:
  // The one helper, made on the first call; it lives until the process ends.
  static vqEntityHelper_o* instance();

  int IsSame(vqEntityHelper* other) override;
  int GetColor(vqObject* object, vqColor** color) override;
  int SetColor(vqObject* object, vqColor* color) override;
  int GetLayer(vqObject* object, QString* layer) override;
  int SetLayer(vqObject* object, QString const& layer) override;
  int GetLineStyle(vqObject* object, QString* lineStyle) override;
  int SetLineStyle(vqObject* object, QString const& lineStyle) override;
  int GetVisible(vqObject* object, bool* visible) override;
  int SetVisible(vqObject* object, bool visible) override;
  int GetLineWeight(vqObject* object, vqLineWeight_e* weight) override;
  int SetLineWeight(vqObject* object, vqLineWeight_e weight) override;
  int GetCustomData(vqObject* object, QString const& application, vqCustomData** data) override;
  int SetCustomData(vqObject* object, QString const& application, vqCustomData* data) override;
  int Select(vqObject* object, bool select, bool* selected) override;
  int GetHyperLink(vqObject* object, vqHyperLink** link) override;
  int SetHyperLink(vqObject* object, vqHyperLink* link) override;
  int DeleteCustomData(vqObject* object, QString const& application) override;
  int DeleteHyperLink(vqObject* object) override;
  // True with the result false for objects of two classes; the class's own
  // IsSame otherwise.
  int CompareObjects(vqObject* first, vqObject* second, bool* same) override;
  int GetHandle(vqObject* object, QString* handle) override;
  int GetErased(vqObject* object, bool* erased) override;
  int SetErased(vqObject* object, bool erased) override;
  int CreateExtensionDictionary(vqObject* object, vqDictionary** dictionary) override;
  int GetExtensionDictionary(vqObject* object, vqDictionary** dictionary) override;
  int ReleaseExtensionDictionary(vqObject* object, bool* released) override;
  // These four answer what the entity's own operation answers.
  int GetPrintStyle(vqObject* object, QString* printStyle) override;
  int SetPrintStyle(vqObject* object, QString const& printStyle) override;
  int GetTransparency(vqObject* object, vqTransparency** transparency) override;
  int SetTransparency(vqObject* object, vqTransparency* transparency) override;

private:
  vqEntityHelper_o();
};
