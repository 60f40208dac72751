#pragma once
// PNG files of frames, written for speed: a screenshot is 1280×720 pixels or more, and a headless run
// writes one for every scene it passes. The rows go unfiltered through zlib at a low level, which for
// flat-coloured art is four to five times faster than the usual settings and makes files a seventh
// larger; a frame whose pixels are all opaque is written without its alpha channel.

#include <cstdint>
#include <string>
#include <vector>

namespace bakery {

// RGBA bytes, row by row from the top, `width` × `height` pixels. Empty (with the reason) on failure.
std::vector<std::uint8_t> encode_png(const std::uint8_t* rgba, int width, int height, std::string& error);

}  // namespace bakery
