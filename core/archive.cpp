#include "core/archive.h"

namespace xml {

void string_binding::serialize(archive& ar) const {
  if (ar.loading) {
    if (!ar.get_attribute(*name, *value)) *value = *fallback;
    return;
  }
  if (*value == *fallback) return;
  if (ar.is_null()) throw attribute_not_found();
  ar.set_attribute(*name, *value);
}

void serialize_affine(archive& ar, types::basic_affine<double>& transform) {
  const types::basic_affine<double> identity;
  const struct {
    const char* name;
    double* value;
    double fallback;
  } members[] = {{"x", &transform.x, identity.x},    {"y", &transform.y, identity.y},
                 {"xx", &transform.xx, identity.xx}, {"xy", &transform.xy, identity.xy},
                 {"yx", &transform.yx, identity.yx}, {"yy", &transform.yy, identity.yy}};
  for (const auto& member : members) {
    if (ar.loading) {
      *member.value = ar.attribute_or<double>(member.name, member.fallback);
    } else if (*member.value != member.fallback && *member.value == *member.value) {
      ar.set_attribute<double>(member.name, *member.value);
    }
  }
}

}  // namespace xml
