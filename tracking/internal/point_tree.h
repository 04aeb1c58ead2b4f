// A 2-d tree over points of doubles or of ints, for nearest-neighbour queries: the root splits
// on x, each level below on the other axis, and each node is the median of its points.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct TreePoint {
  T x = 0;
  T y = 0;
  int index = -1;  // what the point stands for
};

// AcceptZero: whether a stored point at distance 0 from the query may be the answer (the
// region merge looks for the nearest other centroid, so it refuses one).
template <class T, bool AcceptZero>
class PointTree2D {
 public:
  void Build(std::vector<TreePoint<T>> points) {
    root_ = make_node(points.data(), static_cast<int>(points.size()), 0);
  }
  void Clear() { root_.reset(); }
  // The nearest stored point, or null when there is none; the first one found wins a tie.
  const TreePoint<T>* Nearest(const TreePoint<T>& query) const {
    double best = std::numeric_limits<double>::max();
    const TreePoint<T>* result = nullptr;
    if (root_) search(*root_, query, best, result);
    return result;
  }

 private:
  struct Node {
    TreePoint<T> point;
    int axis = 0;
    std::unique_ptr<Node> left, right;
  };

  static T coordinate(const TreePoint<T>& p, int axis) { return axis == 0 ? p.x : p.y; }

  static double distance(const TreePoint<T>& a, const TreePoint<T>& b) {
    if constexpr (std::is_integral_v<T>) {
      const long long dx = static_cast<long long>(a.x) - b.x;
      const long long dy = static_cast<long long>(a.y) - b.y;
      return std::sqrt(static_cast<double>(dx * dx + dy * dy));
    } else {
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      return std::sqrt(dx * dx + dy * dy);
    }
  }

  static void shell_sort(TreePoint<T>* p, int n, int axis) {
    for (int gap = n / 2; gap > 0; gap /= 2)
      for (int i = gap; i < n; ++i)
        for (int j = i - gap; j >= 0 && coordinate(p[j], axis) > coordinate(p[j + gap], axis); j -= gap)
          std::swap(p[j], p[j + gap]);
  }

  static std::unique_ptr<Node> make_node(TreePoint<T>* p, int n, int axis) {
    if (n <= 0) return nullptr;
    shell_sort(p, n, axis);
    auto node = std::make_unique<Node>();
    const int mid = n / 2;
    node->point = p[mid];
    node->axis = axis;
    node->left = make_node(p, mid, 1 - axis);
    node->right = make_node(p + mid + 1, n - mid - 1, 1 - axis);
    return node;
  }

  static void search(const Node& c, const TreePoint<T>& q, double& best, const TreePoint<T>*& result) {
    const double f = static_cast<double>(coordinate(c.point, c.axis));
    const double e = static_cast<double>(coordinate(q, c.axis));
    if (std::fabs(f - e) < best) {
      const double d = distance(q, c.point);
      if (d < best && (AcceptZero || d != 0.0)) {
        best = d;
        result = &c.point;
      }
    }
    if (c.left && e < f + best) search(*c.left, q, best, result);
    if (c.right && f < e + best) search(*c.right, q, best, result);
  }

  std::unique_ptr<Node> root_;
};
