/*
 * Judges a PNG by its framing, without decoding a pixel. png_intact takes the size through
 * png_header, refuses too large a picture, then walks the chunks from the end of the signature,
 * checking lengths and checksums, until the end chunk or the first failure. Each read comes after
 * a check that its bytes are there.
 */
#include "platform/render/png_check.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace bakery {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, and the checksum after the data

// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended; 00 00 01 02 gives
// 258. The caller makes sure that four bytes follow `at`.
std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The least is 8 + 12 + 13 = 33 bytes, so the sides, at bytes 16 to 23, can be read once this
// holds.
bool starts_as_png(std::string_view bytes) {
    return bytes.size() >= kSignature.size() + kChunkFrame + 13 &&
           std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0 && big_endian(bytes, 8) == 13 &&
           bytes.substr(12, 4) == "IHDR";
}

}  // namespace

std::optional<PngHeader> png_header(std::string_view bytes) {
    if (!starts_as_png(bytes)) return std::nullopt;
    const std::uint32_t width = big_endian(bytes, 16), height = big_endian(bytes, 20);
    // Sides past 2^31 - 1 are not PNG.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

bool png_intact(std::string_view bytes, std::string& why) {
    const auto header = png_header(bytes);
    if (!header) {
        why = "it does not start as a PNG file";
        return false;
    }
    // 8192x4608 just passes; 8192x8192 passes the side limit but not the pixel limit.
    if (header->width > kLargestPictureSide || header->height > kLargestPictureSide ||
        std::int64_t{header->width} * header->height > kLargestPicturePixels) {
        why = "its picture is " + std::to_string(header->width) + "x" + std::to_string(header->height) +
              " pixels, larger than a picture may be (" + std::to_string(kLargestPictureSide) + " a side)";
        return false;
    }
    bool data = false;
    for (std::size_t at = kSignature.size(); at < bytes.size();) {
        if (bytes.size() - at < kChunkFrame) {
            why = "it is cut short";
            return false;
        }
        const std::uint32_t length = big_endian(bytes, at);
        // The subtraction cannot wrap, since the frame is known to fit: in 60 bytes, a chunk at 33
        // may hold at most 15 bytes of data.
        if (length > bytes.size() - at - kChunkFrame) {
            why = "it is cut short or damaged (a chunk runs past its end)";
            return false;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::uint32_t stored = big_endian(bytes, at + 8 + length);
        const auto* checked = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        // The checksum covers the type and the data but not the length field, hence the four extra
        // bytes.
        if (crc32(crc32(0, nullptr, 0), checked, static_cast<uInt>(length + 4)) != stored) {
            why = "it is damaged (a chunk's checksum is wrong)";
            return false;
        }
        data = data || type == "IDAT";
        at += kChunkFrame + length;
        if (type == "IEND") {
            if (!data) why = "it holds no picture data";
            else if (at != bytes.size()) why = "something follows its end";
            return data && at == bytes.size();
        }
    }
    why = "it is cut short (no end chunk)";
    return false;
}

}  // namespace bakery
