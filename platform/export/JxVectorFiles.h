#pragma once
// The vector formats written from a layout's recorded vectors: an enhanced
// metafile (EMF, through libEMF) and a slide. Each writes the whole file to
// the device and answers whether it could.
class JxVectorRecorder;
class QIODevice;

namespace JxVectorFiles {

// An enhanced metafile of the device's size in pixels, its frame in the
// device's physical size: every outline a polyline with its colour and
// width, every filled area polygons with its colour.
bool WriteEmf(JxVectorRecorder const& drawing, QIODevice& out);

// A slide: the header of the format for the device's pixels and aspect,
// then the outlines (and the outlines of filled areas) as vectors, a colour
// record before each change of colour (the palette's nearest index), and
// the end record. The paper's white fills are left out: a slide is shown
// on its viewer's own background.
bool WriteSlide(JxVectorRecorder const& drawing, QIODevice& out);

} // namespace JxVectorFiles
