#include "core/timing_tree.h"

#include <cmath>
#include <list>

#include "platform/win32/thread.h"

namespace {

const std::string root_name = "root";
constexpr double units_per_second = 1e7;

}  // namespace

TimingTree::Node& TimingTree::Node::operator=(const Node& other) {
  if (this == &other) return *this;
  name = other.name;
  calls_count = other.calls_count;
  node_time = other.node_time;
  subtree_time = other.subtree_time;
  start = other.start;
  for (const auto& [child_name, child] : other.children) Child(child_name) = *child;
  return *this;
}

TimingTree::Node& TimingTree::Node::Child(const std::string& child_name) {
  auto& child = children[child_name];
  if (!child) child = std::make_unique<Node>(child_name);
  return *child;
}

TimingTree::TimingTree() { Reset(); }

TimingTree& TimingTree::operator=(const TimingTree& other) {
  if (this == &other) return *this;
  Reset() = *other.root_;
  return *this;
}

TimingTree::Node& TimingTree::Reset() {
  root_ = std::make_unique<Node>(root_name);
  current_ = root_.get();
  return *root_;
}

TimingTree::Scope::Scope(TimingTree& tree, const std::string& name) : tree_(&tree), saved_(tree.current_) {
  tree.current_ = &saved_->Child(name);
  tree.current_->start = win32::current_thread_time();
}

TimingTree::Scope::Scope(Scope&& other) noexcept : tree_(other.tree_), saved_(other.saved_) {
  other.saved_ = nullptr;
}

TimingTree::Scope TimingTree::Scope::OptionalScope(TimingTree* tree, const std::string& name) {
  if (tree == nullptr) return Scope();
  return Scope(*tree, name);
}

TimingTree::Scope::~Scope() {
  if (saved_ == nullptr) return;
  Node& node = *tree_->current_;
  const std::uint64_t elapsed = win32::current_thread_time() - node.start;
  node.node_time += elapsed;
  node.subtree_time += elapsed;
  ++node.calls_count;
  tree_->current_ = saved_;
  if (saved_ != tree_->root_.get()) saved_->node_time -= elapsed;
}

namespace xml {

template <>
void node::set_attribute<uint64>(const std::string& name, const uint64& time) {
  set_attribute<double>(name, static_cast<double>(time) * 1e-7);
}

template <>
uint64 node::attribute_or<uint64>(const std::string& name, const uint64& fallback) {
  const double seconds = attribute_or<double>(name, -1.0);
  const double units = seconds * units_per_second;
  // Only a finite, non-negative time that fits in 64 bits converts.
  if (!(seconds >= 0.0) || !(units < 18446744073709551616.0)) return fallback;
  return static_cast<uint64>(units);
}

}  // namespace xml

namespace {

void serialize_counters(xml::archive& ar, TimingTree::Node& node) {
  if (ar.loading) {
    node.calls_count = ar.attribute_or<unsigned int>("calls_count", 0u);
    node.node_time = ar.attribute_or<xml::uint64>("node_time", 0);
    node.subtree_time = ar.attribute_or<xml::uint64>("subtree_time", node.node_time);
    return;
  }
  if (node.calls_count != 0) ar.set_attribute<unsigned int>("calls_count", node.calls_count);
  if (node.node_time != 0) ar.set_attribute<xml::uint64>("node_time", node.node_time);
  if (node.subtree_time != node.node_time) ar.set_attribute<xml::uint64>("subtree_time", node.subtree_time);
}

// A "node" element without a name is damaged: it is skipped with its subtree.
void load_children(xml::archive& ar, TimingTree::Node& node);

// Child elements always carry their name, also a child named "root", so that every element
// written reads back; only the element of the tree's root leaves out the name "root".
void serialize_node(xml::archive& ar, TimingTree::Node& node, bool is_root) {
  if (is_root) {
    static const std::string name_attribute = "name";
    xml::string_binding{&name_attribute, &node.name, &root_name}.serialize(ar);
  } else if (!ar.loading) {
    ar.set_attribute("name", node.name);
  }
  serialize_counters(ar, node);
  if (ar.loading) {
    load_children(ar, node);
    return;
  }
  for (auto& [child_name, child] : node.children) {
    xml::serialize_child(ar, "node", *child,
                         [](xml::archive& a, TimingTree::Node& n) { serialize_node(a, n, false); });
  }
}

void load_children(xml::archive& ar, TimingTree::Node& node) {
  std::list<xml::node> elements;
  ar.select(elements, xml::filter("node"));
  for (const xml::node& element : elements) {
    std::string child_name;
    if (!element.get_attribute("name", child_name)) continue;
    xml::archive child(element, true);
    serialize_node(child, node.Child(child_name), false);
  }
}

}  // namespace

void SerializeTimingTree(xml::archive& ar, TimingTree& tree) { SerializeTimingNode(ar, tree.Root()); }

void SerializeTimingNode(xml::archive& ar, TimingTree::Node& node) { serialize_node(ar, node, true); }
