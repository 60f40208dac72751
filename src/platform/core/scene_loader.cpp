/*
 * Turns a scene's JSON document into objects with their components, refusing what it does not know
 * and naming the place. It works in two passes over one builder's state. The first walks the
 * object tree, makes objects and components and notes ids; the second fills the component fields,
 * so that a field may refer to an object that stands later in the file. The components wait in
 * between in a list that points into the document, which must therefore outlive the run. A builder
 * serves for one run.
 */
#include "platform/core/scene_loader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/content_json.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

using nlohmann::json;

// `node` points into the parsed document and `component` at one already owned by its object;
// neither is owned here.
struct PendingComponent {
    Component* component;
    const json* node;
    ReadContext ctx;
};

}  // namespace

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    std::vector<std::unique_ptr<Object>> run(const json& doc) {
        ReadContext root;
        // Points at the builder's own copy of the name, which lasts as long as the contexts kept
        // in pending_.
        root.file = &file_;
        if (!doc.is_object()) root.fail("a scene document {\"format\": 1, \"scene\": ..., \"objects\": [...]}", doc);
        // Unknown keys are looked for before missing ones, so a misspelt "objects" is reported
        // under the name it was given.
        for (const auto& [key, value] : doc.items())
            if (key != "format" && key != "scene" && key != "objects" && key != "comment")
                root.at(key).fail("no key \"" + text_for_message(key, 80) + "\" here (keys are format, scene, objects, comment)");
        if (!doc.contains("format")) root.fail("a \"format\" key");
        // The type is tested first, so a number stored as floating point, such as 1.0, is refused
        // whatever its value.
        if (!doc["format"].is_number_integer() || json_int(doc["format"]) != SceneLoader::kFormat)
            root.at("format").fail("format " + std::to_string(SceneLoader::kFormat), doc["format"]);
        if (doc.contains("scene") && !doc["scene"].is_string()) root.at("scene").fail("the scene's name", doc["scene"]);
        if (!doc.contains("objects")) root.fail("an \"objects\" list");
        const json& objects = doc["objects"];
        ReadContext list_ctx = root.at("objects");
        if (!objects.is_array()) list_ctx.fail("a list of objects", objects);
        for (std::size_t i = 0; i < objects.size(); ++i) build_object(objects[i], list_ctx.at(i), nullptr);

        // Second pass: fields, now that every id and component exists.
        ReadContext::Resolver resolve = [this](const std::string& id) -> Object* {
            // An id that no object has gives nullptr; the reader of the field has to deal with it.
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second;
        };
        for (auto& p : pending_) {
            // `resolve` is local to this call, so the contexts may use it only until run()
            // returns.
            p.ctx.resolve = &resolve;
            set_fields(p);
        }
        return std::move(built_);
    }

