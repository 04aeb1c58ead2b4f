#pragma once
// What the host's selection offers: the active footage (what an upload would send), its
// description for the application, whether an AV layer is active, and the plug-in's possible
// actions. Read-only queries, made on the host's main thread and on the pipe thread.
#include <cstdint>
#include <string>
#include <vector>

#include "interchange/possible_actions.h"
#include "model/types/pixel_aspect_ratio.h"
#include "platform/aehost/host_types.h"

// Results of the footage query.
enum FootageQuery : int {
  kFootageFound = 0,
  kNoActiveItem = 1,  // and no usable active layer
  kNotFootage = 2,    // the active item, or the active layer's source, is no footage
};

// The refusal for a query result other than kFootageFound: "there is no active item" or
// "active item is not a footage".
const char* FootageRefusal(int result);

struct FootageDescription {
  std::vector<std::string> paths;  // in frame order
  std::int32_t frame_rate = 0;
  PixelAspectRatio pixel_aspect;
  std::int32_t start_frame = 0;
};

// The active footage item, else the source of the active AV layer; `item` is written only
// for kFootageFound.
int GetActiveFootageItem(aehost::ItemH* item);
// The files of the active footage; 0 for none and for an AVI file.
int CountActiveFootageFrames();
// Appends the footage's paths and fills the rest.
void DescribeFootage(FootageDescription& description, aehost::ItemH item);
// The query's result; the description is filled only for kFootageFound.
int GetActiveFootage(FootageDescription& description);
bool HasActiveAVLayer();
// The decimal run that ends the file's base name (shot_0101.tga gives 101); 0 without one.
// A run past the int range gives the largest int.
int ParseFrameNumber(const std::string& path);
void GetLocalPossibleActions(PossibleActions& flags);
