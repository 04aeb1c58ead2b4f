#pragma once
// The outside test suites (the W3C XML cases, PngSuite, the BMP and TGA suites) are not part of
// the repository: they sit in TW_SHARED_DIR/testdata, by default ../shared beside the checkout.
// A test that reads them starts with TW_NEEDS_SHARED_TESTDATA(), so that a checkout without them
// reports just those tests as skipped, saying where the suites were looked for.
#include <gtest/gtest.h>

#include <filesystem>

#define TW_NEEDS_SHARED_TESTDATA()                                                   \
  do {                                                                              \
    if (!std::filesystem::is_directory(TW_SHARED_TESTDATA))                         \
      GTEST_SKIP() << "outside test suites not found at " TW_SHARED_TESTDATA        \
                      "; configure with -DTW_SHARED_DIR=<folder holding testdata/>"; \
  } while (false)
