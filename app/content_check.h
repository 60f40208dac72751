#pragma once
// The content check (`bakery --check-content`, docs/authoring.md): reads every scene, clip, picture and sound
// of a content folder and lists what would go wrong in the game, one line a fault, each naming the file and
// the place in it ("scenes/Selection.json: at /objects/1/components/2/on_click/0/operation: ..."): a reference
// to an id the file does not have, a component type the game does not know, a field its class does not
// declare, a picture or sound that is missing or that nothing names, an object a behaviour finds by name
// that no scene holds, a scene name no scene file has, a button bound to an operation its target lacks,
// whatever else stops a scene or a clip from loading, and a script (scripts/, the demo) that a run would refuse. What the code names (the objects it finds, the
// scenes it loads, the pictures it sets) is what the classes declare in the class registry.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bakery {

class Engine;
struct ClassInfo;
struct FieldInfo;

class ContentCheck {
public:
    explicit ContentCheck(std::filesystem::path content);
    ~ContentCheck();
    ContentCheck(const ContentCheck&) = delete;
    ContentCheck& operator=(const ContentCheck&) = delete;

    // Reads the whole folder; the faults found, in the order of the files read (clips, scenes, scripts, then
    // what the code names and the pictures and sounds nothing names).
    const std::vector<std::string>& run();
    const std::vector<std::string>& faults() const { return faults_; }

private:
    struct Place {
        std::string file;  // relative to the content folder: "scenes/Selection.json"
        std::string path;  // the JSON path in it: "/objects/1/components/2"
    };
    struct SceneIds {
        std::map<std::string, const nlohmann::json*> objects;  // id -> the object's node
    };

    void fault(const Place& place, const std::string& what);
    void fault_in_file(const std::string& file, const std::string& what);
    void read_scene(const std::filesystem::path& file);
    void collect_objects(const nlohmann::json& objects, SceneIds& ids);
    void check_objects(const Place& list, const nlohmann::json& objects, const SceneIds& ids);
    void check_component(const Place& at, const nlohmann::json& component, const SceneIds& ids);
    void check_named(const Place& at, const FieldInfo& field, const nlohmann::json& value);
    void check_bindings(const Place& at, const nlohmann::json& bindings, const SceneIds& ids);
    void check_references(const Place& at, const nlohmann::json& value, const SceneIds& ids);
    void load_as_the_game_does(const std::string& file, const std::string& text, std::size_t faults_before);
    void read_clips();
    void read_scripts();
    void check_code_names();
    void check_unnamed_files();
    void check_start_scene();

    bool picture_exists(const std::string& name) const;

    std::filesystem::path content_;
    std::unique_ptr<Engine> engine_;  // where scenes are built as the game builds them
    std::set<std::string> scene_names_;
    std::set<std::string> object_names_;  // of every scene
    std::set<std::string> named_pictures_;  // by the content and by the code
    std::set<std::string> named_sounds_;
    std::vector<std::string> broken_clips_;  // the faults of clip files
    std::map<std::string, Place> first_use_;  // class -> its first component in the content
    std::vector<std::string> faults_;
};

// `bakery --check-content`: checks the content folder given (or the one the game would use), writes each
// fault as a line to `out` and a summary to `err`. Returns the exit status: 0 clean, 1 with faults, 2 when
// there is no content folder.
int check_content_folder(const std::optional<std::string>& given, std::ostream& out, std::ostream& err);

}  // namespace bakery
