#include "image/composite_image_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ios>
#include <stdexcept>

#include "image/internal/io_error.h"

namespace {

using testing::_;
using testing::Return;
using testing::Throw;

class FakeReader : public ImageFileReader {
 public:
  MOCK_METHOD(void, GetExtensions, (std::vector<std::string>&), (const, override));
  MOCK_METHOD(bool, InfoByFormat, (const std::string&, const std::string&, ImageInfo*), (const, override));
  MOCK_METHOD(bool, Info, (const std::string&, ImageInfo*), (const, override));
  MOCK_METHOD(bool, CanProbe, (), (const, override));
  MOCK_METHOD(void, ReadByFormat, (const std::string&, const std::string&, img::image<img::bgra>&),
              (const, override));
  MOCK_METHOD(void, Read, (const std::string&, img::image<img::bgra>&), (const, override));
};

class FakeWriter : public ImageFileWriter {
 public:
  MOCK_METHOD(void, GetExtensions, (std::vector<std::string>&), (const, override));
  MOCK_METHOD(void, Write, (const std::string&, const std::string&, const img::image<img::bgra>&, unsigned char),
              (const, override));
};

auto fills(std::vector<std::string> names) {
  return [names](std::vector<std::string>& list) { list = names; };
}

// A reader chain of two fakes, the first one able to probe like the own BMP and TGA handler.
struct Chain {
  FakeReader* own = new FakeReader;
  FakeReader* other = new FakeReader;
  CompositeImageReader reader = make();

