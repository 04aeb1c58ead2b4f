#pragma once
// The chains every reading and writing of an image file goes through: the own BMP and TGA
// handler first, the imaging layer's handler (BMP, JPEG, GIF, TIFF, PNG) second. Built as a local
// object for one call sequence; the handlers keep no state between calls.
//
//   img::image<img::bgra> frame;
//   ImageReaderChain().Read("shot_0001.png", frame);

#include "image/composite_image_handler.h"

class ImageReaderChain : public CompositeImageReader {
 public:
  ImageReaderChain();
};

class ImageWriterChain : public CompositeImageWriter {
 public:
  ImageWriterChain();
};
