#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "xml/internal/element.h"
#include "xml/internal/name_table.h"

namespace xml {

// Where the elements of one document and their attribute bytes live: elements in blocks of
// many, bytes in large pieces handed out in order, names in one table. A parsed project of a
// million elements costs a few large allocations instead of millions of small ones, and freeing
// the document frees a few blocks. Freed elements and bytes are kept for reuse, so a document
// edited for long does not grow without end.
class element_store {
 public:
  element_store() = default;
  element_store(const element_store&) = delete;
  element_store& operator=(const element_store&) = delete;
  // Elements and names keep their addresses: only the owner changes.
  element_store(element_store&&) noexcept = default;
  element_store& operator=(element_store&&) noexcept = default;

  // A new element of that name, the last child of parent (no parent: a root).
  element* make(element* parent, name_table::id name);
  // Unlinks the element from its parent and frees it with its whole subtree, walking the tree
  // by parent pointers instead of recursing, so a tree of any depth is safe for the stack.
  void destroy(element* e) noexcept;
  // Frees every child of the element with their subtrees.
  void destroy_children(element* e) noexcept;

  // Gives the element's attribute bytes room for `size` bytes, keeping the first `kept`.
  void reserve_attributes(element& e, std::size_t size, std::size_t kept);
  void free_attributes(element& e) noexcept;

  // Frees everything at once.
  void clear() noexcept;

  name_table names;

 private:
  static constexpr std::size_t kElementsPerBlock = 4096;
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  // Freed byte ranges by the power of two just below their size.
  static constexpr std::size_t kSizeClasses = 33;

  // A range of at least `size` bytes; `size` becomes its true size.
  char* take_bytes(std::size_t& size);
  void give_bytes(char* data, std::size_t capacity) noexcept;
  void free_one(element* e) noexcept;

  std::vector<std::unique_ptr<element[]>> element_blocks_;
  std::size_t used_in_block_ = kElementsPerBlock;
  element* free_elements_ = nullptr;  // linked through next_sibling

  std::vector<std::unique_ptr<char[]>> pieces_;
  char* piece_next_ = nullptr;
  char* piece_end_ = nullptr;
  std::array<char*, kSizeClasses> free_bytes_{};  // each range starts with the next one's address
};

}  // namespace xml