  CompositeImageReader make() {
    std::vector<std::unique_ptr<ImageFileReader>> list;
    list.emplace_back(own);
    list.emplace_back(other);
    ON_CALL(*own, CanProbe()).WillByDefault(Return(true));
    return CompositeImageReader(std::move(list));
  }
};

TEST(CompositeImageReader, ExtensionsOfLaterHandlersAreAppendedOnce) {
  Chain chain;
  EXPECT_CALL(*chain.own, GetExtensions(_)).WillRepeatedly(testing::Invoke(fills({"BMP", "TGA"})));
  EXPECT_CALL(*chain.other, GetExtensions(_))
      .WillRepeatedly(testing::Invoke(fills({"BMP", "JPEG", "JPG", "GIF", "TIF", "TIFF", "PNG"})));
  std::vector<std::string> list{"stale"};
  chain.reader.GetExtensions(list);
  EXPECT_THAT(list, testing::ElementsAre("BMP", "TGA", "JPEG", "JPG", "GIF", "TIF", "TIFF", "PNG"));
  EXPECT_EQ(chain.reader.Filter(), "*.BMP;*.TGA;*.JPEG;*.JPG;*.GIF;*.TIF;*.TIFF;*.PNG");

  struct {
    const char* extension;
    bool found;
  } const cases[] = {{"tif", true}, {"Tif", true}, {".tif", false}, {"TGA ", false}, {"AVI", false}};
  for (const auto& c : cases) EXPECT_EQ(extension_list_contains(list, c.extension), c.found) << c.extension;
}

TEST(ExtensionFilter, JoinsWithSemicolons) {
  EXPECT_EQ(make_extension_filter({}), "");
  EXPECT_EQ(make_extension_filter({"BMP"}), "*.BMP");
  EXPECT_EQ(make_extension_filter({"BMP", "PNG"}), "*.BMP;*.PNG");
}

TEST(CompositeImageReader, ProbeThatRefusesSkipsTheRead) {
  Chain chain;
  img::image<img::bgra> image;
  EXPECT_CALL(*chain.own, Info("x.png", nullptr)).WillOnce(Return(false));
  EXPECT_CALL(*chain.own, Read(_, _)).Times(0);
  EXPECT_CALL(*chain.other, Info(_, _)).Times(0);  // the last handler is read without a probe
  EXPECT_CALL(*chain.other, Read("x.png", _));
  chain.reader.Read("x.png", image);
}

TEST(CompositeImageReader, ImageErrorFallsBackAndLastErrorReachesCaller) {
  Chain chain;
  img::image<img::bgra> image;
  EXPECT_CALL(*chain.own, Info(_, _)).WillOnce(Return(true));
  EXPECT_CALL(*chain.own, Read(_, _)).WillOnce(Throw(img::bad(1, 300)));
  EXPECT_CALL(*chain.other, Read(_, _)).WillOnce(Throw(img::io_error("from the last one", "x.bmp")));
  try {
    chain.reader.Read("x.bmp", image);
    FAIL() << "no error";
  } catch (const img::io_error& e) {
    EXPECT_STREQ(e.what(), "from the last one: x.bmp");
  }
}

TEST(CompositeImageReader, OtherErrorsPassAtOnce) {
  Chain chain;
  img::image<img::bgra> image;
  EXPECT_CALL(*chain.own, Info(_, _)).WillOnce(Return(true));
  EXPECT_CALL(*chain.own, Read(_, _)).WillOnce(Throw(std::runtime_error("GDI+ init failed")));
  EXPECT_CALL(*chain.other, Read(_, _)).Times(0);
  EXPECT_THROW(chain.reader.Read("x.bmp", image), std::runtime_error);
}

TEST(CompositeImageReader, HandlerThatCannotProbeIsReadDirectly) {
  Chain chain;
  img::image<img::bgra> image;
  EXPECT_CALL(*chain.own, CanProbe()).WillRepeatedly(Return(false));
  EXPECT_CALL(*chain.own, InfoByFormat(_, _, _)).Times(0);
  EXPECT_CALL(*chain.own, ReadByFormat("f", "PNG", _));
  EXPECT_CALL(*chain.other, ReadByFormat(_, _, _)).Times(0);
  chain.reader.ReadByFormat("f", "PNG", image);
}

TEST(CompositeImageReader, ReadByFormatProbesByFormat) {
  Chain chain;
  img::image<img::bgra> image;
  EXPECT_CALL(*chain.own, InfoByFormat("f", "JPEG", nullptr)).WillOnce(Return(false));
  EXPECT_CALL(*chain.own, ReadByFormat(_, _, _)).Times(0);
  EXPECT_CALL(*chain.other, ReadByFormat("f", "JPEG", _));
  chain.reader.ReadByFormat("f", "JPEG", image);
}

TEST(CompositeImageReader, ProbesAnswerFromTheFirstHandlerThatAccepts) {
  Chain chain;
  ImageInfo info;
  EXPECT_CALL(*chain.own, Info("a", &info)).WillOnce(Return(true));
  EXPECT_CALL(*chain.other, Info(_, _)).Times(0);
  EXPECT_TRUE(chain.reader.Info("a", &info));

  EXPECT_CALL(*chain.own, InfoByFormat("b", "TGA", nullptr)).WillOnce(Return(false));
  EXPECT_CALL(*chain.other, InfoByFormat("b", "TGA", nullptr)).WillOnce(Return(false));
  EXPECT_FALSE(chain.reader.InfoByFormat("b", "TGA", nullptr));

  EXPECT_CALL(*chain.other, CanProbe()).WillRepeatedly(Return(false));
  EXPECT_TRUE(chain.reader.CanProbe());
}

TEST(CompositeImageReader, WithoutHandlersNothingIsTouched) {
  const CompositeImageReader reader;
  img::image<img::bgra> image;
  std::vector<std::string> list{"BMP"};
  reader.GetExtensions(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(reader.Filter(), "");
  EXPECT_FALSE(reader.Info("x", nullptr));
  EXPECT_FALSE(reader.CanProbe());
  EXPECT_THROW(reader.Read("x", image), img::io_error);
  EXPECT_THROW(CompositeImageWriter().Write("x", "BMP", image, 0), img::io_error);
}

TEST(CompositeImageWriter, FallsBackOnImageErrorOnly) {
  auto* own = new FakeWriter;
  auto* other = new FakeWriter;
  std::vector<std::unique_ptr<ImageFileWriter>> list;
  list.emplace_back(own);
  list.emplace_back(other);
  const CompositeImageWriter writer(std::move(list));
  const img::image<img::bgra> image(1, 1);

  EXPECT_CALL(*own, Write("frame.png", "PNG", _, 1)).WillOnce(Throw(img::io_error("file format is not supported", "PNG")));
  EXPECT_CALL(*other, Write("frame.png", "PNG", _, 1));
  writer.Write("frame.png", "PNG", image, 1);

  EXPECT_CALL(*own, Write("frame.bmp", _, _, _)).WillOnce(Throw(std::ios_base::failure("disk full")));
  EXPECT_CALL(*other, Write("frame.bmp", _, _, _)).Times(0);
  EXPECT_THROW(writer.Write("frame.bmp", "BMP", image, 0), std::ios_base::failure);
}

TEST(IoError, TextIsMessageColonFileName) {
  img::unsupported nobody(2, 16);
  EXPECT_STREQ(nobody.what(), "unsupported image file format mode: ");
  img::bad corrupt(1, 7);
  corrupt.file_name = "a.bmp";
  const img::bad copy = corrupt;
  EXPECT_STREQ(copy.what(), "corrupt image file format: a.bmp");
  EXPECT_EQ(copy.mode, 1);
  EXPECT_EQ(copy.value, 7);
}

}  // namespace
