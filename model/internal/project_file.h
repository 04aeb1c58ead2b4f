#pragma once
// The project file: the whole composition in one pass over an archive whose node is the root
// element. The same functions read (archive loading) and write; the document's Open and Save
// call SerializeComposition with the project path already set, which is the base of every
// stored footage folder.
#include "core/archive.h"
#include "model/segment_params.h"
#include "model/types/frame_size.h"

class CompositionDocument;
class OverlayData;
class TWSegment;

// Loading expects an emptied document; it brings every loaded index and range into the range
// the document's setters keep, so a crafted file cannot point past a list.
xml::archive& SerializeComposition(xml::archive& ar, CompositionDocument& document);
// The "Overlay" element's contents. A failure while loading asks whether to open the project
// without overlay: OK empties the overlay and reads on, Cancel throws "operation canceled".
xml::archive& SerializeOverlay(xml::archive& ar, OverlayData& overlay);
// One "Segment" element's contents. Saving writes a copy of the motion taken under the
// segment's lock, as the tracker may append to it meanwhile.
xml::archive& SerializeSegment(xml::archive& ar, TWSegment& segment);
// The same; loading refuses a stored mask whose size is not `frame_size` before decoding it.
xml::archive& SerializeSegment(xml::archive& ar, TWSegment& segment, const FrameSize* frame_size);
// The "Param" element's contents; loading starts from the defaults and limits nothing.
xml::archive& SerializeSegmentParams(xml::archive& ar, SegmentParams& params);
