#pragma once
// Export models: each turns the overlay's per-frame motion into keys of host layer properties
// or effect parameters. A driver makes a producer (choose_export_model), gives it the record
// (Init) and then a sink (SetStorage, where every key is computed and thinned), and calls Step
// until it returns false; deleting the producer deletes the sink, which finishes its output.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "interchange/keyframe_storage.h"
#include "interchange/transformations_payload.h"

class KeyframeProducerInterface {
 public:
  virtual ~KeyframeProducerInterface() = default;
  // Keeps a pointer to the record: it and its transform list must outlive the last Step.
  virtual void Init(const TransformationsPayload& payload) = 0;
  // Takes the sink over, computes and thins every track for its frame window and opens the
  // first block. Throws KeyframeExportError, before anything reaches the sink, when the window
  // or a frame cannot be exported; the producer is then only fit to be deleted.
  virtual void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) = 0;
  // The number of Step calls that write a key; 0 before SetStorage.
  [[nodiscard]] virtual std::int32_t Count() const = 0;
  // Writes the next key, opening the next block when a track ends; false after the last key,
  // and false without writing when there is no key at all.
  [[nodiscard]] virtual bool Step() = 0;
};

// An export refused before any key was written: the frame window lies outside the record, or
// the model cannot give finite keys for a frame (a mirrored, degenerate or non-invertible
// transformation).
class KeyframeExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// G: the motion the models write for a frame whose stored transformation is f. Under
// compensation the inverse of f, otherwise f applied after the record's initial transformation.
types::basic_affine<double> written_motion(const TransformationsPayload& record,
                                           const types::basic_affine<double>& f);

class KeyframeProducer : public KeyframeProducerInterface {
 public:
  using Affine = types::basic_affine<double>;

  ~KeyframeProducer() override = default;

  void Init(const TransformationsPayload& payload) override;
  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;

 protected:
  explicit KeyframeProducer(ExportModel model) : model_(model) {}

  // G(f), the written motion of frame f.
  Affine FrameTransform(std::int32_t frame) const;
  // Whether every key this model derives from g is a finite number it can stand by.
  virtual bool Expresses(const Affine& g) const = 0;
  // The frame centre in doubles, about which the layer models describe the motion.
  double CentreX() const { return storage->width * 0.5; }
  double CentreY() const { return storage->height * 0.5; }
  // The frame diagonal, which turns pixel tolerances into angle and scale tolerances.
  double Diagonal() const;
  std::size_t WindowSize() const;
  // Empties a track and makes room for one key per frame of the window, so that filling it
  // never reallocates.
  template <class Key>
  void StartTrack(std::vector<Key>& track) const {
    track.clear();
    track.reserve(WindowSize());
  }

  std::int32_t step_state = 0;
  const TransformationsPayload* payload = nullptr;
  std::unique_ptr<TW::KeyframeStorage> storage;

 private:
  void CheckWindow() const;
  void CheckFrames() const;

  ExportModel model_;
};
