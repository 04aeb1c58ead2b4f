#pragma once
// The key of an image-cache entry: nothing, a file path (a source image), or a composite request
// (a composed frame).

#include <cstddef>
#include <string>
#include <variant>

#include "compositor/merge_details.h"

class CacheKey {
 public:
  CacheKey() = default;
  explicit CacheKey(std::string path) : value_(std::move(path)) {}
  explicit CacheKey(const MergeDetails& request) : value_(request) {}

  bool is_path() const { return std::holds_alternative<std::string>(value_); }
  bool is_request() const { return std::holds_alternative<MergeDetails>(value_); }
  const std::string& path() const { return std::get<std::string>(value_); }
  const MergeDetails& request() const { return std::get<MergeDetails>(value_); }

  // Paths by their bytes, requests by same_merge_details, and a path equals a request exactly
  // when the request is a plain underlay of that path: the source image is then the frame.
  bool Equals(const CacheKey& other) const;

  // The path a key is found under when it is a path or a plain-underlay request.
  const std::string* lookup_path() const;

 private:
  std::variant<std::monostate, std::string, MergeDetails> value_;
};

// Equal for requests that are same_merge_details (it reads only fields that every such pair
// shares), so that composed frames can be found through a hash index.
std::size_t request_hash(const MergeDetails& request);
