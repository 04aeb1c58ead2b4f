// A 2-D table kept in one block with a row-pointer array, reached as table[row][column].
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class Table2D {
 public:
  // rows x cols cells of `fill`; the block is kept when the shape is unchanged.
  void Make(int rows, int cols, T fill) {
    if (rows != rows_ || cols != cols_) {
      cells_.assign(static_cast<std::size_t>(rows) * cols, fill);
      rows_ = rows;
      cols_ = cols;
      row_ptrs_.resize(rows);
      for (int r = 0; r < rows; ++r) row_ptrs_[r] = cells_.data() + static_cast<std::size_t>(r) * cols;
    } else {
      cells_.assign(cells_.size(), fill);
    }
  }
  void Release() {
    cells_.clear();
    cells_.shrink_to_fit();
    row_ptrs_.clear();
    rows_ = cols_ = 0;
  }
  T* operator[](int row) { return row_ptrs_[row]; }
  const T* operator[](int row) const { return row_ptrs_[row]; }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Empty() const { return cells_.empty(); }
  std::vector<T>& Cells() { return cells_; }
  const std::vector<T>& Cells() const { return cells_; }

  Table2D() = default;
  Table2D(const Table2D&) = delete;
  Table2D& operator=(const Table2D&) = delete;
  Table2D(Table2D&& other) noexcept { *this = std::move(other); }
  Table2D& operator=(Table2D&& other) noexcept {
    cells_.swap(other.cells_);
    row_ptrs_.swap(other.row_ptrs_);
    std::swap(rows_, other.rows_);
    std::swap(cols_, other.cols_);
    return *this;
  }

 private:
  std::vector<T> cells_;
  std::vector<T*> row_ptrs_;
  int rows_ = 0;
  int cols_ = 0;
};
