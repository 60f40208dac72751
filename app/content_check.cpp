/*
 * Checks a content folder without playing it and gathers the faults as lines of text. The scene
 * files are registered and the clips read first; then each scene's JSON is walked against the
 * class registry and also built by the real loader, which finds what the walk does not cover. On
 * the way the walk records object names, the pictures and sounds named, and the first use of each
 * component class. Later steps judge those records, for names used by code and for files that
 * nothing names, so the order of the steps in run() matters.
 */
#include "content_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/anim/clip_library.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/render/art_library.h"
#include "content_folder.h"
#include "script_runner.h"

namespace bakery {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// ok is taken from the input stream, not the string stream: with an empty file the insertion of
// rdbuf() fails on text but leaves in good, so the file counts as read and gives an empty string.
// A file that cannot be opened gives false.
std::string read_file(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in);
    return text.str();
}

// The regular files under a folder with one of these extensions, in name order.
std::vector<fs::path> files_under(const fs::path& folder, std::initializer_list<const char*> extensions,
                                  bool recursive) {
    std::vector<fs::path> out;
    // With an error_code, opening a folder that does not exist gives an empty list instead of an
    // exception, so content without, say, a scripts folder is no fault.
    std::error_code ec;
    auto keep = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file(ec)) return;
        for (const char* ext : extensions)
            if (entry.path().extension() == ext) out.push_back(entry.path());
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) keep(entry);
    } else {
        for (const auto& entry : fs::directory_iterator(folder, ec)) keep(entry);
    }
    // Directory iterators promise no order. Sorting keeps the fault list the same from run to run
    // and settles which component counts as a class's first use.
    std::sort(out.begin(), out.end());
    return out;
}

std::string quoted(const std::string& text) { return "\"" + text_for_message(text, 120) + "\""; }

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The id a reference or a click binding's target names, or empty when the value is not one.
std::string referenced_id(const json& value) {
    // A click binding's target may be the bare id, "cake", or a reference object, {"ref": "cake"};
    // both give cake.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() && value.contains("ref") && value["ref"].is_string()) return value["ref"].get<std::string>();
    return {};
}

}  // namespace

ContentCheck::ContentCheck(fs::path content) : content_(std::move(content)) {
    EngineConfig config;
    config.fixed_clock = true;
    engine_ = std::make_unique<Engine>(config);
}

// Defined here because the header only declares Engine, and unique_ptr needs the complete type to
// destroy it.
ContentCheck::~ContentCheck() = default;

// load_as_the_game_does takes these lines apart again, so the shape "file: at /path: what" must
// stay in step with it. An empty path, the whole document, is written as "/".
void ContentCheck::fault(const Place& place, const std::string& what) {
    faults_.push_back(place.file + ": at " + (place.path.empty() ? "/" : place.path) + ": " + what);
}

void ContentCheck::fault_in_file(const std::string& file, const std::string& what) { faults_.push_back(file + ": " + what); }

const std::vector<std::string>& ContentCheck::run() {
    faults_.clear();
    std::vector<fs::path> scene_files;
    for (const char* folder : {"scenes", "developer"})
        for (const auto& file : files_under(content_ / folder, {".json"}, false)) {
            // Both folders feed one set of names, complete before the first scene is read, so a
            // scene may name another that comes later in the list.
            scene_names_.insert(file.stem().string());
            scene_files.push_back(file);
            engine_->scenes().add(file.stem().string(), file);
        }
    // Scenes name clips of this folder, as the game reads them.
    ClipLibrary::global().set_folder(content_ / "animations");
    // This comes before the scenes because load_as_the_game_does needs broken_clips_ filled, or a
    // clip's fault would be repeated by the scenes that use it.
    read_clips();
    for (const auto& file : scene_files) read_scene(file);
    read_scripts();
    // This has to follow the scenes: an object found by name may be in any of them, and first_use_
    // must be complete. It also adds the pictures and sounds that code names, which
    // check_unnamed_files would otherwise report.
    check_code_names();
    check_start_scene();
    check_unnamed_files();
    return faults_;
}

void ContentCheck::read_scene(const fs::path& path) {
    const std::string file = fs::relative(path, content_).generic_string();
    bool ok = false;
    const std::string text = read_file(path, ok);
    if (!ok) {
        fault_in_file(file, "cannot be read");
        return;
    }
    // Marks where this file's own faults begin, so that the loader's error is compared with those
    // alone.
    const std::size_t faults_before = faults_.size();
    json doc;
    try {
        doc = parse_content_json(file, text);
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
        return;
    }
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        SceneIds ids;
        // The ids are gathered in a pass of their own because a reference may point to an object
        // further down the file. The map holds pointers into doc, so doc must stay unchanged while
        // ids is in use.
        collect_objects(doc["objects"], ids);
        check_objects({file, "/objects"}, doc["objects"], ids);
    }
    load_as_the_game_does(file, text, faults_before);
}