private:
    void build_object(const json& node, const ReadContext& ctx, Object* parent) {
        if (!node.is_object()) ctx.fail("an object {\"name\": ..., \"components\": [...]}", node);
        auto name_it = node.find("name");
        if (name_it == node.end() || !name_it->is_string())
            ctx.at("name").fail("the object's name (a text)", name_it == node.end() ? json() : *name_it);
        auto owned = std::make_unique<Object>(world_, name_it->get<std::string>());
        Object& object = *owned;
        // The list is flat and owns objects at every depth, a parent ahead of its children: A with
        // children B and C, followed by D, gives A, B, C, D. Parent and child links are plain
        // pointers.
        built_.push_back(std::move(owned));
        if (parent) {
            object.parent_ = parent;
            parent->children_.push_back(&object);
        }
        const json* components = nullptr;
        const json* children = nullptr;
        // One pass over the keys: each is read where it is met, and an unknown one is an error.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            if (key == "name" || key == "comment") continue;
            ReadContext vc = ctx.at(key);
            if (key == "id") {
                if (!value.is_string() || value.get_ref<const std::string&>().empty()) vc.fail("a non-empty text id", value);
                const std::string& id = value.get_ref<const std::string&>();
                // ids_ is shared by the whole tree, so an id must be unique across the file, not
                // just among siblings.
                if (!ids_.emplace(id, &object).second) vc.fail("an id not used before in this file, but \"" + text_for_message(id, 80) + "\" is");
            } else if (key == "tag") {
                FieldCodec<std::string>::read(value, object.tag_, vc);
            } else if (key == "layer") {
                FieldCodec<int>::read(value, object.layer_, vc);
                if (object.layer_ < 0 || object.layer_ > 31) vc.fail("a layer from 0 to 31", value);
            } else if (key == "active") {
                FieldCodec<bool>::read(value, object.active_self_, vc);
            } else if (key == "position") {
                FieldCodec<Vec3>::read(value, object.local_position_, vc);
            } else if (key == "rotation") {
                // A lone number is a turn in the plane: 90 becomes {0, 0, 90}.
                if (value.is_number())
                    object.local_rotation_ = {0, 0, value.get<float>()};  // degrees about z
                else
                    FieldCodec<Vec3>::read(value, object.local_rotation_, vc);
            } else if (key == "scale") {
                // One number scales x and y alike and two scale them apart, with z left at 1: 2
                // becomes {2, 2, 1} and [2, 3] becomes {2, 3, 1}. Other forms go to the vector
                // reader.
                if (value.is_number())
                    object.local_scale_ = {value.get<float>(), value.get<float>(), 1};
                else if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                    object.local_scale_ = {value[0].get<float>(), value[1].get<float>(), 1};
                else
                    FieldCodec<Vec3>::read(value, object.local_scale_, vc);
            } else if (key == "components") {
                if (!value.is_array()) vc.fail("a list of components", value);
                components = &value;
            } else if (key == "children") {
                if (!value.is_array()) vc.fail("a list of objects", value);
                children = &value;
            } else {
                vc.fail("no key \"" + text_for_message(key, 80) + "\" on an object");
            }
        }
        // Held back until the keys are done, so an object's components are made, and later filled,
        // before those of its children, whatever the order of the keys.
        if (components) {
            ReadContext lc = ctx.at("components");
            for (std::size_t i = 0; i < components->size(); ++i) build_component(object, (*components)[i], lc.at(i));
        }
        if (children) {
            ReadContext lc = ctx.at("children");
            for (std::size_t i = 0; i < children->size(); ++i) build_object((*children)[i], lc.at(i), &object);
        }
    }

    void build_component(Object& object, const json& node, const ReadContext& ctx) {
        auto type_it = node.is_object() ? node.find("type") : node.end();
        // The tests run in this order so that type_it is looked at only when it points to a
        // member.
        if (!node.is_object() || type_it == node.end() || !type_it->is_string())
            ctx.fail("a component {\"type\": \"ClassName\", ...fields}", node);
        const std::string& type = type_it->get_ref<const std::string&>();
        const ClassInfo* info = ClassRegistry::global().find(type);
        // The lines below use `info` at once, so they count on fail() not returning.
        if (!info) ctx.at("type").fail("the name of a known class, but there is no class \"" + text_for_message(type, 80) + "\"");
        auto owned = info->make();
        owned->object_ = &object;
        owned->class_info_ = info;
        // Noted before the move below empties `owned`; the component itself stays where it is, so
        // the pointer holds. The context is detached because it is kept after the callers' own
        // contexts are gone.
        pending_.push_back({owned.get(), &node, ctx.detached()});
        object.components_.push_back(std::move(owned));
    }

    static void set_fields(PendingComponent& p) {
        const ClassInfo& info = p.component->class_info();
        for (auto it = p.node->begin(); it != p.node->end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            if (key == "type" || key == "comment") continue;
            ReadContext fc = p.ctx.at(key);
            // Belongs to the component itself, not to its class's fields; ClassBuilder refuses a
            // field of this name, so none is hidden here.
            if (key == "enabled") {
                FieldCodec<bool>::read(value, p.component->enabled_, fc);
                continue;
            }
            const FieldInfo* field = info.field(key);
            if (!field) fc.fail("a field of " + info.name + ", but it has no field \"" + text_for_message(key, 80) + "\"");
            // Only keys present in the file are read; other fields keep the value the class gave
            // them when made.
            field->read(*p.component, value, fc);
        }
    }

    World& world_;
    std::string file_;
    std::vector<std::unique_ptr<Object>> built_;
    std::map<std::string, Object*> ids_;
    std::vector<PendingComponent> pending_;
};

std::vector<std::unique_ptr<Object>> SceneLoader::build(World& world, const std::string& file, const std::string& text) {
    // The parsed document is a temporary that lives until this statement ends, which covers the
    // whole run and the pointers into it.
    return build(world, file, parse_content_json(file, text));
}

std::vector<std::unique_ptr<Object>> SceneLoader::build(World& world, const std::string& file, const nlohmann::json& doc) {
    return SceneBuilder(world, file).run(doc);
}

}  // namespace bakery
