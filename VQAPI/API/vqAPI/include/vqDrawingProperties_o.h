#pragma once
// vqDrawingProperties_o: the drawing properties of one document (type id
// 116), a child of the document object, made once per document: title,
// subject, author, keywords, comments and custom pairs of key and value.
// Nothing is kept here: every call reads the drawing's properties afresh,
// and a change writes them back, opening no undo record of its own.
#include <OdDbDatabaseSummaryInfo.h>
#include <vqDrawingProperties_d.h>
#include <functional>

class vqDocument_o;

class vqDrawingProperties_o : public vqDrawingProperties_d
{
public:
  explicit vqDrawingProperties_o(vqDocument_o* document);

  int IsSame(vqDrawingProperties* other) override;
  int get_Author(QString* text) override;
  int put_Author(QString const& text) override;
  int get_Keywords(QString* text) override;
  int put_Keywords(QString const& text) override;
  int get_Comments(QString* text) override;
  int put_Comments(QString const& text) override;
  int get_Title(QString* text) override;
  int put_Title(QString const& text) override;
  int get_Subject(QString* text) override;
  int put_Subject(QString const& text) override;
  int AddCustomProperty(QString const& key, QString const& value) override;
  int RemoveCustomProperty(QString const& key) override;
  int RemoveCustomPropertyAt(long index) override;
  int GetCustomPropertyCount(long* count) override;
  int HasCustomProperty(QString const& key, bool* has) override;
  int GetCustomProperty(QString const& key, QString* value) override;
  int GetCustomPropertyAt(long index, QString* key, QString* value) override;
  int SetCustomProperty(QString const& key, QString const& value) override;
  int SetCustomPropertyAt(long index, QString const& value) override;

  // The drawing's properties as they are now; null without a drawing.
  OdDbDatabaseSummaryInfoPtr pInfo();

private:
  // Reads the properties and hands them to the reader; false without a
  // drawing or on a kit error.
  bool read(std::function<bool(OdDbDatabaseSummaryInfo&)> const& reader);
  // Reads, lets the change decide (false: refused, nothing written), then
  // starts the undo record and writes the changed properties back.
  bool change(std::function<bool(OdDbDatabaseSummaryInfo&)> const& edit);
};
