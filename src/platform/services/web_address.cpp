/*
 * Refuses an address at the first rule it breaks, giving a reason, or returns it with its scheme
 * in lower case. check_web_address() tests in turn the scheme, the bytes of the whole text, and
 * the part between "//" and the path, which it splits into host and port. It checks form only and
 * looks nothing up.
 */
#include "platform/services/web_address.h"

#include <algorithm>

namespace bakery {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The scheme as written before the first ':', if it has the form of one (a letter, then letters, digits,
// '+', '-', '.'), in lower case. Anything else is not repeated in the log.
std::optional<std::string> scheme_of(std::string_view address) {
    const std::size_t colon = address.find(':');
    // Text before a colon need not be a scheme: "host:80" yields "host", which the caller refuses,
    // while "1.2:80" starts with a digit and yields nothing.
    if (colon == std::string_view::npos || colon == 0 || colon > 32) return std::nullopt;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool fits = is_letter(c) || (i > 0 && (is_digit(c) || c == '+' || c == '-' || c == '.'));
        if (!fits) return std::nullopt;
        scheme += lower(c);
    }
    return scheme;
}

bool is_host_name(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return is_letter(c) || is_digit(c) || c == '-' || c == '.';
    });
}

bool is_bracketed_address(std::string_view host) {  // [::1], [2001:db8::7]
    // The shortest text that gets through is four characters, such as "[::]".
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inside = host.substr(1, host.size() - 2);
    return std::all_of(inside.begin(), inside.end(), [](char c) { return is_hex_digit(c) || c == ':' || c == '.'; });
}

bool is_port(std::string_view port) {
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), is_digit);
}

WebAddressCheck refused(std::string reason) { return {false, {}, std::move(reason)}; }

}  // namespace

WebAddressCheck check_web_address(std::string_view address) {
    const auto scheme = scheme_of(address);
    if (!scheme) return refused("the address has no scheme");
    if (*scheme != "http" && *scheme != "https")
        return refused("scheme \"" + *scheme + "\" is not http or https");

    const std::string named = "an " + *scheme + " address ";
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
    if (!printable) return refused(named + "with a space, a control character or a non-ASCII byte");

    // Lower-casing keeps the length, so the scheme's size plus one for the colon also fits the
    // original text.
    std::string_view rest = address.substr(scheme->size() + 1);
    if (!rest.starts_with("//")) return refused(named + "without \"//\" and a host");
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    // Only the part before the first '/', '?' or '#' is searched, so an '@' in a path is accepted.
    if (authority.find('@') != std::string_view::npos)
        return refused(named + "with a user name or password before the host");

    std::string_view host = authority;
    const std::size_t port_colon = authority.rfind(':');
    // A colon with a ']' after it belongs to a bracketed address: "[::1]" has no port, while the
    // last colon of "[::1]:80" starts one.
    if (port_colon != std::string_view::npos && authority.find(']', port_colon) == std::string_view::npos) {
        if (!is_port(authority.substr(port_colon + 1))) return refused(named + "with a bad port");
        host = authority.substr(0, port_colon);
    }
    if (host.empty()) return refused(named + "without a host");
    if (!is_host_name(host) && !is_bracketed_address(host)) return refused(named + "with a bad host");

    return {true, *scheme + std::string(address.substr(scheme->size())), {}};
}

}  // namespace bakery
