// Picture files as the picture library reads them: an SVG drawing's size from its <svg> element (a drawing
// whose size is not plainly positive never reaches the rasteriser, which would keep what it parsed of it),
// a PNG file's from its header, checked with its chunks before it is decoded, and made smaller once when
// it is larger than the frame.

#include <gtest/gtest.h>

#include <fstream>

#include <zlib.h>

#include "platform/render/art_library.h"
#include "platform/render/png_check.h"
#include "platform/render/png_encoder.h"
#include "support/temp_folder.h"

namespace bakery::testing {
namespace {

// Every byte is 200, alpha included, so the picture is one even, partly transparent grey. A failed
// encoding is reported here but does not stop the test, and the caller then gets an empty string.
std::string flat_png(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    std::string error;
    const std::vector<std::uint8_t> png = encode_png(rgba.data(), width, height, error);
    EXPECT_FALSE(png.empty()) << error;
    return std::string(png.begin(), png.end());
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers: the shifts are 24, 16,
// 8 and 0, so 2560 (0x0A00) becomes 00 00 0A 00. The string must already reach at + 4.
void put_big_endian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// The file with its header declaring another size, its checksum made right again.
std::string declaring(std::string png, std::uint32_t width, std::uint32_t height) {
    // A PNG opens with an 8-byte signature, then the header chunk's length (4) and type (4), which
    // puts the width at 16 and the height at 20.
    put_big_endian(png, 16, width);
    put_big_endian(png, 20, height);
    // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at 29. It has to be computed after both sizes are written, or the
    // file would be refused as damaged and not for its size.
    put_big_endian(png, 29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

class PictureFiles : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the library reads it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    // Declared before art_, which is built from it: members are initialised in order of
    // declaration.
    const std::filesystem::path folder_ = test_folder();
    ArtLibrary art_{folder_};
};

TEST_F(PictureFiles, AnSvgDrawingIsReadOnlyWhenItsSizeIsPlainlyPositive) {
    struct Case {
        const char* name;
        const char* svg;      // the whole file
        float aspect;         // 0: refused
        const char* refusal;  // part of the reason
    };
    // Aspect is width over height: 30mm by 10mm gives 3, and percentages leave the size to the
    // viewBox, 50 / 100 = 0.5. In "behind_a_comment" the commented-out element has a good size, so
    // the case fails if that one is read; in "nested" a zero width on an inner element refuses the
    // whole file.
    const Case cases[] = {
        {"view_box", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="5" height="5"/></svg>)", 2, ""},
        {"lengths", R"(<svg width="30mm" height="10mm"><rect width="5" height="5"/></svg>)", 3, ""},
        {"percent", R"(<svg width="100%" height="100%" viewBox="0,0,50,100"><rect width="5" height="5"/></svg>)", 0.5f, ""},
        {"negative_width", R"(<svg width="-3" height="5"><rect width="5" height="5"/></svg>)", 0, "width \"-3\" is not a positive length"},
        {"zero_width", R"(<svg width="0" height="5"><rect width="5" height="5"/></svg>)", 0, "width \"0\" is not a positive length"},
        {"negative_view_box", R"(<svg viewBox="0 0 -5 5"><rect width="5" height="5"/></svg>)", 0, "viewBox \"0 0 -5 5\" is not four numbers"},
        {"no_size", R"(<svg><line x1="1" y1="1" x2="1" y2="1" stroke="red"/></svg>)", 0, "declares no size"},
        {"cut_short", R"(<svg width="5" height="5)", 0, "no <svg> element"},
        {"hex_size", R"(<svg width="0x10" height="5"><rect width="5" height="5"/></svg>)", 0, "is not a positive length"},
        {"behind_a_comment", R"(<!-- <svg width="5" height="5"> --><svg width="-1" height="4"><rect width="5" height="5"/></svg>)", 0, "width \"-1\""},
        {"nested", R"(<svg viewBox="0 0 10 10"><svg width="0" height="0"/><rect width="5" height="5"/></svg>)", 0, "width \"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(std::string(c.name) + ".svg", c.svg);
        std::string error;
        const auto aspect = art_.aspect(c.name, error);
        SDL_Surface* s = art_.rasterise(c.name, 64, 0, error);
        if (c.aspect > 0) {
            // Stops the test here, because reading an empty optional on the next line would be
            // undefined.
            ASSERT_TRUE(aspect) << error;
            EXPECT_FLOAT_EQ(*aspect, c.aspect);
            EXPECT_NE(s, nullptr) << error;
        } else {
            EXPECT_FALSE(aspect);
            EXPECT_EQ(s, nullptr);
            // The message has to name the file by its full path as well as give the reason, so
            // that a bad drawing can be found.
            EXPECT_NE(error.find((folder_ / (std::string(c.name) + ".svg")).string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
        if (s) SDL_FreeSurface(s);
    }
}

TEST_F(PictureFiles, APngIsSizedByItsHeaderAndMadeSmallerOnceToTheFrame) {
    write("big.png", flat_png(2560, 1280));
    std::string error;
    // An empty optional never equals a number, so this also fails when the header is refused.
    EXPECT_EQ(art_.aspect("big", error), 2.0f) << error;
    art_.set_largest_side(1080);
    // No size is asked for, so the limit set above decides: 2560 comes down to 1080 and 1280 to
    // 1280 * 1080 / 2560 = 540.
    SDL_Surface* s = art_.rasterise("big", 0, 0, error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 540);
    SDL_FreeSurface(s);
}

TEST_F(PictureFiles, ADamagedOrHugePngIsRefusedBeforeItIsDecoded) {
    const std::string whole = flat_png(64, 64);
    std::string garbage = whole;
    // The signature and header chunk fill the first 33 bytes (8 + 25) and the end chunk the last
    // 12; both are left as they were.
    for (std::size_t i = 33; i + 12 < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7);
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;
    };
    // An empty refusal marks the one good file. "wide" is a single pixel past the limit and only
    // one high, so the side alone must refuse it, however small the area.
    const Case cases[] = {
        {"whole", whole, ""},
        {"garbage_body", garbage, "damaged"},  // a right header and end, nothing right between
        {"cut_short", whole.substr(0, whole.size() - 20), "cut short"},
        {"huge", declaring(whole, 100000, 100000), "100000x100000 pixels, larger than a picture may be"},
        {"wide", declaring(whole, kLargestPictureSide + 1, 1), "larger than a picture may be"},
        {"no_png", "GIF89a", "does not start as a PNG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(png_intact(c.bytes, why), *c.refusal == '\0');
        // Searching for an empty string succeeds at once, so the good file passes here whatever
        // the message holds.
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        write(std::string(c.name) + ".png", c.bytes);
        std::string error;
        // The same bytes read through the library must get the same verdict, with the reason
        // passed on in its error.
        EXPECT_EQ(art_.aspect(c.name, error).has_value(), *c.refusal == '\0') << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bakery::testing
