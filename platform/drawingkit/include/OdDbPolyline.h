#pragma once
// A light-weight polyline: planar vertices with bulges and widths at one
// elevation.
#include "OdDbCurve.h"
class OdDb2dPolyline;
#include <initializer_list>
#include <memory>
#include <vector>

class ODKIT_API OdDbPolyline : public OdDbCurve {
  KIT_RX_DECLARE(OdDbPolyline)
public:
  unsigned numVerts() const { return unsigned(m_vertices.size()); }
  // Inserts a vertex before the index (at the end for index numVerts());
  // a negative width takes the constant width.
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  void removeVertexAt(unsigned index);
  void reset(bool reuse, unsigned numVerts);
  // Index checks raise eInvalidIndex.
  void getPointAt(unsigned index, OdGePoint2d& point) const;
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  void setPointAt(unsigned index, const OdGePoint2d& point);
  double getBulgeAt(unsigned index) const;
  void setBulgeAt(unsigned index, double bulge);
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned index) const;
  bool isClosed() const override { return (m_flags & 1) != 0; }
  void setClosed(bool closed);
  bool hasPlinegen() const { return (m_flags & 128) != 0; }
  void setPlinegen(bool plinegen);
  double getConstantWidth() const { return m_constantWidth; }
  void setConstantWidth(double width);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  bool hasBulges() const;
  // What the segment from a vertex is: a line, an arc, two coincident
  // points, the one point of a polyline of one vertex, or none (past the
  // last segment of an open polyline, or no vertices).
  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };
  SegType segType(unsigned index) const;
  bool hasWidth() const;
  // The polyline as an old-style one: dest (of no drawing) gets its
  // vertices, widths, bulges, plane and properties. With transferId the
  // new polyline takes this one's place, id and handle in the drawing and
  // this one leaves it (undo puts it back).
  OdResult convertTo(OdDb2dPolyline* dest, bool transferId = true);
  // The same the other way: this polyline (of no drawing) takes the
  // vertices of the old-style source, which must be simple (no fit); with
  // transferId it takes the source's place, id and handle, and the source's
  // vertices are erased.
  OdResult convertFrom(OdDbEntity*& source, bool transferId = true);
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  void checkIndex(unsigned index) const;
  // A list most polylines leave empty: a null pointer until it holds items.
  template <class T> class OptionalList {
  public:
    OptionalList() = default;
    OptionalList(const OptionalList& o) { *this = o; }
    OptionalList& operator=(const OptionalList& o)
    {
      if (this != &o)
        m_list.reset(o.empty() ? nullptr : new std::vector<T>(*o.m_list));
      return *this;
    }
    bool empty() const { return !m_list || m_list->empty(); }
    size_t size() const { return m_list ? m_list->size() : 0; }
    void clear() { m_list.reset(); }
    // The items as a list (an empty one when there are none).
    const std::vector<T>& list() const
    {
      static const std::vector<T> none;
      return m_list ? *m_list : none;
    }
    void take(std::vector<T>&& items)
    {
      if (items.empty())
        m_list.reset();
      else
        made() = std::move(items);
    }
    T* begin() { return m_list ? m_list->data() : nullptr; }
    T* end() { return m_list ? m_list->data() + m_list->size() : nullptr; }
    const T* begin() const { return m_list ? m_list->data() : nullptr; }
    const T* end() const { return m_list ? m_list->data() + m_list->size() : nullptr; }
    T& operator[](size_t i) { return (*m_list)[i]; }
    const T& operator[](size_t i) const { return (*m_list)[i]; }
    T& back() { return m_list->back(); }
    void assign(size_t n, const T& value) { made().assign(n, value); }
    void resize(size_t n) { made().resize(n); }
    void push_back(const T& value) { made().push_back(value); }
    void insert(T* at, const T& value) { insert(at, {value}); }
    void insert(T* at, std::initializer_list<T> values)
    {
      const size_t i = size_t(at - begin());
      std::vector<T>& l = made();
      l.insert(l.begin() + std::ptrdiff_t(i), values);
    }
    void erase(T* at) { erase(at, at + 1); }
    void erase(T* from, T* to)
    {
      const size_t i = size_t(from - begin()), j = size_t(to - begin());
      m_list->erase(m_list->begin() + std::ptrdiff_t(i), m_list->begin() + std::ptrdiff_t(j));
    }

  private:
    std::vector<T>& made()
    {
      if (!m_list)
        m_list.reset(new std::vector<T>);
      return *m_list;
    }
    std::unique_ptr<std::vector<T>> m_list;
  };
  // A vertex and the bulge of the segment from it, together (one block
  // of memory for a polyline's vertices).
  struct Vertex {
    OdGePoint2d point;
    double bulge;
  };
  std::vector<Vertex> m_vertices;
  OptionalList<double> m_widths;     // start, end per vertex (empty when none)
  OptionalList<OdInt32> m_ids;       // empty when none
  OdGeVector3d m_normal{0, 0, 1};
  double m_constantWidth = 0;
  double m_elevation = 0;
  double m_thickness = 0;
  OdInt16 m_flags = 0;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
