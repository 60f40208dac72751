#include "shell/CakeGallery.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/screenshot.h"
#include "platform/storage/data_folder_sync.h"
#include "platform/storage/settings.h"

namespace bakery {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The last chunk of every PNG file: length 0, "IEND", its CRC.
constexpr std::array<unsigned char, 12> kEnd{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

}  // namespace

CakeGallery::CakeGallery(std::filesystem::path folder) : folder_(std::move(folder)) {}

int CakeGallery::number_of(const std::string& name) {
    const std::string prefix = "cake_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name.size() > prefix.size() + 9)
        return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

bool CakeGallery::whole_png(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(kSignature.size() + kEnd.size())) return false;
    std::array<unsigned char, 8> head{};
    std::array<unsigned char, 12> tail{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), tail.size());
    return in && head == kSignature && tail == kEnd;
}

void CakeGallery::show_folder(Engine& engine) {
    if (shown_) return;
    if (auto* source = engine.system<ScreenshotSource>()) {
        source->show_pictures_from(kPictureFolder, folder_);
        shown_ = true;
    }
}

void CakeGallery::scene_loaded(Engine& engine) { show_folder(engine); }

std::vector<std::string> CakeGallery::pictures(Engine& engine) {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".png") continue;
        const std::string name = file.stem().string();
        const int n = number_of(name);
        if (n < 0) continue;  // not one of ours
        if (!whole_png(file)) {
            if (warned_.insert(name).second)
                engine.log().warning("kept cake " + file.string() + " is damaged and is left out");
            continue;
        }
        found.emplace_back(n, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& [n, name] : found) out.push_back(std::move(name));
    return out;
}

std::string CakeGallery::keep(Engine& engine, const Object& cake, std::string& error) {
    auto* source = engine.system<ScreenshotSource>();
    if (!source) {
        error = "this run has no renderer to draw the cake with";
        return {};
    }
    // The next number: past every file there is (whole or not) and past every number handed out before.
    int next = 1;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        next = std::max(next, number_of(it->path().stem().string()) + 1);
    Settings* settings = engine.settings();
    if (settings) next = std::max(next, settings->get_int(kNumberKey, 1));
    const std::string name = "cake_" + std::to_string(next);
    if (!source->save_objects_png(engine, cake, folder_ / (name + ".png"), error)) return {};
    data_folder_written();
    if (settings) {
        try {
            settings->set_int(kNumberKey, next + 1);
        } catch (const std::exception& e) {
            engine.log().warning(std::string("cannot store the next kept cake's number: ") + e.what());
        }
    }
    show_folder(engine);
    return name;
}

bool CakeGallery::remove(Engine& engine, const std::string& name) {
    if (number_of(name) < 0) return false;  // only our own names reach the folder
    std::error_code ec;
    const bool removed = std::filesystem::remove(folder_ / (name + ".png"), ec);
    if (ec) engine.log().warning("cannot remove kept cake " + name + ": " + ec.message());
    if (removed) data_folder_written();
    return removed;
}

}  // namespace bakery
