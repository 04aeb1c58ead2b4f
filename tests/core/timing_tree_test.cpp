#include "core/timing_tree.h"

#include <gtest/gtest.h>

#include <sstream>

#include "xml/weave.h"

namespace {

std::string saved(TimingTree& tree) {
  xml::weave doc;
  doc.create("TimingTree");
  xml::archive ar(doc.root(), false);
  SerializeTimingTree(ar, tree);
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

void load(TimingTree& tree, const std::string& text) {
  xml::weave doc;
  doc.parse(text);
  xml::archive ar(doc.root(), true);
  SerializeTimingTree(ar, tree);
}

// A tree with known counters, built without measuring.
void fill(TimingTree& tree) {
  TimingTree::Node& processing = tree.Root().Child("processing");
  processing.calls_count = 2;
  processing.node_time = 15625000;     // 1.5625 s
  processing.subtree_time = 123456789; // 12.3456789 s
  TimingTree::Node& loading = processing.Child("image loading");
  loading.calls_count = 1;
  loading.node_time = loading.subtree_time = 1234567891;  // 123.4567891 s
}

TEST(TimingTree, AnUnusedTreeWritesAnEmptyElement) {
  TimingTree tree;
  EXPECT_EQ(saved(tree), "<TimingTree/>\n");
  load(tree, "<TimingTree/>");
  EXPECT_EQ(tree.Root().name, "root");
  EXPECT_EQ(tree.Root().calls_count, 0u);
  EXPECT_TRUE(tree.Root().children.empty());
}

TEST(TimingTree, SavesSecondsWithSixDigitsAndReadsThemBack) {
  TimingTree tree;
  fill(tree);
  const std::string text = saved(tree);
  EXPECT_EQ(text,
            "<TimingTree>\n"
            " <node calls_count=\"2\" name=\"processing\" node_time=\"1.5625\" subtree_time=\"12.3457\">\n"
            "  <node calls_count=\"1\" name=\"image loading\" node_time=\"123.457\"/>\n"
            " </node>\n"
            "</TimingTree>\n");
  TimingTree back;
  load(back, text);
  const TimingTree::Node& processing = back.Root().Child("processing");
  EXPECT_EQ(processing.calls_count, 2u);
  EXPECT_EQ(processing.node_time, 15625000u);
  EXPECT_EQ(processing.subtree_time, 123457000u);
  EXPECT_EQ(processing.children.at("image loading")->subtree_time, 1234570000u) << "equal times are written once";
}

TEST(TimingTree, AScopeNamedRootReadsBack) {
  TimingTree tree;
  tree.Root().Child("root").calls_count = 3;
  TimingTree back;
  load(back, saved(tree));
  ASSERT_EQ(back.Root().children.count("root"), 1u);
  EXPECT_EQ(back.Root().children.at("root")->calls_count, 3u);
}

TEST(TimingTree, DamagedNodesAreSkippedOrFallBack) {
  TimingTree tree;
  load(tree,
       "<TimingTree>"
       "<node calls_count='4'><node name='lost'/></node>"  // no name: skipped with its subtree
       "<node name='negative' node_time='-1' subtree_time='2'/>"
       "<node name='nan' node_time='nan' subtree_time='1e300'/>"
       "<node name='huge' node_time='1e13'/>"
       "<node name='fine' calls_count='x' node_time='0.5'/>"
       "</TimingTree>");
  const auto& children = tree.Root().children;
  EXPECT_EQ(children.size(), 4u);
  EXPECT_EQ(children.count("lost"), 0u);
  EXPECT_EQ(children.at("negative")->node_time, 0u);
  EXPECT_EQ(children.at("negative")->subtree_time, 20000000u);
  EXPECT_EQ(children.at("nan")->node_time, 0u);
  EXPECT_EQ(children.at("nan")->subtree_time, 0u);
  EXPECT_EQ(children.at("huge")->node_time, 0u) << "1e13 s does not fit in 64 bits of 100 ns";
  EXPECT_EQ(children.at("fine")->calls_count, 0u);
  EXPECT_EQ(children.at("fine")->node_time, 5000000u);
}

TEST(TimingTree, ScopesCountCallsAndNestTheirTimes) {
  TimingTree tree;
  for (int i = 0; i < 2; ++i) {
    TimingTree::Scope outer(tree, "outer");
    TimingTree::Scope inner(tree, "inner");
  }
  {
    TimingTree::Scope inactive = TimingTree::Scope::OptionalScope(nullptr, "never");
    TimingTree::Scope moved = TimingTree::Scope::OptionalScope(&tree, "other");
    TimingTree::Scope taken(std::move(moved));
  }
  const TimingTree::Node& outer = *tree.Root().children.at("outer");
  const TimingTree::Node& inner = *outer.children.at("inner");
  EXPECT_EQ(outer.calls_count, 2u);
  EXPECT_EQ(inner.calls_count, 2u);
  EXPECT_EQ(tree.Root().children.at("other")->calls_count, 1u) << "a moved scope ends once";
  EXPECT_EQ(tree.Root().children.count("never"), 0u);
  EXPECT_EQ(outer.subtree_time, outer.node_time + inner.subtree_time);
  EXPECT_EQ(tree.Root().calls_count, 0u);
  EXPECT_EQ(tree.Root().node_time, 0u);
}

TEST(TimingTree, CopiesAreDeepAndSelfAssignmentKeepsTheTree) {
  TimingTree tree;
  fill(tree);
  TimingTree copy;
  copy = tree;
  tree.Reset();
  EXPECT_EQ(copy.Root().children.at("processing")->children.at("image loading")->node_time, 1234567891u);
  TimingTree& same = copy;
  copy = same;
  EXPECT_EQ(copy.Root().children.at("processing")->calls_count, 2u);
}

}  // namespace
