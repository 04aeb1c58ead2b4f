#pragma once
// A small profiler of processor time: nested named scopes, each distinct path of names one node
// that counts its completed scopes and the calling thread's processor time spent in it, without
// (node_time) and with (subtree_time) its nested scopes. Times are in 100-nanosecond units.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/archive.h"

class TimingTree {
 public:
  struct Node {
    explicit Node(std::string name) : name(std::move(name)) {}
    Node(const Node&) = delete;
    // Copies the counters and, child by child, the subtree (used on fresh nodes).
    Node& operator=(const Node& other);

    // The child of that name, created with every counter 0 on first use.
    Node& Child(const std::string& child_name);

    std::string name;
    std::uint32_t calls_count = 0;
    std::uint64_t node_time = 0;
    std::uint64_t subtree_time = 0;
    std::uint64_t start = 0;
    std::map<std::string, std::unique_ptr<Node>> children;
  };

  // Opens a scope for its lifetime; made with a null tree it does nothing.
  class Scope {
   public:
    Scope(TimingTree& tree, const std::string& name);
    Scope(Scope&& other) noexcept;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    static Scope OptionalScope(TimingTree* tree, const std::string& name);

   private:
    Scope() = default;
    TimingTree* tree_ = nullptr;
    Node* saved_ = nullptr;  // null for an inactive scope
  };

  TimingTree();
  TimingTree(const TimingTree&) = delete;
  // A deep copy of the other tree's nodes (never of its open scopes); a tree assigned to itself
  // is left as it is.
  TimingTree& operator=(const TimingTree& other);

  Node& Reset();
  Node& Root() { return *root_; }
  const Node& Root() const { return *root_; }

 private:
  std::unique_ptr<Node> root_;
  Node* current_;
};

// The tree under the archive's element: the root's attributes on it, each further node a
// nested "node" element. Loading skips a "node" element that cannot be read (no name, or the
// name "root") and gives a stored time that is no time (negative, not a number, too large) its
// fallback, so one damaged node never makes the rest unreadable.
void SerializeTimingTree(xml::archive& ar, TimingTree& tree);
void SerializeTimingNode(xml::archive& ar, TimingTree::Node& node);