void ContentCheck::collect_objects(const json& objects, SceneIds& ids) {
    for (const json& object : objects) {
        if (!object.is_object()) continue;
        if (auto name = object.find("name"); name != object.end() && name->is_string())
            object_names_.insert(name->get<std::string>());
        if (auto id = object.find("id"); id != object.end() && id->is_string()) ids.objects.emplace(id->get<std::string>(), &object);
        if (auto children = object.find("children"); children != object.end() && children->is_array())
            collect_objects(*children, ids);
    }
}

void ContentCheck::check_objects(const Place& list, const json& objects, const SceneIds& ids) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& object = objects[i];
        if (!object.is_object()) continue;
        // The index counts skipped entries too, so paths match the file: the second object's first
        // child is /objects/1/children/0.
        const std::string at = list.path + "/" + std::to_string(i);
        if (auto components = object.find("components"); components != object.end() && components->is_array())
            for (std::size_t c = 0; c < components->size(); ++c)
                check_component({list.file, at + "/components/" + std::to_string(c)}, (*components)[c], ids);
        if (auto children = object.find("children"); children != object.end() && children->is_array())
            check_objects({list.file, at + "/children"}, *children, ids);
    }
}

void ContentCheck::check_component(const Place& at, const json& component, const SceneIds& ids) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return;
    const std::string& type = component["type"].get_ref<const std::string&>();
    const ClassInfo* info = ClassRegistry::global().find(type);
    if (!info) {
        fault({at.file, at.path + "/type"}, "no component type " + quoted(type) + " is known to the game");
        return;
    }
    // emplace leaves an earlier entry alone, so the place kept is the first in reading order.
    // check_code_names reports a class's missing names there, not at each use.
    first_use_.emplace(type, at);
    for (const auto& [key, value] : component.items()) {
        if (key == "type" || key == "enabled" || key == "comment") continue;
        const Place field_at{at.file, at.path + "/" + key};
        const FieldInfo* field = info->field(key);
        if (!field) {
            fault(field_at, type + " has no field " + quoted(key));
            continue;
        }
        if (field->names != ContentName::none) check_named(field_at, *field, value);
        // Bindings have their own check because their target may be a bare string id, which
        // check_references would pass over as plain text.
        if (field->element_kind == "click binding")
            check_bindings(field_at, value, ids);
        else
            check_references(field_at, value, ids);
    }
}

void ContentCheck::check_named(const Place& at, const FieldInfo& field, const json& value) {
    auto one = [&](const Place& where, const json& item) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) return;  // none, or the loader's to report
        const std::string& name = item.get_ref<const std::string&>();
        switch (field.names) {
            case ContentName::picture:
                // Recorded whether or not the file exists, and as the content writes it, with or
                // without an extension; check_unnamed_files accepts both forms.
                named_pictures_.insert(name);
                if (!picture_exists(name))
                    fault(where, "there is no picture " + quoted(name) + " (no art/" + name + ".svg or .png)");
                break;
            case ContentName::sound: {
                named_sounds_.insert(name);
                std::error_code ec;
                if (!fs::is_regular_file(content_ / "sounds" / name, ec))
                    fault(where, "there is no sound " + quoted(name) + " (no sounds/" + name + ")");
                break;
            }
            case ContentName::scene:
                if (!scene_names_.contains(name))
                    fault(where, "there is no scene " + quoted(name) + " (no scenes/" + name + ".json)");
                break;
            case ContentName::none: break;
        }
    };
    // A list of names is checked item by item, so that a fault points at the item: the path of the
    // third picture ends in /2.
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) one({at.file, at.path + "/" + std::to_string(i)}, value[i]);
    } else {
        one(at, value);
    }
}

