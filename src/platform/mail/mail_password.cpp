#include "platform/mail/mail_password.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/mail/mail_settings.h"
#include "platform/storage/regular_file.h"

namespace bakery {

namespace {

// A password is one short line; a larger file is not a password file (and is not read into memory).
constexpr off_t kLargestPasswordFile = 4096;

std::optional<std::string> read_password_file(const std::string& file, std::string& error) {
    // Opened without following a link (the checked file is the one read, not a link's target swapped in
    // between) and without waiting on a pipe or a device; its type is checked on the open descriptor.
    std::string why;
    const UniqueFd fd = open_regular_file(AT_FDCWD, file, why);
    if (!fd) {
        error = "the mail password file " + file + " cannot be used: " + why;
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> password;
    if (::fstat(fd.get(), &info) != 0) {
        error = "the mail password file " + file + " cannot be examined: " + std::strerror(errno);
    } else if (info.st_uid != ::geteuid()) {
        error = "the mail password file " + file + " belongs to another user";
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = "the mail password file " + file + " may be read or written by others (make it mode 600)";
    } else if (info.st_size > kLargestPasswordFile) {
        error = "the mail password file " + file + " is too large for a password (" + std::to_string(info.st_size) +
                " bytes; at most " + std::to_string(kLargestPasswordFile) + ")";
    } else {
        std::string text;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "the mail password file " + file + " cannot be read: " + std::strerror(errno);
                break;
            }
            if (n > 0 && text.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(kLargestPasswordFile)) {
                error = "the mail password file " + file + " grew too large for a password while it was read";
                break;
            }
            if (n == 0) {
                password = text.substr(0, text.find_first_of("\r\n"));
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        std::memset(buffer, 0, sizeof buffer);
        wipe_secret(text);
        if (password && password->empty()) {
            error = "the mail password file " + file + " is empty";
            password.reset();
        }
    }
    return password;
}

}  // namespace

std::optional<std::string> read_mail_password(const MailSettings& settings, std::string& error) {
    // The variable's value is used whole, with no cut at a line break as for the file.
    if (const char* value = std::getenv(settings.password_variable.c_str()); value && *value) return std::string(value);
    if (settings.password_file.empty()) {
        error = "no mail password: the environment variable " + settings.password_variable +
                " is not set and the mail settings name no password file";
        return std::nullopt;
    }
    return read_password_file(settings.password_file.string(), error);
}

void wipe_secret(std::string& secret) {
    // Through a volatile pointer, so the stores are not dropped as dead.
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    // Clearing comes last because the loop above runs over size(), which is zero afterwards.
    secret.clear();
}

}  // namespace bakery
