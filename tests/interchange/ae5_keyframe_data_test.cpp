#include "interchange/ae5_keyframe_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char kHeader[] =
    "Adobe After Effects 5.0 Keyframe Data\n\n"
    "\tUnits Per Second\t25\n"
    "\tSource Width\t720\n"
    "\tSource Height\t576\n"
    "\tSource Pixel Aspect Ratio\t1\n"
    "\tComp Pixel Aspect Ratio\t1\n";
const char kTrailer[] = "\n\nEnd of Keyframe Data\n";

TEST(AE5KeyframeData, WritesHeaderBlocksPaddedRowsAndTrailer) {
  std::ostringstream out;
  {
    AE5KeyframeData data(out, 0, 10, 25, 720, 576, 1.0f);
    EXPECT_EQ(data.firstFrame, 0);
    EXPECT_EQ(data.endFrame, 10);
    EXPECT_EQ(out.str(), kHeader);  // the header goes out at once
    data.BeginLayerStream(1);
    data.AddKey2(3, 360, 287.5);
    data.AddKey1(12, 0.5);  // a one-value key on three columns
    data.BeginLayerStream(3);
    data.AddKey1(3, -90);
    data.SetEffect("Transform");
    data.BeginEffectParameter(2);
    data.AddKey2(3, 1, 2);
    data.BeginEffectParameter(4);
    data.AddKey1(3, 100);
    data.SetEffect("Corner Pin");
    data.BeginEffectParameter(4);
    data.AddKey2(-2, 720, 576);
  }
  EXPECT_EQ(out.str(),
            std::string(kHeader) +
                "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n"
                "\t3\t360\t287.5\t0\n"
                "\t12\t0.5\t0\t0\n"
                "\nRotation\n\tFrame\tdegrees\n"
                "\t3\t-90\n"
                "\nPosition\tTransform\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n"
                "\t3\t1\t2\n"
                "\nScale Height\tTransform\tEffect Parameter #4\n\tFrame\n"
                "\t3\t100\n"
                "\nLower Right\tCorner Pin\tEffect Parameter #4\n"
                "\tFrame\tX pixels\tY pixels\n"
                "\t-2\t720\t576\n" +
                kTrailer);
}

