#pragma once
// Builds kit result-buffer chains from Qt and kit values in argument order:
// create("_ZOOM", "_Window", corner1, corner2) gives four items, the texts
// as strings (5005) and the points as 3D points (5009). One converter per
// value type turns one value into a chain; an empty chain is null.
#include "vqUtility.h"
#include <OdGePoint3d.h>
#include <OdResBuf.h>
#include <QList>
#include <QString>
#include <QVector>

class vqResBufHelper
{
public:
  // Joins two chains: the first's last item gets the second as its next,
  // and the result is the first; an empty first chain gives the second.
  static OdResBufPtr make_ResBuf(OdResBufPtr first, OdResBufPtr second)
  {
    if (first.isNull())
      return second;
    first->last()->setNext(second.get());
    return first;
  }

  template <class T>
  struct ResBufConverter;

  template <class T>
  static OdResBufPtr create(T const& value)
  {
    return ResBufConverter<T>::convert(value);
  }

  template <class T, class... Rest>
  static OdResBufPtr create(T const& value, Rest const&... rest)
  {
    return make_ResBuf(ResBufConverter<T>::convert(value), create(rest...));
  }

  // A point list: the item of the last point, then each earlier one joined
  // in front, so the chain starts with the first point.
  template <class List>
  static OdResBufPtr convertPoints(List const& points)
  {
    if (points.isEmpty())
      return OdResBufPtr();
    OdResBufPtr chain = OdResBuf::newRb(5009, points.last());
    for (int i = points.size() - 2; i >= 0; --i)
      chain = make_ResBuf(OdResBuf::newRb(5009, points.at(i)), chain);
    return chain;
  }
};

template <>
struct vqResBufHelper::ResBufConverter<QString>
{
  static OdResBufPtr convert(QString const& text)
  {
    return OdResBuf::newRb(5005, vqUtility::ConvertQStringToOdString(text));
  }
};

template <>
struct vqResBufHelper::ResBufConverter<OdGePoint3d>
{
  static OdResBufPtr convert(OdGePoint3d const& point) { return OdResBuf::newRb(5009, point); }
};

template <>
struct vqResBufHelper::ResBufConverter<QList<OdGePoint3d>>
{
  static OdResBufPtr convert(QList<OdGePoint3d> const& points) { return convertPoints(points); }
};

template <>
struct vqResBufHelper::ResBufConverter<QVector<OdGePoint3d>>
{
  static OdResBufPtr convert(QVector<OdGePoint3d> const& points) { return convertPoints(points); }
};

template <>
struct vqResBufHelper::ResBufConverter<OdResBufPtr>
{
  // The chain itself, shared.
  static OdResBufPtr convert(OdResBufPtr const& chain) { return chain; }
};
