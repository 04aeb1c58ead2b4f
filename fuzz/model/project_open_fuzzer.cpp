// Project files opened into a document of the fake shell, as the shell opens them: the input is
// the project file in a folder beside its frame and overlay files, so that the footage resolves
// and the rest of the file is read. A project that opens is saved and sent again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "interchange/message.h"
#include "model/composition_document.h"
#include "tests/core/scripted_boxes.h"
#include "tests/model/fake_main_window.h"
#include "tests/model/fake_shell.h"

namespace {

struct Workspace {
  Workspace() {
    char pattern[] = "/tmp/tw-project-fuzz-XXXXXX";
    folder = ::mkdtemp(pattern);
    for (const char* name : {"/shots/f0.bmp", "/shots/f1.bmp", "/shots/f2.bmp", "/over/o0.bmp", "/over/o1.bmp",
                             "/over/o2.bmp"}) {
      std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
      std::ofstream(folder + name) << "frame";
    }
    std::filesystem::create_directories(folder + "/proj");
  }

  std::string folder;
  test::fake_main_window window;
  test::fake_shell_installer installer{&window};
  CompositionDocument document;
};

Workspace& Here() {
  static Workspace* workspace = new Workspace;
  return *workspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Workspace& w = Here();
  const std::string project = w.folder + "/proj/input.twp";
  std::ofstream(project, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
  // The overlay question is answered both ways; neither the boxes nor the shell keep a record
  // from one input to the next.
  test::scripted_boxes boxes;
  boxes.answer(size % 2 == 0 ? BoxAnswer::ok : BoxAnswer::cancel);
  w.installer.made->forget_calls();
  try {
    w.document.Open(project);
    w.document.Save(w.folder + "/proj/saved.twp");
    Message message;
    w.document.MakeProjectMessage(message);
    w.document.Overlay().MakeTransformationsMessage(message);
  } catch (const std::exception&) {
  }
  w.document.Reset();
  return 0;
}