TEST(AE5KeyframeData, EveryBlockHeaderOfEachEffect) {
  struct Case {
    const char* effect;  // null: a layer stream
    int number;
    const char* text;
  };
  const Case cases[] = {
      {nullptr, 2, "\nScale\n\tFrame\tX percent\tY percent\tZ percent\n"},
      {"Transform", 3, "\nUniform Scale\tTransform\tEffect Parameter #3\n\tFrame\n"},
      {"Transform", 5, "\nScale Width\tTransform\tEffect Parameter #5\n\tFrame\n"},
      {"Transform", 6, "\nSkew\tTransform\tEffect Parameter #6\n\tFrame\n"},
      {"Transform", 7, "\nSkew Axis\tTransform\tEffect Parameter #7\n\tFrame\tdegrees\n"},
      {"Transform", 8, "\nRotation\tTransform\tEffect Parameter #8\n\tFrame\tdegrees\n"},
      {"Corner Pin", 1,
       "\nUpper Left\tCorner Pin\tEffect Parameter #1\n\tFrame\tX pixels\tY pixels\n"},
      {"Corner Pin", 2,
       "\nUpper Right\tCorner Pin\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n"},
      {"Corner Pin", 3,
       "\nLower Left\tCorner Pin\tEffect Parameter #3\n\tFrame\tX pixels\tY pixels\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream out;
    AE5KeyframeData data(out, 0, 1, 25, 720, 576, 1.0f);
    if (c.effect) {
      data.SetEffect(c.effect);
      data.BeginEffectParameter(c.number);
    } else {
      data.BeginLayerStream(c.number);
    }
    EXPECT_EQ(out.str(), std::string(kHeader) + c.text);
  }
}

TEST(AE5KeyframeData, UnknownBlocksWriteNothingAndKeepThePadding) {
  struct Case {
    const char* name;
    void (*calls)(AE5KeyframeData&);
  };
  const Case cases[] = {
      {"parameter 1 of Transform",
       [](AE5KeyframeData& d) {
         d.SetEffect("Transform");
         d.BeginEffectParameter(1);
       }},
      {"layer stream clears the effect name",
       [](AE5KeyframeData& d) {
         d.SetEffect("Transform");
         d.BeginLayerStream(7);
         d.BeginEffectParameter(2);
       }},
      {"effect names are case-sensitive",
       [](AE5KeyframeData& d) {
         d.SetEffect("transform");
         d.BeginEffectParameter(2);
       }},
      {"empty effect name",
       [](AE5KeyframeData& d) {
         d.SetEffect("");
         d.BeginEffectParameter(2);
       }},
      {"corner 5",
       [](AE5KeyframeData& d) {
         d.SetEffect("Corner Pin");
         d.BeginEffectParameter(5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    AE5KeyframeData data(out, 0, 1, 25, 720, 576, 1.0f);
    data.BeginLayerStream(1);
    const std::string before = out.str();
    c.calls(data);
    EXPECT_EQ(out.str(), before);
    data.AddKey2(4, 1, 2);  // still padded for the three columns of Position
    EXPECT_EQ(out.str(), before + "\t4\t1\t2\t0\n");
  }
}

// A locale whose numbers read 1.234,5: what a German desktop gives a program.
struct CommaPunctuation : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

// Our own comma locale always; the system's German one too where the machine has it.
std::vector<std::locale> CommaLocales() {
  std::vector<std::locale> locales{std::locale(std::locale::classic(), new CommaPunctuation)};
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
    try {
      locales.emplace_back(name);
      break;
    } catch (const std::runtime_error&) {
    }
  }
  return locales;
}

TEST(AE5KeyframeData, NumbersKeepTheClassicFormUnderADecimalCommaLocale) {
  for (const std::locale& comma : CommaLocales()) {
    SCOPED_TRACE(comma.name());
    const GlobalLocale global(comma);
    std::ostringstream out;  // takes the global locale
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(out.getloc()).decimal_point(), ',');
    {
      AE5KeyframeData data(out, 12345, 3, 1000, 1920, 1080, 10.0f / 11);
      data.BeginLayerStream(3);
      for (double value : {1.0, 100.5, 1e-05, -0.0, 1234567.0, 0.0001, 999999.0, 4.0 / 3}) {
        data.AddKey1(12345, value);
      }
    }
    EXPECT_EQ(out.str(),
              "Adobe After Effects 5.0 Keyframe Data\n\n"
              "\tUnits Per Second\t1000\n"
              "\tSource Width\t1920\n"
              "\tSource Height\t1080\n"
              "\tSource Pixel Aspect Ratio\t0.909091\n"
              "\tComp Pixel Aspect Ratio\t0.909091\n"
              "\nRotation\n\tFrame\tdegrees\n"
              "\t12345\t1\n"
              "\t12345\t100.5\n"
              "\t12345\t1e-05\n"
              "\t12345\t-0\n"
              "\t12345\t1.23457e+06\n"
              "\t12345\t0.0001\n"
              "\t12345\t999999\n"
              "\t12345\t1.33333\n" +
                  std::string(kTrailer));
  }
}

TEST(AE5KeyframeData, RefusesARatioWithoutDenominatorBeforeWritingAnything) {
  for (float ratio :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    std::ostringstream out;
    try {
      AE5KeyframeData data(out, 0, 1, 25, 720, 576, ratio);
      FAIL() << "accepted " << ratio;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(),
                   "Cannot write keyframe data: the pixel aspect ratio is not a finite number "
                   "(its denominator is 0)");
    }
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
