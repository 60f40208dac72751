#pragma once
// What a PNG file's bytes say before they are decoded: the picture's size, from its header, and whether the
// file is whole. A picture is decoded whole into memory (four bytes a pixel), so its size is known and
// limited before that: a small file can declare a picture of gigabytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bakery {

// The largest picture read: a side of the largest frame drawn, and as many pixels as an 8K frame.
inline constexpr int kLargestPictureSide = 8192;
inline constexpr std::int64_t kLargestPicturePixels = std::int64_t{8192} * 4608;

struct PngHeader {
    int width = 0, height = 0;
};

// The size the header declares; nullopt when the bytes do not start as a PNG file with its header.
std::optional<PngHeader> png_header(std::string_view bytes);

// Whether the bytes are a whole PNG file of a picture no larger than the limits above: the signature, the
// header first, every chunk inside the file with its checksum right, picture data, and the end chunk
// last. `why` says what is wrong.
bool png_intact(std::string_view bytes, std::string& why);

}  // namespace bakery