void ContentCheck::check_bindings(const Place& at, const json& bindings, const SceneIds& ids) {
    if (!bindings.is_array()) return;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const json& binding = bindings[i];
        if (!binding.is_object()) continue;
        const std::string here = at.path + "/" + std::to_string(i);
        if (binding.contains("arg")) check_references({at.file, here + "/arg"}, binding["arg"], ids);
        if (!binding.contains("target")) continue;
        const std::string id = referenced_id(binding["target"]);
        if (id.empty()) continue;
        auto target = ids.objects.find(id);
        if (target == ids.objects.end()) {
            fault({at.file, here + "/target"}, "there is no object with the id " + quoted(id) + " in this file");
            continue;
        }
        if (!binding.contains("operation") || !binding["operation"].is_string()) continue;
        const std::string& operation = binding["operation"].get_ref<const std::string&>();
        std::vector<std::string> classes;
        bool found = false;
        const json& target_node = *target->second;
        if (auto components = target_node.find("components"); components != target_node.end() && components->is_array())
            for (const json& c : *components) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                classes.push_back(c["type"].get<std::string>());
                // One component that declares the operation is enough. A type the registry does
                // not know only joins the list for the message; check_component reports it where
                // it stands.
                if (const ClassInfo* info = ClassRegistry::global().find(classes.back()); info && info->operation(operation))
                    found = true;
            }
        if (!found)
            fault({at.file, here + "/operation"},
                  "the target " + quoted(target_node.value("name", id)) + " has no operation " + quoted(operation) +
                      (classes.empty() ? " (it has no components)" : " (its components: " + joined(classes) + ")"));
    }
}

void ContentCheck::check_references(const Place& at, const json& value, const SceneIds& ids) {
    // References are found at any depth: {"ref": "9"} as the second item of a field's list is
    // reported at that field's path plus /1/ref.
    if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
        const std::string& id = value["ref"].get_ref<const std::string&>();
        if (!ids.objects.contains(id))
            fault({at.file, at.path + "/ref"}, "there is no object with the id " + quoted(id) + " in this file");
        return;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) check_references({at.file, at.path + "/" + std::to_string(i)}, value[i], ids);
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) check_references({at.file, at.path + "/" + key}, item, ids);
    }
}

// What the walk above does not look at (a value of the wrong kind, a clip that does not load, a reference to
// a component the object lacks) the loader itself finds: the scene is built as the game builds it, and its
// first error is a fault unless it is one of those already reported.
void ContentCheck::load_as_the_game_does(const std::string& file, const std::string& text, std::size_t faults_before) {
    try {
        SceneLoader::build(engine_->world(), file, text);
    } catch (const ContentError& e) {
        // A clip's error arrives here with the place of its use in front, so it is recognised by
        // the end of the line.
        const std::string error = e.what();
        // A clip file that does not load is one fault, reported with the clip, not again at each state using it.
        for (const auto& clip_fault : broken_clips_)
            if (error.ends_with(": " + clip_fault)) return;
        for (std::size_t i = faults_before; i < faults_.size(); ++i) {
            // A fault "file: at /path: what" covers a loader error at that path or inside it.
            const std::string& known = faults_[i];
            if (known.find(": at ") == std::string::npos) continue;
            // Adding 5 steps over ": at " itself, so end is the colon after the path:
            // "scenes/A.json: at /objects/1: what" gives the prefix "scenes/A.json: at
            // /objects/1".
            const std::size_t end = known.find(": ", known.find(": at ") + 5);
            const std::string prefix = known.substr(0, end);
            // The prefix must end where a path step ends. Without the test of the next character,
            // a fault at /objects/1 would also hide an error at /objects/12; an error at
            // /objects/1/name is covered, as it lies inside.
            if (error.compare(0, prefix.size(), prefix) == 0 &&
                (error.size() == prefix.size() || error[prefix.size()] == ':' || error[prefix.size()] == '/'))
                return;
        }
        faults_.push_back(error);
    }
}

void ContentCheck::read_clips() {
    const fs::path folder = content_ / "animations";
    for (const auto& path : files_under(folder, {".json"}, true)) {
        std::string name = fs::relative(path, folder).generic_string();
        // files_under lets through only this extension, so the five characters are there to cut:
        // "cat/walk.json" becomes "cat/walk", the name the library is asked for.
        name.resize(name.size() - 5);  // without ".json"
        try {
            ClipLibrary::global().get(name);
        } catch (const ContentError& e) {
            faults_.push_back(e.what());
            broken_clips_.push_back(e.what());
        }
    }
}

// The scripts (the demo) are checked as a run checks them before it starts: each step's shape, and the
// scenes a load_scene step names.
void ContentCheck::read_scripts() {
    for (const auto& path : files_under(content_ / "scripts", {".json"}, false)) {
        const std::string file = fs::relative(path, content_).generic_string();
        bool ok = false;
        const std::string text = read_file(path, ok);
        try {
            // The result is dropped: reading the steps is the whole check, and nothing is played.
            // By now run() has added the scenes to this engine.
            ScriptRunner::from_json(parse_content_json(file, text), file, *engine_);
        } catch (const ContentError& e) {
            faults_.push_back(e.what());
        } catch (const ScriptError& e) {
            faults_.push_back(e.what());
        }
    }
}

