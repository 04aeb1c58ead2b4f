#include "image/internal/stream_adapters.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace gdiplus;

TEST(InputStreamAdapter, StatGivesTheFullLengthAndKeepsThePosition) {
  std::istringstream in("0123456789");
  in.seekg(4);
  InputStreamAdapter adapter(in);
  StreamStat stat;
  ASSERT_EQ(adapter.Stat(&stat, 0), S_OK);
  EXPECT_EQ(stat.size, 10u);
  EXPECT_EQ(stat.type, STGTY_STREAM);
  EXPECT_EQ(stat.mode, 1u);
  EXPECT_EQ(in.tellg(), 4);
}

TEST(InputStreamAdapter, ShortReadIsReportedAndALaterSeekStillMoves) {
  std::istringstream in("abcdef");
  InputStreamAdapter adapter(in);
  char buffer[16] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(adapter.Read(buffer, 4, &got), S_OK);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(adapter.Read(buffer, 8, &got), S_FALSE);
  EXPECT_EQ(got, 2u);

  std::uint64_t position = 99;
  EXPECT_EQ(adapter.Seek(1, SeekOrigin::Set, &position), S_OK);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(adapter.Read(buffer, 2, &got), S_OK);
  EXPECT_EQ(std::string(buffer, got), "bc");
  EXPECT_EQ(adapter.Seek(-1, SeekOrigin::End, &position), S_OK);
  EXPECT_EQ(position, 5u);
  EXPECT_EQ(adapter.Seek(-2, SeekOrigin::Current, &position), S_OK);
  EXPECT_EQ(position, 3u);
}

TEST(InputStreamAdapter, FailedStreamIsReported) {
  std::istringstream in("abc");
  in.setstate(std::ios::badbit);
  InputStreamAdapter adapter(in);
  char buffer[4];
  std::uint32_t got = 7;
  EXPECT_EQ(adapter.Read(buffer, 3, &got), E_FAIL);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(adapter.Seek(0, SeekOrigin::Set, nullptr), E_FAIL);
}

TEST(StreamAdapters, HandThemselvesOutForTheStreamInterfacesOnly) {
  std::istringstream in;
  std::ostringstream out;
  InputStreamAdapter input(in);
  OutputStreamAdapter output(out);
  for (Stream* stream : {static_cast<Stream*>(&input), static_cast<Stream*>(&output)}) {
    for (InterfaceId id : {InterfaceId::Unknown, InterfaceId::SequentialStream, InterfaceId::Stream}) {
      void* object = nullptr;
      EXPECT_EQ(stream->QueryInterface(id, &object), S_OK);
      EXPECT_EQ(object, stream);
    }
    void* object = stream;
    EXPECT_EQ(stream->QueryInterface(InterfaceId::Other, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(stream->Clone(nullptr), E_NOTIMPL);
  }
  EXPECT_EQ(input.Write("x", 1, nullptr), S_FALSE);
  EXPECT_EQ(output.Read(nullptr, 1, nullptr), S_FALSE);
}

TEST(OutputStreamAdapter, WritesAndMovesTheOutputPosition) {
  std::ostringstream out;
  OutputStreamAdapter adapter(out);
  std::uint32_t written = 0;
  EXPECT_EQ(adapter.Write("hello", 5, &written), S_OK);
  EXPECT_EQ(written, 5u);
  std::uint64_t position = 0;
  EXPECT_EQ(adapter.Seek(1, SeekOrigin::Set, &position), S_OK);
  EXPECT_EQ(position, 1u);
  adapter.Write("E", 1, nullptr);
  EXPECT_EQ(out.str(), "hEllo");
  StreamStat stat;
  EXPECT_EQ(adapter.Stat(&stat, 0), S_OK);
  EXPECT_EQ(stat.size, 0u);

  out.setstate(std::ios::failbit);
  EXPECT_EQ(adapter.Seek(0, SeekOrigin::Set, &position), S_OK);
  EXPECT_EQ(position, static_cast<std::uint64_t>(-1));
}

}  // namespace
