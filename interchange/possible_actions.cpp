#include "interchange/possible_actions.h"

#include <utility>

void SerializePossibleActions(xml::archive& ar, PossibleActions& flags) {
  const std::pair<const char*, bool*> fields[] = {{"Underlay", &flags.Underlay},
                                                  {"Overlay", &flags.Overlay},
                                                  {"StillOverlay", &flags.StillOverlay},
                                                  {"Transformations", &flags.Transformations},
                                                  {"Project", &flags.Project}};
  for (const auto& [name, flag] : fields) {
    if (ar.loading) {
      *flag = ar.attribute_or<bool>(name, false);
    } else if (*flag) {
      ar.set_attribute<bool>(name, true);
    }
  }
}
