// The library's two entries. Nothing thrown inside may leave it, and what it makes, it frees.
#include <new>

#include "trackline/resources/trackline_resources.h"
#include "trackline/internal/trackline_control.h"
#include "trackline/tw_trackline.h"
#include "widgets/resources.h"

extern "C" TW::Trackline* CreateTrackline() {
  try {
    // This library's copy of the widgets loads the library's own pictures.
    MyFC::SetResourceModule(&trackline::TracklineResources());
    return new trackline::TWTrackline();
  } catch (...) {
    return nullptr;
  }
}

extern "C" void FreeTrackline(TW::Trackline* trackline) { delete trackline; }
