// Trees deeper than any stack allows recursion for are written and deleted safely.
#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>

#include "tests/small_stack.h"
#include "xml/weave.h"

namespace {

// Counts what is written and keeps only the last bytes.
class counting_buffer : public std::streambuf {
 public:
  std::size_t count = 0;
  std::string tail;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      char byte = static_cast<char>(c);
      xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    count += static_cast<std::size_t>(n);
    tail.append(s, static_cast<std::size_t>(n));
    if (tail.size() > 256) tail.erase(0, tail.size() - 16);
    return n;
  }
};

TEST(DeepTree, IsWrittenAndDeletedWithoutRecursion) {
  constexpr std::size_t depth = 10000;
  counting_buffer buffer;
  on_small_stack([&] {
    xml::weave doc;
    doc.create("a");
    xml::document& api = *doc.root().document;
    xml::document::handle h = doc.root().handle;
    for (std::size_t i = 1; i < depth; ++i) h = api.add_child(h, "a");
    std::ostream out(&buffer);
    doc.write(out);
    doc.clear();
    doc.create("a");
    h = doc.root().handle;
    for (std::size_t i = 1; i < depth; ++i) h = api.add_child(h, "a");
    api.clear_element(doc.root().handle, false, true);
  });
  // Levels 0 to depth-2 write "<a>\n" and "</a>\n" after their indentation, the last one "<a/>\n".
  std::size_t n = depth - 1;
  EXPECT_EQ(buffer.count, n * (n - 1) + 9 * n + n + 5);
  EXPECT_EQ(buffer.tail.substr(buffer.tail.size() - 12), "\n </a>\n</a>\n");
}

}  // namespace
