#include "shell/CakeGallery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/core/log.h"
#include "platform/render/png_check.h"
#include "platform/render/screenshot.h"
#include "platform/storage/data_folder_sync.h"
#include "platform/storage/regular_file.h"
#include "platform/storage/settings.h"

namespace bakery {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The last chunk of every PNG file: length 0, "IEND", its CRC.
constexpr std::array<unsigned char, 12> kEnd{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
constexpr long long kLargestNumber = INT_MAX;  // the stored counter is an int
constexpr off_t kLargestFile = 64LL << 20;     // a kept picture is a few megabytes at most

// The number of a kept cake's name, "cake_<digits>", as its digits without leading zeros ("0" for
// zero); nothing for other names. A number of any length is ours: it is compared by its digits.
std::optional<std::string> digits_of(const std::string& name) {
    const std::string prefix = "cake_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    const std::size_t first = std::min(name.find_first_not_of('0', prefix.size()), name.size() - 1);
    return name.substr(first);
}

// The number's value, or kLargestNumber + 1 for any number past the range.
long long value_of(const std::string& digits) {
    if (digits.size() > 10) return kLargestNumber + 1;
    return std::min(std::stoll(digits), kLargestNumber + 1);
}

// The kept cake's name of a file name "cake_<n>.png"; nothing for other files.
std::optional<std::string> picture_of_file(const std::string& file) {
    const std::string extension = ".png";
    if (file.size() <= extension.size() || file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    std::string name = file.substr(0, file.size() - extension.size());
    if (!digits_of(name)) return std::nullopt;
    return name;
}

bool read_at(int fd, unsigned char* into, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, into, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n, size -= static_cast<std::size_t>(n), at += n;
    }
    return true;
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n, size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct DirectoryCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

CakeGallery::CakeGallery(std::filesystem::path folder)
    : folder_(std::move(folder)),
      data_(folder_.has_parent_path() ? folder_.parent_path() : std::filesystem::path(".")),
      folder_name_(folder_.filename().string()) {}

bool CakeGallery::whole_png(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size < static_cast<off_t>(kSignature.size() + kEnd.size()) || info.st_size > kLargestFile) return false;
    // Read whole from the descriptor already checked, then every chunk and the picture's size (png_check.h).
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (!read_at(fd, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0)) return false;
    std::string why;
    return png_intact(bytes, why);
}

void CakeGallery::warn_once(Engine& engine, const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) engine.log().warning(text);
}

UniqueFd CakeGallery::open_folder(Engine& engine, bool create, std::string& error) {
    UniqueFd folder = data_.open_folder(folder_name_, create, error);
    if (!folder && !error.empty()) warn_once(engine, "", "the kept cakes are not used: " + error);
    return folder;
}

void CakeGallery::show_folder(Engine& engine) {
    if (shown_) return;
    // shown_ is set only once a renderer is found, so without one the next call tries again.
    if (auto* source = engine.system<ScreenshotSource>()) {
        source->show_pictures_from(kPictureFolder, folder_);
        shown_ = true;
    }
}

void CakeGallery::scene_loaded(Engine& engine) { show_folder(engine); }

std::vector<std::string> CakeGallery::pictures(Engine& engine) {
    std::string error;
    UniqueFd folder = open_folder(engine, false, error);
    if (!folder) return {};
    const std::unique_ptr<DIR, DirectoryCloser> listing(::fdopendir(folder.get()));
    if (!listing) return {};
    folder.release();  // the listing owns it now
    const int fd = ::dirfd(listing.get());

    std::vector<std::tuple<std::size_t, std::string, std::string>> found;  // by the number's length, digits, name
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string file = entry->d_name;
        const std::optional<std::string> name = picture_of_file(file);
        if (!name) continue;  // not one of ours
        std::string why;
        const UniqueFd picture = open_regular_file(fd, file, why);
        if (!picture) {
            warn_once(engine, *name, "kept cake " + (folder_ / file).string() + " is left out: " + why);
            continue;
        }
        if (!whole_png(picture.get())) {
            warn_once(engine, *name, "kept cake " + (folder_ / file).string() + " is damaged and is left out");
            continue;
        }
        const std::string digits = *digits_of(*name);
        found.emplace_back(digits.size(), digits, *name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& entry : found) out.push_back(std::move(std::get<2>(entry)));
    return out;
}

std::string CakeGallery::keep(Engine& engine, const Object& cake, std::string& error) {
    auto* source = engine.system<ScreenshotSource>();
    if (!source) {
        error = "this run has no renderer to draw the cake with";
        return {};
    }
    std::string why;
    UniqueFd folder = open_folder(engine, true, why);
    if (!folder) {
        error = why;
        return {};
    }
    // The first number to try: past every file there is (whole or not) and past every number handed out
    // before. Another game may take it meanwhile: then its file is there and the next one is tried.
    long long next = 1;
    if (const std::unique_ptr<DIR, DirectoryCloser> listing(::fdopendir(::dup(folder.get()))); listing) {
        while (const dirent* entry = ::readdir(listing.get())) {
            const std::string file = entry->d_name;
            const std::string stem = file.substr(0, file.find('.'));
            if (const auto digits = digits_of(stem)) next = std::max(next, value_of(*digits) + 1);
        }
    }
    Settings* settings = engine.settings();
    if (settings) next = std::max<long long>(next, settings->get_int(kNumberKey, 1));

    std::vector<std::uint8_t> png;
    if (!source->objects_png(engine, cake, png, error)) return {};
    std::string name;
    for (; next <= kLargestNumber; ++next) {
        if (number_chosen_) number_chosen_(next);
        name = "cake_" + std::to_string(next);
        const std::string file = name + ".png";
        UniqueFd out(::openat(folder.get(), file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out && errno == EEXIST) continue;  // taken: by another game, or by anything else of that name
        if (!out) {
            error = "cannot write " + (folder_ / file).string() + ": " + std::strerror(errno);
            return {};
        }
        if (!write_all(out.get(), png.data(), png.size())) {
            error = "cannot write " + (folder_ / file).string() + ": " + std::strerror(errno);
            ::unlinkat(folder.get(), file.c_str(), 0);
            return {};
        }
        break;
    }
    if (next > kLargestNumber) {
        error = "every kept cake number up to " + std::to_string(kLargestNumber) + " is taken in " + folder_.string() +
                "; nothing was kept and nothing replaced";
        return {};
    }
    data_folder_written();  // the page's copy of the data folder takes the new picture
    if (settings) {
        try {
            settings->set_int(kNumberKey, static_cast<int>(std::min(next + 1, kLargestNumber)));
        } catch (const std::exception& e) {
            engine.log().warning(std::string("cannot store the next kept cake's number: ") + e.what());
        }
    }
    show_folder(engine);
    return name;
}

bool CakeGallery::remove(Engine& engine, const std::string& name) {
    if (!digits_of(name)) return false;  // only our own names reach the folder
    std::string error;
    const UniqueFd folder = open_folder(engine, false, error);
    if (!folder) return false;
    const std::string file = name + ".png";
    struct stat info {};
    if (::fstatat(folder.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        warn_once(engine, name, "kept cake " + (folder_ / file).string() + " is not a regular file and is left alone");
        return false;
    }
    if (::unlinkat(folder.get(), file.c_str(), 0) != 0) {
        engine.log().warning("cannot remove kept cake " + name + ": " + std::strerror(errno));
        return false;
    }
    data_folder_written();
    return true;
}

}  // namespace bakery
