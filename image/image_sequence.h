#pragma once
// Footage as a list of frame files, found from the one path the user picks: a sequence list file
// (".ais", one image file name a line) or a member of a numbered series in a folder, whose
// siblings are the names that differ from it only in their digits. Every failure raises
// std::runtime_error with "could not read file: " and the path, or "no images in sequence".

#include <cstdint>
#include <string>
#include <vector>

#include "model/types/frame_size.h"
#include "model/types/pixel_aspect_ratio.h"

// The frame files of the sequence, each with its folder, and the size of the first frame (the
// only file probed). The sequence's content is replaced.
void load_image_sequence(const std::string& path, std::vector<std::string>& sequence, FrameSize& size);

// One name a line; a double quote at either end is dropped, empty lines skipped, a trailing
// carriage return ignored. Relative names are taken from the list file's own folder.
void read_sequence_file(const std::string& list_path, std::vector<std::string>& sequence, FrameSize& size);

// Every name in the member's folder that matches its name with each digit replaced by "?" (one
// character, compared without regard to case), in the numeric order of the names, with the case
// they have on disk.
void find_numbered_sequence(const std::string& member_path, std::vector<std::string>& sequence, FrameSize& size);

// The size of one image file; `has_alpha`, when given, whether it has 32 bits per pixel.
void read_image_size(const std::string& path, FrameSize& size, bool* has_alpha = nullptr);

// The number formed by the digits at the end of the file's base name; 0 without any, or when it
// does not fit.
std::int32_t sequence_frame_number(const std::string& path);

// Where the run of decimal digits at the end of the text begins (its end when there is none).
std::size_t trailing_digit_run(const std::string& text);

// The pixel shape of the standard video frame sizes; square for any other.
PixelAspectRatio standard_pixel_aspect(const FrameSize& size);
