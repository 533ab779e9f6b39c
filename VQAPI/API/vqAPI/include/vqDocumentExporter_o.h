#pragma once
// vqDocumentExporter_o: the exports of one document (type id 14), a child
// of the document object, made once per document. Pictures and SVG show
// the current layout at the size of the document's display; PDF has a
// page per named sheet at the paper size given; STL has the triangles of
// one solid, written by the kit's STL module. An export answers its flag
// true only when the file was written.
#include <vqDocumentExporter_d.h>

class vqDocument_o;

class vqDocumentExporter_o : public vqDocumentExporter_d
{
public:
  explicit vqDocumentExporter_o(vqDocument_o* document);

  int IsSame(vqDocumentExporter* other) override;
  int ExportToBmp(QString const& path, bool* success) override;
  int ExportToEmf(QString const& path, bool* success) override;
  int ExportToJpg(QString const& path, bool* success) override;
  int ExportToPng(QString const& path, bool* success) override;
  int ExportToSld(QString const& path, bool* success) override;
  int ExportToSvg(QString const& path, bool* success) override;
  int ExportToTiff(QString const& path, bool* success) override;
  int ExportToStl(QString const& path, bool* success) override;
  int ExportToPdf(QString const& path, QList<QString*> const& sheets, double width, double height,
                  bool* success) override;

  // The picture of the current layout in the format (the export library's
  // number); false when it was not written.
  bool ExportToRaster(QString const& path, int format);

private:
  int raster(QString const& path, int format, bool* success);
};
