#pragma once
// A document over the fake shell whose frame and overlay files exist in a scratch folder, with
// the project file's folder beside them, and the checks every written project gets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/scripted_boxes.h"
#include "tests/image/scratch_folder.h"
#include "tests/model/document_fixture.h"

namespace test {

inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// xmllint, installed by scripts/, finds the file well formed.
inline bool well_formed(const std::string& path) {
  return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

struct project_fixture : document_fixture {
  // Files named `prefix`0.bmp .. in the folder `folder` of the scratch folder.
  std::vector<std::string> make_files(const std::string& folder, const std::string& prefix, int n) {
    std::vector<std::string> files;
    for (int i = 0; i < n; ++i) {
      files.push_back(scratch.file(folder + "/" + prefix + std::to_string(i) + ".bmp"));
      write_file(files.back(), "frame");
    }
    return files;
  }

  // The document holds `n` frames of that size that exist on disk.
  void set_real_frames(int n, int width = 8, int height = 6) {
    set_frames(make_files("shots", "f", n), width, height);
  }

  std::string project(const std::string& name = "golden.twp") const { return scratch.file("proj/" + name); }

  // Saves to the project folder; the file is well formed.
  std::string save(const std::string& name = "golden.twp") {
    std::filesystem::create_directories(scratch.file("proj"));
    document.Save(project(name));
    EXPECT_TRUE(well_formed(project(name))) << file_text(project(name));
    return file_text(project(name));
  }

  // Opens into the document; the failure's text, or "" for success.
  std::string open(const std::string& path) {
    try {
      document.Open(path);
    } catch (const std::exception& failure) {
      return failure.what();
    }
    return "";
  }

  testing_support::scratch_folder scratch;
  scripted_boxes boxes;
};

}  // namespace test
