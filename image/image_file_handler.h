#pragma once
// The interface of image file format handlers. Nobody calls a single handler: users build a chain
// (image/composite_image_handler.h) that tries the own BMP and TGA handler first, GDI+ second.
// File names and format names are narrow strings; format names are upper-case extension words.

#include <string>
#include <vector>

#include "image/image.h"
#include "image/image_info.h"

class ImageFileHandler {
 public:
  virtual ~ImageFileHandler() = default;
  // Replaces the list's content with the handler's upper-case extensions, in its order.
  virtual void GetExtensions(std::vector<std::string>& list) const = 0;
  // The file-dialog filter text: "*." before each extension, ";" between them.
  virtual std::string Filter() const;
};

class ImageFileReader : public ImageFileHandler {
 public:
  // Probes answer whether the handler can read the file and fill the record (when given) on true.
  // They never raise for a file they cannot read.
  virtual bool InfoByFormat(const std::string& file_name, const std::string& format_name,
                            ImageInfo* info) const = 0;
  virtual bool Info(const std::string& file_name, ImageInfo* info) const = 0;
  // Whether Info rejects foreign files cheaply, so that a chain may probe before reading.
  virtual bool CanProbe() const = 0;
  // Reads resize and fill the image, or raise img::io_error with the file name filled in.
  virtual void ReadByFormat(const std::string& file_name, const std::string& format_name,
                            img::image<img::bgra>& image) const = 0;
  virtual void Read(const std::string& file_name, img::image<img::bgra>& image) const = 0;
};

class ImageFileWriter : public ImageFileHandler {
 public:
  // Writes the image as the named format; `alpha` asks the encoder to keep the fourth byte.
  virtual void Write(const std::string& file_name, const std::string& format_name,
                     const img::image<img::bgra>& image, unsigned char alpha) const = 0;
};

// Whether the list holds the extension, compared exactly after upper-casing the extension.
bool extension_list_contains(const std::vector<std::string>& list, const std::string& extension);

// "*.A;*.B" for the list A, B; empty for an empty list.
std::string make_extension_filter(const std::vector<std::string>& list);