// The names a class's code uses: checked where the content first uses the class (a class no scene uses
// never runs). Its pictures and sounds count as named either way.
void ContentCheck::check_code_names() {
    for (const ClassInfo* info : ClassRegistry::global().classes()) {
        named_pictures_.insert(info->pictures.begin(), info->pictures.end());
        named_sounds_.insert(info->sounds.begin(), info->sounds.end());
        auto use = first_use_.find(info->name);
        if (use == first_use_.end()) continue;
        const Place& at = use->second;
        // object_names_ covers all scenes together, so a name passes if some scene has it, even
        // one that does not use this class.
        for (const auto& name : info->finds)
            if (!object_names_.contains(name))
                fault(at, info->name + " finds an object named " + quoted(name) + ", but no scene has one");
        for (const auto& name : info->scenes)
            if (!scene_names_.contains(name))
                fault(at, info->name + " loads the scene " + quoted(name) + ", but there is no scenes/" + name + ".json");
        for (const auto& name : info->pictures)
            if (!picture_exists(name)) fault(at, info->name + " shows the picture " + quoted(name) + ", but there is none");
        for (const auto& name : info->sounds) {
            std::error_code ec;
            if (!fs::is_regular_file(content_ / "sounds" / name, ec))
                fault(at, info->name + " plays the sound " + quoted(name) + ", but there is none");
        }
    }
}

void ContentCheck::check_start_scene() {
    const fs::path path = content_ / "build-settings.json";
    std::error_code ec;
    // A folder without build settings passes, and so does a start_scene that is left out or is not
    // a string.
    if (!fs::exists(path, ec)) return;
    bool ok = false;
    const std::string text = read_file(path, ok);
    try {
        const json doc = parse_content_json("build-settings.json", text);
        if (doc.is_object() && doc.contains("start_scene") && doc["start_scene"].is_string() &&
            !scene_names_.contains(doc["start_scene"].get<std::string>()))
            fault({"build-settings.json", "/start_scene"},
                  "there is no scene " + quoted(doc["start_scene"].get<std::string>()) + " to start in");
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    }
}

void ContentCheck::check_unnamed_files() {
    const fs::path art = content_ / "art";
    for (const auto& path : files_under(art, {".svg", ".png"}, true)) {
        const std::string with_extension = fs::relative(path, art).generic_string();
        // Both extensions are four characters long, so "cake/top.svg" gives "cake/top". Either
        // form counts as naming the file, and when top.svg and top.png both exist the bare name
        // accounts for both.
        const std::string name = with_extension.substr(0, with_extension.size() - 4);
        if (!named_pictures_.contains(name) && !named_pictures_.contains(with_extension))
            fault_in_file("art/" + with_extension, "a picture that no scene and no behaviour names");
    }
    for (const auto& path : files_under(content_ / "sounds", {".wav", ".ogg", ".mp3", ".flac"}, false)) {
        const std::string name = path.filename().string();
        // Sounds are named with their extension, unlike pictures, so the file name is compared
        // whole: "pop" does not account for pop.wav.
        if (!named_sounds_.contains(name)) fault_in_file("sounds/" + name, "a sound that no scene and no behaviour names");
    }
}

bool ContentCheck::picture_exists(const std::string& name) const {
    // Tested before a path is made from the name: one that the art library refuses counts as no
    // picture, whatever lies on disk.
    if (!ArtLibrary::valid_name(name)) return false;
    std::error_code ec;
    const fs::path art = content_ / "art";
    if (name.ends_with(".svg") || name.ends_with(".png")) return fs::is_regular_file(art / name, ec);
    // Without an extension either kind will do. With ec, an error from the file system reads as no
    // such picture instead of throwing.
    return fs::is_regular_file(art / (name + ".svg"), ec) || fs::is_regular_file(art / (name + ".png"), ec);
}

int check_content_folder(const std::optional<std::string>& given, std::ostream& out, std::ostream& err) {
    std::string error;
    // The reason for finding no folder comes back in error. Nothing can be checked then, so the
    // status is 2, apart from the 1 that means faults.
    const std::optional<fs::path> content = find_content_folder(given, error);
    if (!content) {
        err << "bakery: " << error << "\n";
        return 2;
    }
    ContentCheck check(*content);
    const auto& faults = check.run();
    // Faults go to out and the summary to err, so out can be redirected and holds nothing but the
    // faults. The flush sends them off before the summary is written.
    for (const auto& line : faults) out << line << "\n";
    out.flush();
    if (faults.empty()) {
        err << "bakery: the content in " << content->string() << " is clean\n";
        return 0;
    }
    err << "bakery: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in the content in "
        << content->string() << "\n";
    return 1;
}

}  // namespace bakery
