#include "platform/core/scene_loader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

using nlohmann::json;

struct PendingComponent {
    Component* component;
    const json* spec;
    ReadContext ctx;
};

}  // namespace

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    std::vector<std::unique_ptr<Object>> run(const json& doc) {
        ReadContext root;
        root.file = &file_;
        if (!doc.is_object()) root.fail("a scene document {\"format\": 1, \"scene\": ..., \"objects\": [...]}", doc);
        for (const auto& [key, value] : doc.items())
            if (key != "format" && key != "scene" && key != "objects" && key != "comment")
                root.at(key).fail("no key \"" + key + "\" here (keys are format, scene, objects, comment)");
        if (!doc.contains("format")) root.fail("a \"format\" key");
        if (!doc["format"].is_number_integer() || doc["format"].get<int>() != SceneLoader::kFormat)
            root.at("format").fail("format " + std::to_string(SceneLoader::kFormat), doc["format"]);
        if (doc.contains("scene") && !doc["scene"].is_string()) root.at("scene").fail("the scene's name", doc["scene"]);
        if (!doc.contains("objects")) root.fail("an \"objects\" list");
        const json& objects = doc["objects"];
        ReadContext list_ctx = root.at("objects");
        if (!objects.is_array()) list_ctx.fail("a list of objects", objects);
        for (std::size_t i = 0; i < objects.size(); ++i) build_object(objects[i], list_ctx.at(i), nullptr);

        // Second pass: fields, now that every id and component exists.
        ReadContext::Resolver resolve = [this](const std::string& id) -> Object* {
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second;
        };
        for (auto& p : pending_) {
            p.ctx.resolve = &resolve;
            set_fields(p);
        }
        return std::move(built_);
    }

private:
    void build_object(const json& spec, const ReadContext& ctx, Object* parent) {
        if (!spec.is_object()) ctx.fail("an object {\"name\": ..., \"components\": [...]}", spec);
        static const char* const keys[] = {"id", "name", "tag", "layer", "active", "position",
                                           "rotation", "scale", "components", "children", "comment"};
        for (const auto& [key, value] : spec.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) ctx.at(key).fail("no key \"" + key + "\" on an object");
        }
        if (!spec.contains("name") || !spec["name"].is_string())
            ctx.at("name").fail("the object's name (a text)", spec.value("name", json()));
        auto owned = std::make_unique<Object>(world_, spec["name"].get<std::string>());
        Object& object = *owned;
        built_.push_back(std::move(owned));
        if (parent) {
            object.parent_ = parent;
            parent->children_.push_back(&object);
        }
        if (spec.contains("id")) {
            const json& id = spec["id"];
            if (!id.is_string() || id.get<std::string>().empty()) ctx.at("id").fail("a non-empty text id", id);
            if (!ids_.emplace(id.get<std::string>(), &object).second)
                ctx.at("id").fail("an id not used before in this file, but \"" + id.get<std::string>() + "\" is");
        }
        if (spec.contains("tag")) FieldCodec<std::string>::read(spec["tag"], object.tag_, ctx.at("tag"));
        if (spec.contains("layer")) {
            FieldCodec<int>::read(spec["layer"], object.layer_, ctx.at("layer"));
            if (object.layer_ < 0 || object.layer_ > 31) ctx.at("layer").fail("a layer from 0 to 31", spec["layer"]);
        }
        if (spec.contains("active")) FieldCodec<bool>::read(spec["active"], object.active_self_, ctx.at("active"));
        if (spec.contains("position"))
            FieldCodec<Vec3>::read(spec["position"], object.local_position_, ctx.at("position"));
        if (spec.contains("rotation")) {
            const json& r = spec["rotation"];
            if (r.is_number())
                object.local_rotation_ = {0, 0, r.get<float>()};  // degrees about z
            else
                FieldCodec<Vec3>::read(r, object.local_rotation_, ctx.at("rotation"));
        }
        if (spec.contains("scale")) {
            const json& s = spec["scale"];
            if (s.is_number())
                object.local_scale_ = {s.get<float>(), s.get<float>(), 1};
            else if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number())
                object.local_scale_ = {s[0].get<float>(), s[1].get<float>(), 1};
            else
                FieldCodec<Vec3>::read(s, object.local_scale_, ctx.at("scale"));
        }
        if (spec.contains("components")) {
            const json& list = spec["components"];
            ReadContext lc = ctx.at("components");
            if (!list.is_array()) lc.fail("a list of components", list);
            for (std::size_t i = 0; i < list.size(); ++i) build_component(object, list[i], lc.at(i));
        }
        if (spec.contains("children")) {
            const json& list = spec["children"];
            ReadContext lc = ctx.at("children");
            if (!list.is_array()) lc.fail("a list of objects", list);
            for (std::size_t i = 0; i < list.size(); ++i) build_object(list[i], lc.at(i), &object);
        }
    }

    void build_component(Object& object, const json& spec, const ReadContext& ctx) {
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
            ctx.fail("a component {\"type\": \"ClassName\", ...fields}", spec);
        std::string type = spec["type"].get<std::string>();
        const ClassInfo* info = ClassRegistry::global().find(type);
        if (!info) ctx.at("type").fail("the name of a known class, but there is no class \"" + type + "\"");
        auto owned = info->make();
        owned->object_ = &object;
        owned->class_info_ = info;
        pending_.push_back({owned.get(), &spec, ctx.detached()});
        object.components_.push_back(std::move(owned));
    }

    static void set_fields(PendingComponent& p) {
        const ClassInfo& info = p.component->class_info();
        for (const auto& [key, value] : p.spec->items()) {
            if (key == "type" || key == "comment") continue;
            ReadContext fc = p.ctx.at(key);
            if (key == "enabled") {
                FieldCodec<bool>::read(value, p.component->enabled_, fc);
                continue;
            }
            const FieldInfo* field = info.field(key);
            if (!field) fc.fail("a field of " + info.name + ", but it has no field \"" + key + "\"");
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
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(file + ": malformed JSON: " + e.what());
    }
    return SceneBuilder(world, file).run(doc);
}

}  // namespace bakery
