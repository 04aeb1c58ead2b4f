#pragma once
// The application object: start-up (command line, file associations, preferences, the document
// with its main window), the guarded loop that reports what escapes, the preference commands and
// shut-down. It also serves the plug-in's pipe, through the server it starts when constructed.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/error_report.h"
#include "app/preferences.h"
#include "app/profile.h"
#include "app/recent_file_list.h"
#include "image/video_compressor.h"
#include "interchange/after_effects_commands.h"
#include "interchange/application_services.h"
#include "interchange/sleeper.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"

class CompositionDocument;
class ImageCache;
class MainFrame;

class Tarnwick final : public ui::Application, public ApplicationServices {
 public:
  // Starts the pipe server unless another instance serves the pipe.
  explicit Tarnwick(ImageCache& cache);
  ~Tarnwick() override;

  // The arguments after the program's name, before InitInstance.
  void SetCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

  bool InitInstance() override;
  // The loop, with a hardware fault reported on the standard error stream before the process
  // ends: no box can be shown from the faulting UI thread.
  int Run() override;
  int ExitInstance() override;
  bool PreTranslateMessage(ui::Message& message) override;
  bool OnIdle(long count) override;
  // The one error box: "Error while <operation>:\n<text>".
  void OnUncaughtException(std::exception_ptr error) override;
  void ReportError(const std::string& text);
  // File > Render: the work area to AVI or to image files; the overlay alone on black when asked.
  void Render(bool overlay_only);

  [[nodiscard]] MainFrame* GetMainFrame() const;
  // File > Preferences > Rendering Format; null without a main window.
  [[nodiscard]] ui::Menu* GetRenderingFormatMenu() const;
  // The "AVI" popup item has no command for the idle update to reach: its radio mark is set here.
  void UpdateAviMenuCheck();
  // The "AVI" submenu: one item per compressor, command ID_AVI_CODER_FIRST + its index.
  static constexpr unsigned max_avi_coders = 100;
  // Lists the compressors anew, fills the submenu and opens the remembered compressor with its
  // saved state; a remembered one that cannot be opened raises, leaving the menu unbuilt.
  void BuildAviCoderMenu();
  [[nodiscard]] bool IsAviCoderMenuBuilt() const { return coder_menu_built_; }
  // The chosen compressor, open while one is chosen; what AVI rendering writes through.
  [[nodiscard]] VideoCompressor& compressor() { return compressor_; }
  // The status-bar text of a compressor's item.
  [[nodiscard]] std::string GetAviCoderPrompt(unsigned id) const;
  void OnAviCoder(unsigned id);
  // The chosen compressor and its state into the registry; false when they are not stored.
  bool SaveAviCoderState();
  // The state saved for the chosen compressor handed to it; false when none is stored.
  bool LoadAviCoderState();
  [[nodiscard]] CompositionDocument* document() const { return document_.get(); }
  [[nodiscard]] OperationStack& operations() { return operations_; }
  // The cache the view composes through.
  [[nodiscard]] ImageCache& cache() { return cache_; }
  [[nodiscard]] const Preferences& preferences() const { return preferences_; }
  [[nodiscard]] Preferences& preferences() { return preferences_; }
  // The per-user settings; valid from InitInstance on, once the registry root is set.
  [[nodiscard]] const Profile& profile() const { return *profile_; }
  [[nodiscard]] bool serves_pipe() const { return sleeper_ != nullptr; }
  [[nodiscard]] const std::string& sequence_filter() const { return sequence_filter_; }
  [[nodiscard]] const std::string& render_filter() const { return render_filter_; }

  // What the pipe server asks, answered on its thread from what the user-interface thread last
  // published.
  bool CanLoadUnderlay() const override;
  bool CanLoadOverlay() const override;
  bool IsOverlayEmpty() const override;
  bool IsCompositionEmpty() const override;
  // The project commands and the services that load footage.
  // Null when the open project stayed open.
  CompositionDocument* OpenDocumentFile(const std::string& path);
  void LoadSequence(const std::string& path);
  void NewProjectFromFiles(const std::vector<std::string>& files);
  // True when no project is open afterwards.
  bool CloseProject();
  [[nodiscard]] const RecentFileList* recent_files() const { return recent_files_ ? &*recent_files_ : nullptr; }
  void NewProjectFromReceipt(const std::vector<std::string>& files, std::uint32_t frame_rate,
                             PixelAspectRatio pixel_aspect, std::int32_t start_frame) override;
  void ImportOverlayFiles(const std::vector<std::string>& files) override;
  void BuildTransformationsMessage(Message& message) override;
  void BuildProjectMessage(Message& message) override;
  void PushOperation(const std::string& name) override { operations_.Push(name); }
  void PopOperation() override { operations_.Pop(); }
  bool HasTopLevelWindow(const std::string& title) const override;
  bool BringToFront(const std::string& title) override;

  // The File and Edit commands' handlers (app/project_commands.cpp registers them).
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnOpenRecentFile(int index);
  void OnImportOverlay();
  void OnUpdateUndo(ui::CmdUI& ui) const;
  void OnUpdateRedo(ui::CmdUI& ui) const;
  // UI thread: the state the queries read on the pipe server's thread.
  void PublishState();
  // File > Preferences > Rendering Format: the format chosen, and the compressors the "AVI"
  // submenu lists.
  void SetRenderingFormat(const std::string& format);
  [[nodiscard]] const std::vector<VideoCodecInfo>& avi_coders() const { return coders_; }
  [[nodiscard]] AfterEffectsCommands& after_effects() { return after_effects_; }

 private:
  void ImportOverlayFrom(const std::string& path, bool force_static);
  void AddToRecentFiles(const std::string& path);
  void UpdateRecentFileMenu();

  ImageCache& cache_;
  std::vector<std::string> arguments_;
  std::string sequence_filter_;
  std::string render_filter_;
  Preferences preferences_;
  std::optional<Profile> profile_;
  std::unique_ptr<CompositionDocument> document_;
  AfterEffectsCommands after_effects_{*this};
  std::unique_ptr<Sleeper> sleeper_;
  OperationStack operations_;
  std::optional<RecentFileList> recent_files_;
  std::vector<VideoCodecInfo> coders_;
  bool coder_menu_built_ = false;
  VideoCompressor compressor_;  // after the list it points into, so that it closes first
  std::atomic<int> published_frames_{0};
  std::atomic<bool> published_overlay_empty_{true};
};

// A composition with at least one frame is open: what most commands need to be enabled.
[[nodiscard]] bool HasFrames(const Tarnwick& app);
