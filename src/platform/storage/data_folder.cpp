#include "platform/storage/data_folder.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace bakery {

std::filesystem::path default_data_folder() {
    // SDL_GetPrefPath needs no SDL_Init; it creates the folder and ends the path with a separator.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("bakery", "Bakery"), &SDL_free);
    if (!path) throw std::runtime_error(std::string("no per-user data folder for the game: ") + SDL_GetError());
    std::string folder = path.get();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return std::filesystem::path(folder);
}

}  // namespace bakery
