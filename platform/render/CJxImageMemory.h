#pragma once
// The memory of a large image drawn into again and again backed by huge
// pages where the system allows: a picture of many megabytes drawn all
// over (lines down its rows, texts blended over many rows) otherwise needs
// a page-table walk for nearly every row it touches, a cost that outweighs
// the pixels' own. What the image holds does not change.
class QImage;

namespace CJxImageMemory {

// Advises the system that the image's pages be huge: a fresh image's
// pages become huge as they are first written; an image drawn into before
// has its pages made huge the second time it is seen (lately), so that an
// image made for one picture does not pay for it. Images smaller than a
// huge page, and systems without them, are left as they are.
void PreferHugePages(const QImage& image);

} // namespace CJxImageMemory
