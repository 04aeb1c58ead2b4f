#include "platform/vfw/internal/encoder_settings.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace vfw {
namespace {

struct context_free {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using context_ptr = std::unique_ptr<AVCodecContext, context_free>;

constexpr int quality_levels = 10000;

option quality_option(const std::string& value) {
  return {quality_setting, "Quality of frames compressed at the default level (0 lowest, 10000 highest)",
          option::kind::integer, 0, quality_levels, {}, value};
}

std::string current_text(AVCodecContext& context, const char* name) {
  std::uint8_t* text = nullptr;
  if (av_opt_get(&context, name, AV_OPT_SEARCH_CHILDREN, &text) < 0) return {};
  std::string value(reinterpret_cast<const char*>(text));
  av_free(text);
  return value;
}

// The named constants of an option's unit, when they name every value of its range.
std::vector<std::string> choices_of(void* target, const AVOption& described, std::string& value) {
  if (described.unit == nullptr) return {};
  std::vector<std::string> names;
  std::set<std::int64_t> values;
  std::string current;
  for (const AVOption* o = nullptr; (o = av_opt_next(target, o)) != nullptr;) {
    if (o->type != AV_OPT_TYPE_CONST || o->unit == nullptr || std::string_view(o->unit) != described.unit) continue;
    names.emplace_back(o->name);
    values.insert(o->default_val.i64);
    if (std::to_string(o->default_val.i64) == value && current.empty()) current = o->name;
  }
  if (static_cast<double>(values.size()) < described.max - described.min + 1) return {};
  if (!current.empty()) value = current;
  return names;
}

option describe(AVCodecContext& context, const setting& offered) {
  option described{offered.name, {}, option::kind::text, 0, 0, {}, current_text(context, offered.name.c_str())};
  void* target = nullptr;
  const AVOption* o = av_opt_find2(&context, offered.name.c_str(), nullptr, 0, AV_OPT_SEARCH_CHILDREN, &target);
  if (o == nullptr) return described;
  described.help = o->help != nullptr ? o->help : "";
  described.minimum = o->min;
  described.maximum = o->max;
  switch (o->type) {
    case AV_OPT_TYPE_INT:
    case AV_OPT_TYPE_INT64:
      described.choices = choices_of(target, *o, described.value);
      described.type = described.choices.empty() ? option::kind::integer : option::kind::choice;
      break;
    case AV_OPT_TYPE_BOOL:
      described.type = option::kind::choice;
      described.choices = {"false", "true"};
      // FFmpeg's bools that may be left to the encoder read -1 as "auto", which they also take.
      if (o->min < 0) described.choices.insert(described.choices.begin(), "auto");
      break;
    case AV_OPT_TYPE_FLOAT:
    case AV_OPT_TYPE_DOUBLE:
      described.type = option::kind::real;
      break;
    default:
      break;
  }
  return described;
}

bool in_range(const std::string& value, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return error == std::errc{} && end == value.data() + value.size() && number >= low && number <= high;
}

}  // namespace

encoder_settings::encoder_settings(const AVCodec& encoder, std::span<const setting> offered)
    : encoder_(encoder) {
  context_ptr probe(avcodec_alloc_context3(&encoder));
  for (const setting& s : offered) {
    option described = s.name == quality_setting ? quality_option(s.value) : describe(*probe, s);
    if (!s.value.empty()) described.value = s.value;
    options_.push_back(std::move(described));
  }
}

std::string encoder_settings::text() const {
  std::string text;
  for (const option& o : options_) text += o.name + "=" + o.value + "\n";
  return text;
}

result encoder_settings::assign_text(std::string_view text) {
  std::vector<setting> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return result::bad_param;
    values.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
  return assign_values(values);
}

result encoder_settings::assign(const std::vector<option>& edited) {
  std::vector<setting> values;
  for (const option& o : edited) values.push_back({o.name, o.value});
  return assign_values(values);
}

result encoder_settings::assign_values(const std::vector<setting>& values) {
  std::vector<option> changed = options_;
  for (const setting& v : values) {
    auto found = std::find_if(changed.begin(), changed.end(), [&](const option& o) { return o.name == v.name; });
    if (found == changed.end() || !accepts(*found, v.value)) return result::bad_param;
    found->value = v.value;
  }
  options_ = std::move(changed);
  return result::ok;
}

bool encoder_settings::accepts(const option& described, const std::string& value) const {
  if (described.name == quality_setting) return in_range(value, 0, quality_levels);
  if (described.type == option::kind::choice &&
      std::find(described.choices.begin(), described.choices.end(), value) == described.choices.end()) {
    return false;
  }
  context_ptr probe(avcodec_alloc_context3(&encoder_));
  return probe && av_opt_set(probe.get(), described.name.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN) >= 0;
}

bool encoder_settings::apply(AVCodecContext& context) const {
  for (const option& o : options_) {
    if (o.name == quality_setting || o.value.empty()) continue;
    if (av_opt_set(&context, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN) < 0) return false;
  }
  return true;
}

int encoder_settings::quality() const {
  for (const option& o : options_) {
    if (o.name == quality_setting) return std::stoi(o.value);
  }
  return default_quality;
}

}  // namespace vfw
