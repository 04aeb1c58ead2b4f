#include "xml/internal/element_store.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace xml {
namespace {

// A freed byte range keeps the address of the next one of its class and its own size.
struct freed_range {
  char* next;
  std::uint32_t capacity;
};
constexpr std::size_t kSmallest = sizeof(freed_range);

std::size_t class_below(std::size_t size) { return static_cast<std::size_t>(std::bit_width(size) - 1); }

}  // namespace

element* element_store::make(element* parent, name_table::id name) {
  element* e = free_elements_;
  if (e != nullptr) {
    free_elements_ = e->next_sibling;
  } else {
    if (used_in_block_ == kElementsPerBlock) {
      element_blocks_.push_back(std::make_unique<element[]>(kElementsPerBlock));
      used_in_block_ = 0;
    }
    e = &element_blocks_.back()[used_in_block_++];
  }
  *e = element{};
  e->parent = parent;
  e->name = name;
  if (parent != nullptr) {
    if (parent->last_child != nullptr) {
      parent->last_child->next_sibling = e;
    } else {
      parent->first_child = e;
    }
    parent->last_child = e;
  }
  return e;
}

void element_store::free_one(element* e) noexcept {
  free_attributes(*e);
  *e = element{};
  e->next_sibling = free_elements_;
  free_elements_ = e;
}

void element_store::destroy_children(element* e) noexcept {
  element* current = e;
  while (current != nullptr) {
    if (element* child = current->first_child; child != nullptr) {
      current->first_child = child->next_sibling;
      current = child;
      continue;
    }
    current->last_child = nullptr;
    if (current == e) break;
    element* up = current->parent;
    free_one(current);
    current = up;
  }
}

void element_store::destroy(element* e) noexcept {
  if (element* parent = e->parent; parent != nullptr) {
    element* before = nullptr;
    for (element* c = parent->first_child; c != e; c = c->next_sibling) before = c;
    (before != nullptr ? before->next_sibling : parent->first_child) = e->next_sibling;
    if (parent->last_child == e) parent->last_child = before;
  }
  destroy_children(e);
  free_one(e);
}

char* element_store::take_bytes(std::size_t& size) {
  // The smallest class whose every range is large enough.
  const std::size_t wanted = class_below(size) + (std::has_single_bit(size) ? 0 : 1);
  if (wanted < kSizeClasses && free_bytes_[wanted] != nullptr) {
    char* data = free_bytes_[wanted];
    freed_range range{};
    std::memcpy(&range, data, sizeof range);
    free_bytes_[wanted] = range.next;
    size = range.capacity;
    return data;
  }
  if (size > static_cast<std::size_t>(piece_end_ - piece_next_)) {
    const std::size_t piece = size > kPiece / 4 ? size : kPiece;
    pieces_.push_back(std::make_unique_for_overwrite<char[]>(piece));
    if (piece != kPiece) return pieces_.back().get();  // a range of its own; the open piece stays
    piece_next_ = pieces_.back().get();
    piece_end_ = piece_next_ + piece;
  }
  char* data = piece_next_;
  piece_next_ += size;
  return data;
}

void element_store::give_bytes(char* data, std::size_t capacity) noexcept {
  if (data + capacity == piece_next_) {  // the last range handed out: taken back whole
    piece_next_ = data;
    return;
  }
  if (capacity < kSmallest) return;  // too small to list; goes with the document
  const freed_range range{free_bytes_[class_below(capacity)], static_cast<std::uint32_t>(capacity)};
  std::memcpy(data, &range, sizeof range);
  free_bytes_[class_below(capacity)] = data;
}

void element_store::reserve_attributes(element& e, std::size_t size, std::size_t kept) {
  attribute_bytes& bytes = e.attributes;
  if (size <= bytes.capacity) return;
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("attributes too long");
  // The last range of the open piece grows where it is: an element whose attributes are set one
  // by one right after it was made (as a save does) takes exactly the room it needs.
  if (bytes.data != nullptr && bytes.data + bytes.capacity == piece_next_ &&
      size - bytes.capacity <= static_cast<std::size_t>(piece_end_ - piece_next_)) {
    piece_next_ += size - bytes.capacity;
    bytes.capacity = static_cast<std::uint32_t>(size);
    return;
  }
  std::size_t capacity = size < kSmallest ? kSmallest : size;
  char* data = take_bytes(capacity);
  if (kept != 0) std::memcpy(data, bytes.data, kept);
  if (bytes.data != nullptr) give_bytes(bytes.data, bytes.capacity);
  bytes.data = data;
  bytes.capacity = static_cast<std::uint32_t>(capacity);
}

void element_store::free_attributes(element& e) noexcept {
  if (e.attributes.data != nullptr) give_bytes(e.attributes.data, e.attributes.capacity);
  e.attributes = {};
}

void element_store::clear() noexcept {
  element_blocks_.clear();
  used_in_block_ = kElementsPerBlock;
  free_elements_ = nullptr;
  pieces_.clear();
  piece_next_ = piece_end_ = nullptr;
  free_bytes_.fill(nullptr);
  names.clear();
}

}  // namespace xml
