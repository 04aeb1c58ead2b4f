#include "image/avi_file_writer.h"

#include <cstring>
#include <ios>

#include "image/internal/avi_exception.h"
#include "image/internal/conversions.h"

namespace {

int live_writers = 0;

template <class P>
void make_bottom_up(img::image<P>& image) {
  image.top_down = 0;
  image.build_rows();
}

}  // namespace

AviFileWriter::library_use::library_use() {
  if (live_writers++ == 0) vfw::file_library_init();
}

AviFileWriter::library_use::~library_use() {
  if (--live_writers == 0) vfw::file_library_exit();
}

AviFileWriter::AviFileWriter(VideoCompressor& compressor, const std::string& file, const AviFrameFormat& format)
    : compressor_(compressor) {
  for (auto* image : {&previous_32_, &copy_32_}) make_bottom_up(*image);
  for (auto* image : {&previous_24_, &copy_24_}) make_bottom_up(*image);
  try {
    Open(file, format);
  } catch (...) {
    Close();
    target_.reset();  // the unfinished file goes; one it was to replace stays
    throw;
  }
}

// Reached unfinished, the writer was abandoned by a failure that has been reported: its
// temporary file goes with target_, and a file that was there stays as it was.
AviFileWriter::~AviFileWriter() { (void)Close(); }

void AviFileWriter::Finish() {
  if (!file_ || !Close()) throw img::avi::exception("AVI stream write error");
  try {
    target_->commit();
  } catch (const std::exception&) {
    throw img::avi::exception("AVI stream write error");
  }
}

void AviFileWriter::Open(const std::string& file, const AviFrameFormat& format) {
  vfw::compressor* const handle = compressor_.handle();
  if (handle == nullptr) throw img::avi::exception("video compression begin error");
  // A stream of 0 frames per second cannot be played; it is refused before anything is written.
  if (format.rate == 0) throw img::avi::exception("AVI frame rate must be above 0");
  format_ = format;
  const VideoCodecInfo& codec = *compressor_.codec();
  if (format_.alpha && !codec.accepts_32) format_.alpha = 0;
  else if (!format_.alpha && !codec.accepts_24) format_.alpha = 1;

  input_ = vfw::bitmap_info_header{};
  input_.width = static_cast<std::int32_t>(format_.width);
  input_.height = static_cast<std::int32_t>(format_.height);
  input_.bit_count = format_.alpha ? 32 : 24;
  row_size_ = static_cast<std::uint32_t>(vfw::dib_row_bytes(format_.width, input_.bit_count));
  vfw::bitmap_info_header top_down = input_;
  top_down.height = -input_.height;
  input_top_down_.reset();
  if (handle->query(top_down) == vfw::result::ok) input_top_down_ = top_down;

  // Compressors that write the rate into their stream learn it first.
  if (handle->frames_info(format_.rate, 1) != vfw::result::ok || handle->get_format(input_, output_) != vfw::result::ok) throw img::avi::exception("video compression begin error");
  const std::size_t largest = handle->max_frame_size(input_, output_);
  buffer_.resize(largest);

  try {
    target_ = std::make_unique<files::replacing_file>(file);
  } catch (const std::ios_base::failure& e) {
    throw img::avi::exception("AVI file open error", file + ": " + e.code().message());
  }
  std::string reason;
  file_ = vfw::avi_file::open(target_->write_path(), vfw::file_create | vfw::file_write | vfw::file_share_exclusive,
                              &reason);
  if (!file_) throw img::avi::exception("AVI file open error", file + ": " + reason);
  vfw::stream_info header;
  header.handler = handler_code(codec);
  header.scale = 1;
  header.rate = format_.rate;
  header.suggested_buffer_size = static_cast<std::uint32_t>(largest);
  header.frame = {0, 0, input_.width, input_.height};
  stream_ = file_->create_stream(header);
  if (stream_ == nullptr) throw img::avi::exception("AVI stream in file create error");
  if (stream_->set_format(0, output_) != vfw::result::ok) throw img::avi::exception("AVI stream set format error");
  if (handle->begin(input_, output_) != vfw::result::ok) throw img::avi::exception("video compression begin error");
  begun_ = true;
  frames_ = 0;
}

bool AviFileWriter::Close() {
  if (begun_) compressor_.handle()->end();
  begun_ = false;
  stream_ = nullptr;
  const bool finished = file_ && file_->finish() == vfw::result::ok;
  file_.reset();
  buffer_.clear();
  for (auto* image : {&previous_32_, &copy_32_}) image->resize(0, 0);
  for (auto* image : {&previous_24_, &copy_24_}) image->resize(0, 0);
  return finished;
}

void AviFileWriter::WriteFrame(const img::image<img::bgra>& frame) {
  if (!file_) throw img::avi::exception("AVI stream write error");  // finished already
  // A frame of another size would be read past its end.
  if (frame.width != format_.width || frame.height != format_.height) {
    throw img::avi::exception("video compression error");
  }
  // A frame whose rows the compressor takes as they are is compressed where it is; a temporal
  // compressor keeps copies, as it compresses against the frame before.
  const bool temporal = compressor_.codec()->temporal;
  const vfw::bitmap_info_header* as_is = frame.top_down ? (input_top_down_ ? &*input_top_down_ : nullptr) : &input_;
  if (format_.alpha && frame.stride == row_size_ && as_is != nullptr && !temporal) {
    Compress(*as_is, frame.data, nullptr);
  } else if (format_.alpha) {
    copy_32_.assign(frame);
    WriteCopy(copy_32_, previous_32_);
  } else {
    // The rows' padding goes into the file as it is: it is cleared once, never left unset.
    if (copy_24_.width != frame.width || copy_24_.height != frame.height) {
      copy_24_.resize(frame.width, frame.height);
      if (copy_24_.size > 0) std::memset(copy_24_.data, 0, static_cast<std::size_t>(copy_24_.size));
    }
    img::bgra_to_bgr(copy_24_, frame);
    WriteCopy(copy_24_, previous_24_);
  }
}

template <class P>
void AviFileWriter::WriteCopy(img::image<P>& copy, img::image<P>& previous) {
  Compress(input_, copy.data, previous.data);
  // The copy just compressed is the previous frame of the next one.
  if (compressor_.codec()->temporal) copy.swap(previous);
}

void AviFileWriter::Compress(const vfw::bitmap_info_header& input, const void* data, const void* previous) {
  vfw::frame_request request;
  request.input = &input;
  request.input_data = data;
  request.output_data = buffer_.data();
  request.output_capacity = buffer_.size();
  request.frame_number = frames_;
  request.quality = vfw::default_quality;
  if (previous != nullptr) {
    request.previous = &input_;
    request.previous_data = previous;
  }
  std::uint32_t flags = 0;
  const void* compressed = nullptr;
  if (compressor_.handle()->compress_held(request, output_, flags, compressed) != vfw::result::ok) {
    throw img::avi::exception("video compression error");
  }
  const std::int32_t position = frames_++;
  if (stream_->write(position, 1, compressed, output_.header.size_image, flags) != vfw::result::ok) {
    throw img::avi::exception("AVI stream write error");
  }
}
