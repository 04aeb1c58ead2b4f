#include "image/image_chains.h"

#include "image/internal/gdiplus_image_handler.h"
#include "image/internal/targa_bmp_handler.h"

ImageReaderChain::ImageReaderChain() {
  handlers.push_back(std::make_unique<TargaBmpReader>());
  handlers.push_back(std::make_unique<GdiplusImageReader>());
}

ImageWriterChain::ImageWriterChain() {
  handlers.push_back(std::make_unique<TargaBmpWriter>());
  handlers.push_back(std::make_unique<GdiplusImageWriter>());
}
