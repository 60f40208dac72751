/*
 * Turns one inspector edit into a change of the running scene's file. It first refuses what has no
 * place of its own in a file (a generated scene, an object that is gone or was made during play),
 * then reads the file afresh, finds the object's entry by its key and extends that entry's JSON
 * pointer down to the field. The edited text is written to a second file, which is then renamed
 * over the first. A refusal at any step puts its reason in the message and returns false.
 */
#include "scene_write_back.h"

#include <fstream>
#include <sstream>

#include "inspector_model.h"
#include "platform/core/component.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/scene_reload.h"
#include "scene_text_edit.h"

namespace bakery {

namespace {

struct Generated {
    const char* scene;
    const char* source;
};
// tools/coloured_cakes.py writes these from their source; CI checks that the files are what it writes.
constexpr Generated kGenerated[] = {{"PinkCake", "Chocolate Cake"}, {"IceCreamCake", "Chocolate Cake"}};

bool write_file_whole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Beside it first, then moved over it: the file is never half written, and a watcher sees one change.
    std::filesystem::path beside = file;
    beside += ".inspector-edit";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << text;
        // The flush comes before the test so that a failed write of buffered text, such as on a
        // full disk, is noticed here and not in the destructor, where the error would be lost.
        out.flush();
        if (!out) {
            error = "cannot write " + beside.string();
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, so all of the text has left its buffer before
    // the new file takes the old one's name.
    std::filesystem::rename(beside, file, ec);
    if (ec) {
        std::filesystem::remove(beside, ec);
        error = "cannot replace " + file.string();
        return false;
    }
    return true;
}

}  // namespace

std::string SceneWriteBack::generated_from(const std::string& scene) {
    for (const Generated& g : kGenerated)
        if (scene == g.scene) return g.source;
    return {};
}

bool SceneWriteBack::write(Engine& engine, const InspectorValue& value, std::string& message) {
    const World& world = engine.world();
    const std::string& scene = world.scene_name();
    if (std::string source = generated_from(scene); !source.empty()) {
        message = "\"" + scene + "\" is written from \"" + source + "\" by tools/coloured_cakes.py: make the edit in \"" +
                  source + "\"";
        return false;
    }
    const Object* object = value.object.get();
    // A value of the object itself never had a component set, so an empty reference alone does not
    // mean that something is gone. One that was set and is empty now does.
    if (!object || (value.component.was_set() && !value.component)) {
        message = "the object is gone";
        return false;
    }
    const auto file = engine.scenes().file_of(scene);
    if (!file) {
        message = "\"" + scene + "\" was not read from a file";
        return false;
    }
    const std::string key = SceneReload::key_of(world, *object);
    if (key.empty()) {
        message = "\"" + object->path() + "\" is not in the scene's file (it was made while playing)";
        return false;
    }
    // The edit is made in the text on disk, not in what was loaded, so changes made to the file
    // since then are kept. Binary mode leaves line endings as they are.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::string pointer;
    try {
        const nlohmann::json doc = parse_content_json(file->filename().string(), text);
        for (const SceneReload::Entry& entry : SceneReload::entries(doc))
            if (entry.key == key) pointer = entry.pointer;
    } catch (const std::exception& e) {
        message = e.what();
        return false;
    }
    if (pointer.empty()) {
        message = "\"" + object->path() + "\" is no longer in " + file->filename().string();
        return false;
    }
    if (const Component* component = value.component.get()) {
        // The file's components come first in the object's list, in file order.
        std::size_t index = 0;
        for (const auto& c : object->components()) {
            if (c.get() == component) break;
            if (!c->destroying()) ++index;
        }
        pointer += "/components/" + std::to_string(index);
    }
    pointer += "/" + value.field;
    const std::string written = InspectorModel::file_text(value);
    // With an entry at /objects/1, its first component and the field color, the pointer here is
    // /objects/1/components/0/color.
    const auto edited = SceneTextEdit::set(text, pointer, written);
    if (!edited) {
        message = "no place for " + value.field + " at " + pointer + " in " + file->filename().string();
        return false;
    }
    std::string error;
    if (!write_file_whole(*file, *edited, error)) {
        message = error;
        return false;
    }
    message = "wrote " + value.field + " = " + written + " to " + file->filename().string() + " at " + pointer;
    return true;
}

}  // namespace bakery
