#pragma once
// The check a web address passes before it goes to the system browser. Only http and https addresses are
// opened: other schemes (javascript:, file:, intent:, store links) would run code, read local files or start
// other apps. The address must be printable ASCII with no spaces (non-ASCII is percent-encoded) and name a
// host, with no user name or password in front of it.

#include <optional>
#include <string>
#include <string_view>

namespace bakery {

struct WebAddressCheck {
    bool allowed = false;
    std::string address;  // when allowed: the address with its scheme in lower case
    std::string reason;   // when refused: why, naming the scheme but never repeating the whole address
};

WebAddressCheck check_web_address(std::string_view address);

}  // namespace bakery
