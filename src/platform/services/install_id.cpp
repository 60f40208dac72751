/*
 * Returns the stored identifier when it has the right form; otherwise draws 16 random bytes,
 * writes them as grouped hexadecimal text and stores that before returning it, so the next call
 * finds it.
 */
#include "platform/services/install_id.h"

#include <array>
#include <random>

#include "platform/storage/settings.h"

namespace bakery {

namespace {

// From the system's entropy source, never the engine's random source (fixed-seeded on the fixed clock:
// every install would get the same identifier).
std::string new_install_id() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned int word = entropy();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
    // The masks keep the low bits random and fix the high ones: 0xff becomes 0x4f here and 0xbf in
    // byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

bool is_install_id(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // These are text positions, matching the dashes written before bytes 4, 6, 8 and 10: byte
        // 6 comes after 12 digits and one dash, so at position 13.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string install_id(Settings& settings) {
    std::string id = settings.get_text(kInstallIdKey);
    if (is_install_id(id)) return id;
    id = new_install_id();
    settings.set_text(kInstallIdKey, id);
    return id;
}

}  // namespace bakery
