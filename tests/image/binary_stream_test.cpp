#include "image/binary_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"

namespace {

using testing_support::read_whole;
namespace fs = std::filesystem;

TEST(BinaryStream, ReadsLittleEndianIntegers) {
  std::stringbuf bytes(std::string("\x01\x02\x03\x04\xFF\xFF\xFE\xFF\xFF\xFF\x80", 11));
  xtd::bistream in(&bytes);
  EXPECT_EQ(in.read_le<std::uint32_t>(), 0x04030201u);
  EXPECT_EQ(in.read_le<std::int16_t>(), -1);
  EXPECT_EQ(in.read_le<std::int32_t>(), -2);
  EXPECT_EQ(in.read_le<std::uint8_t>(), 0x80);
}

TEST(BinaryStream, ShortReadAndMissingFileRaise) {
  std::stringbuf bytes(std::string("\x01\x02\x03", 3));
  xtd::bistream in(&bytes);
  EXPECT_THROW(in.read_le<std::uint32_t>(), std::ios_base::failure);
  const testing_support::scratch_folder folder;
  EXPECT_THROW(xtd::bistream(folder.file("missing.bin")), std::ios_base::failure);
}

TEST(BinaryStream, WritesLittleEndianIntegers) {
  std::stringbuf bytes;
  xtd::bostream out(&bytes);
  out.write_le<std::uint16_t>(0x4D42).write_le<std::int32_t>(-2).write_le<std::uint8_t>(7);
  out.close();
  EXPECT_EQ(bytes.str(), std::string("BM\xFE\xFF\xFF\xFF\x07", 7));
}

TEST(BinaryStream, FileTakesItsPlaceOnlyAtClose) {
  const testing_support::scratch_folder folder;
  const std::string name = folder.file("frame.bin");
  std::ofstream(name) << "old";
  {
    xtd::bostream out(name);
    out.write_le<std::uint32_t>(0x64636261);
    EXPECT_EQ(read_whole(name), "old");
    out.close();
  }
  EXPECT_EQ(read_whole(name), "abcd");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(BinaryStream, AbandonedWriteLeavesOldFileAndNoTemporary) {
  const testing_support::scratch_folder folder;
  const std::string name = folder.file("frame.bin");
  std::ofstream(name) << "old";
  {
    xtd::bostream out(name);
    out.write_le<std::uint32_t>(1);
  }  // destroyed without close, as when a body writer raises
  EXPECT_EQ(read_whole(name), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(BinaryStream, MissingFolderRaisesAtOpen) {
  const testing_support::scratch_folder folder;
  EXPECT_THROW(xtd::bostream(folder.file("no/such/folder.bin")), std::ios_base::failure);
}

}  // namespace
