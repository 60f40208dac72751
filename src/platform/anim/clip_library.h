#pragma once
// Animation clips kept in files: content/animations/<name>.json, named in scene data without the
// extension ("oven/door_open" is content/animations/oven/door_open.json). A name is parts of letters,
// digits, spaces, '_', '-' and '.' joined by '/'; nothing else (no "..", no absolute path) is accepted,
// so a name never reaches outside the folder. A file is read once and shared by every animator using it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.h"

namespace bakery {

class ClipLibrary {
public:
    // The game's library, on content/animations.
    static ClipLibrary& global();

    explicit ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static bool valid_name(std::string_view name);

    const std::filesystem::path& folder() const { return folder_; }
    // Another folder (tests); forgets the clips read so far.
    void set_folder(std::filesystem::path folder);

    // The clip of that name; throws ContentError saying what is wrong with the name or the file.
    std::shared_ptr<const AnimationClip> get(const std::string& name);

    // The clip's file changed: reads it again for those who ask from now on (an animator playing it takes
    // it through AnimatorSystem::replace_clip). nullptr when the clip was never read; throws ContentError
    // when the new file is bad, and the clip read before stays.
    std::shared_ptr<const AnimationClip> reload(const std::string& name);

private:
    std::shared_ptr<AnimationClip> read_file(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace bakery
