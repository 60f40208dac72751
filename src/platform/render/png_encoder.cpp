/*
 * Turns a block of RGBA pixels into a complete PNG file in memory. The alphas are scanned to
 * choose between three and four channels, then each row is copied behind its filter byte and fed
 * to one zlib stream, whose output gathers in a vector. The signature and chunks are put together
 * only once that stream has ended, so a failure returns an empty vector and sets the error text.
 */
#include "platform/render/png_encoder.h"

#include <algorithm>

#include <zlib.h>

namespace bakery {

namespace {

constexpr int kDeflateLevel = 2;

// Most significant byte first, the order PNG uses: 1280 (0x500) becomes 0, 0, 5, 0.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: its length, type and data, then the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    // An index rather than a pointer, because the inserts below may move the storage. The CRC
    // starts here and so leaves out the length.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(4 + size));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const std::uint8_t* rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "no pixels to write";
        return {};
    }
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    bool opaque = true;
    for (std::size_t i = 3; i < w * h * 4 && opaque; i += 4) opaque = rgba[i] == 255;
    const std::size_t channels = opaque ? 3 : 4;

    // Each row: filter type 0 (none), then its pixels; compressed a row at a time, so that nothing of
    // the frame's size is held beside it.
    const std::size_t row_bytes = 1 + w * channels;
    std::vector<std::uint8_t> row(row_bytes);
    std::vector<std::uint8_t> packed;
    z_stream zs{};
    if (deflateInit(&zs, kDeflateLevel) != Z_OK) {
        error = "cannot compress the picture";
        return {};
    }
    std::uint8_t out[16384];
    int status = Z_OK;
    // One pass more than there are rows: for 720 rows, passes 0 to 719 feed pixels and pass 720
    // has no input and finishes the stream.
    for (std::size_t y = 0; y <= h && status != Z_STREAM_END; ++y) {
        const bool last = y == h;
        if (!last) {
            const std::uint8_t* in = rgba + y * w * 4;
            row[0] = 0;
            if (opaque) {
                std::uint8_t* o = row.data() + 1;
                for (std::size_t x = 0; x < w; ++x, in += 4, o += 3) {
                    o[0] = in[0];
                    o[1] = in[1];
                    o[2] = in[2];
                }
            } else {
                std::copy(in, in + w * 4, row.data() + 1);
            }
            zs.next_in = row.data();
            zs.avail_in = static_cast<uInt>(row_bytes);
        }
        // A full buffer may mean that more output is waiting, so deflate runs again until it
        // leaves room. By then it has taken in the whole row, and `row` can be overwritten.
        do {
            zs.next_out = out;
            zs.avail_out = sizeof out;
            status = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) break;
            packed.insert(packed.end(), out, out + (sizeof out - zs.avail_out));
        } while (zs.avail_out == 0);
        if (status == Z_STREAM_ERROR) break;
    }
    deflateEnd(&zs);
    if (status != Z_STREAM_END) {
        error = "cannot compress the picture";
        return {};
    }

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The chunks add 25 bytes for IHDR, 12 around the IDAT data and 12 for IEND, 49 in all, so the
    // appends do not reallocate.
    png.reserve(png.size() + packed.size() + 64);
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                             // bits per channel
    header.push_back(opaque ? 2 : 6);                // colour type: RGB or RGBA
    header.insert(header.end(), {0, 0, 0});          // deflate, adaptive filtering, no interlace
    put_chunk(png, "IHDR", header.data(), header.size());
    put_chunk(png, "IDAT", packed.data(), packed.size());
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace bakery
