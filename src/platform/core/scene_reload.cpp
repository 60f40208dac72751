/*
 * Turns the running scene into the one a new text describes, keeping running objects whose entries
 * match by key. apply builds the new scene aside with SceneLoader, flattens the old and new
 * documents into entry lists, and picks for each new entry either the running object or the built
 * one. It then works in a fixed order: hierarchy, removals, changed entries, new entries,
 * activation, and last the text and keys the next reload starts from. Entries, built objects and
 * targets share one index, so their orders must agree.
 */
#include "platform/core/scene_reload.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/content_json.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

using nlohmann::json;

// The result points into node, so it lasts only as long as the document does; null means the key
// is absent.
const json* member(const json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// A key missing on both sides counts as the same, on one side as a difference. Values compare by
// json equality, so 1 and 1.0 are equal and the order of keys inside an object does not matter.
bool same_member(const json& a, const json& b, const std::string& key) {
    auto ia = a.find(key), ib = b.find(key);
    if (ia == a.end() || ib == b.end()) return (ia == a.end()) == (ib == b.end());
    return *ia == *ib;
}

// Whether two object entries differ in anything but their children and comments.
bool same_entry(const json& a, const json& b) {
    // This pass finds changed values and keys gone from b, which leaves the second pass just the
    // keys that b adds.
    for (const auto& [key, value] : a.items())
        if (key != "children" && key != "comment" && !same_member(a, b, key)) return false;
    for (const auto& [key, value] : b.items())
        if (key != "children" && key != "comment" && !a.contains(key)) return false;
    return true;
}

// The static empty array lets callers take a reference and loop without asking whether the key is
// there.
const json& list_of(const json& node, const char* key) {
    static const json empty = json::array();
    const json* list = member(node, key);
    return list ? *list : empty;
}

// Appends an entry and its whole subtree before the next sibling, so a parent's index is smaller
// than its children's. Each node must have a string "name", since operator[] on a const json does
// not handle a missing key; apply runs this on the new document after SceneLoader::build has
// accepted it.
void add_entries(const json& list, const std::string& parent_key, std::ptrdiff_t parent, const std::string& list_pointer,
                 std::vector<SceneReload::Entry>& out) {
    std::map<std::string, int> seen;  // names met so far under this parent
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& node = list[i];
        const json* id = member(node, "id");
        const std::string& name = node["name"].get_ref<const std::string&>();
        // The counter moves only in the branch without an id. Roots Title, Title with id "a", and
        // Title get the keys "/Title~0", "#a" and "/Title~1". A key with an id does not contain
        // the parent's, so such an entry is still matched after it moves to another parent.
        std::string key = id ? "#" + id->get<std::string>()
                             : parent_key + "/" + name + "~" + std::to_string(seen[name]++);
        // Taken before push_back, this is the position the entry is about to get, and what its
        // children store as their parent. An index stays right when out reallocates as it grows.
        const auto index = static_cast<std::ptrdiff_t>(out.size());
        std::string pointer = list_pointer + "/" + std::to_string(i);
        out.push_back({key, &node, parent, pointer});
        if (const json* children = member(node, "children")) add_entries(*children, key, index, pointer + "/children", out);
    }
}

}  // namespace

// The entries hold pointers into doc, so doc must outlive the list and stay unchanged.
std::vector<SceneReload::Entry> SceneReload::entries(const json& doc) {
    std::vector<Entry> out;
    add_entries(list_of(doc, "objects"), "", -1, "/objects", out);
    return out;
}

// Pairs by position, so both lists must be in the same order; the tail of a longer one is dropped.
SceneReload::Made SceneReload::made(const std::vector<Entry>& entries, const std::vector<Object*>& objects) {
    Made out;
    out.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size() && i < objects.size(); ++i) out.emplace_back(entries[i].key, Ref<Object>(objects[i]));
    return out;
}

std::string SceneReload::key_of(const World& world, const Object& object) {
    for (const auto& [key, ref] : world.scene_made_)
        if (ref.get() == &object) return key;
    return {};
}

namespace {

// What a field read from an entry that no longer names it becomes: its class's first value.
json first_value(const FieldInfo& field, const Component& fresh) {
    // A reference becomes null without a look at fresh. For other kinds, fresh was built from an
    // entry without this key, so writing its field gives the value the class starts with.
    if (field.kind.starts_with("reference")) return nullptr;
    return field.write(fresh);
}

// Reads the fields a second time, after the build, so that ids in references resolve through ctx
// to the chosen targets. "enabled" is passed over because the built component already carries it
// in enabled_.
void read_all_fields(Component& component, const json& node, const ReadContext& ctx) {
    const ClassInfo& info = component.class_info();
    for (const auto& [key, value] : node.items()) {
        if (key == "type" || key == "comment" || key == "enabled") continue;
        if (const FieldInfo* field = info.field(key)) field->read(component, value, ctx.at(key));
    }
}

}  // namespace

// Up to the size check nothing in the world is written, so an error there leaves the running scene
// as it was. The hierarchy step is the first to change running objects, so any new check on the
// document belongs before it.
void SceneReload::apply(World& world, const std::string& file, const std::string& text) {
    // Everything is checked first, by building the whole new scene off to the side.
    const json doc = parse_content_json(file, text);
    std::vector<std::unique_ptr<Object>> staged = SceneLoader::build(world, file, doc);
    const json old_doc = parse_content_json(file, world.scene_text_);
    const std::vector<Entry> before = entries(old_doc);
    const std::vector<Entry> after = entries(doc);
    // From here on one index i names after[i], staged[i], target[i] and fresh[i]. Lists of
    // different length would pair entries with the wrong objects.
    if (after.size() != staged.size()) throw ContentError(file + ": the scene's entries and objects do not match");

    std::unordered_map<std::string, Object*> live;
    for (const auto& [key, ref] : world.scene_made_)
        if (Object* o = ref.get(); o && !o->destroying_) live[key] = o;
    std::unordered_map<std::string, std::size_t> before_index;
    for (std::size_t i = 0; i < before.size(); ++i) before_index[before[i].key] = i;

    // The object each new entry stands for: the running one, or the one just built.
    const std::size_t n = after.size();
    std::vector<Object*> target(n);
    std::vector<bool> fresh(n);
    std::unordered_set<std::string> keys;
    std::map<std::string, Object*> by_id;
    for (std::size_t i = 0; i < n; ++i) {
        keys.insert(after[i].key);
        auto it = live.find(after[i].key);
        // If the object of "/Coin~0" was destroyed while playing and the entry is still in the
        // file, live has no match and the reload makes it again, even though the entry did not
        // change.
        fresh[i] = it == live.end() || !before_index.count(after[i].key);
        target[i] = fresh[i] ? staged[i].get() : it->second;
        // Filled for all entries before any field is read again, so a reference can name an entry
        // that comes later in the file.
        if (const json* id = member(*after[i].node, "id")) by_id[id->get<std::string>()] = target[i];
    }
    // The lambda holds by_id by reference, and ctx holds the addresses of file and resolve, so all
    // of them must outlive the reads below. An unknown id gives null.
    ReadContext::Resolver resolve = [&by_id](const std::string& id) -> Object* {
        auto it = by_id.find(id);
        return it == by_id.end() ? nullptr : it->second;
    };
    ReadContext ctx;
    ctx.file = &file;
    ctx.resolve = &resolve;
    // Where a component's values are read, for a message (the entry by its key).
    auto component_place = [&](std::size_t entry, std::size_t index) {
        return ctx.at("objects").at(after[entry].key).at("components").at(index).detached();
    };

    // The hierarchy as the new document has it. Built objects leave the loader's own tree; children in the
    // file come in file order, then those made while playing.
    for (auto& o : staged) {
        // A built object whose entry has a running one is dropped when apply returns, so no link
        // to it may remain. Parents are set again below from target.
        o->parent_ = nullptr;
        o->children_.clear();
    }
    std::vector<Object*> moved;
    std::unordered_map<Object*, std::vector<Object*>> wanted_children;
    std::vector<Object*> parents_in_order;
    for (std::size_t i = 0; i < n; ++i) {
        Object* o = target[i];
        Object* parent = after[i].parent >= 0 ? target[static_cast<std::size_t>(after[i].parent)] : nullptr;
        if (!fresh[i] && o->kept_) continue;  // kept across loads: stays where it is
        if (fresh[i]) {
            o->parent_ = parent;
        } else if (o->parent_ != parent) {
            // The object leaves its old parent's list here and enters the new one through
            // wanted_children. Its activation waits in moved until the new objects are in the
            // world.
            if (o->parent_) std::erase(o->parent_->children_, o);
            o->parent_ = parent;
            moved.push_back(o);
        }
        if (parent) {
            auto [it, added] = wanted_children.try_emplace(parent);
            if (added) parents_in_order.push_back(parent);
            it->second.push_back(o);
        }
    }
    for (Object* parent : parents_in_order) {
        // If the file gives A, C and the running list is C, X, A, the result is A, C, X. A child
        // whose entry went is still in the tail at this point. A parent without children in the
        // new file is not visited and keeps its list.
        std::vector<Object*>& ordered = wanted_children[parent];
        std::unordered_set<Object*> in_file(ordered.begin(), ordered.end());
        for (Object* child : parent->children_)
            if (!in_file.count(child)) ordered.push_back(child);
        parent->children_ = std::move(ordered);
    }

    // Objects whose entry went, in file order (those kept across loads stay).
    for (const Entry& entry : before) {
        // Removal follows the hierarchy step, so an object moved out from under a removed parent
        // has already left that parent's children_. destroying_ is checked again because an
        // earlier destroy_now in this loop may have reached this object too.
        if (keys.count(entry.key)) continue;
        auto it = live.find(entry.key);
        if (it != live.end() && !it->second->kept_ && !it->second->destroying_) world.destroy_now(*it->second);
    }

    // Changed entries: only what changed.
    std::vector<std::pair<Object*, bool>> activations;
    for (std::size_t i = 0; i < n; ++i) {
        if (fresh[i]) continue;
        const json& was = *before[before_index.at(after[i].key)].node;
        const json& now = *after[i].node;
        if (same_entry(was, now)) continue;
        Object& o = *target[i];
        const Object& built = *staged[i];
        // built holds the values the loader made, including those it uses when a key is gone. Each
        // is copied only when the documents differ, so an object that has walked away stays where
        // it is if "position" reads the same in both.
        if (!same_member(was, now, "name")) o.name_ = built.name_;
        if (!same_member(was, now, "tag")) o.tag_ = built.tag_;
        if (!same_member(was, now, "layer")) o.layer_ = built.layer_;
        if (!same_member(was, now, "position")) o.local_position_ = built.local_position_;
        if (!same_member(was, now, "rotation")) o.local_rotation_ = built.local_rotation_;
        if (!same_member(was, now, "scale")) o.local_scale_ = built.local_scale_;
        // Only noted here; set_active runs at the very end, when the new objects are placed and
        // activated.
        if (!same_member(was, now, "active")) activations.emplace_back(&o, built.active_self_);
        if (same_member(was, now, "components")) continue;

        const json& old_list = list_of(was, "components");
        const json& new_list = list_of(now, "components");
        // The running object's components from the file come first; those added while playing follow.
        std::vector<Component*> from_file;
        for (std::size_t k = 0; k < o.components_.size() && from_file.size() < old_list.size(); ++k)
            if (!o.components_[k]->destroying_) from_file.push_back(o.components_[k].get());
        // Each component of the new list stands for a running one of its class, which keeps its state:
        // first one whose entry did not change at all, then the first of the class left. Others are made.
        std::vector<std::ptrdiff_t> paired(new_list.size(), -1);
        std::vector<bool> used(from_file.size(), false);
        // The running component's class is checked as well as the old entry's, because the two are
        // matched by position alone.
        auto same_class = [&](std::size_t m, std::size_t k) {
            return old_list[m]["type"] == new_list[k]["type"] &&
                   from_file[m]->type_name() == new_list[k]["type"].get_ref<const std::string&>();
        };
        // Say Spin with speed 1 and Spin with speed 2 become speed 2 and speed 5. The first pass
        // pairs new 0 with old 1, whose entry is equal; the second gives new 1 the remaining old
        // 0, which then takes speed 5. Pairing by class alone would have changed both.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < new_list.size(); ++k) {
                if (paired[k] >= 0) continue;
                for (std::size_t m = 0; m < from_file.size(); ++m)
                    if (!used[m] && same_class(m, k) && (pass == 1 || old_list[m] == new_list[k])) {
                        paired[k] = static_cast<std::ptrdiff_t>(m);
                        used[m] = true;
                        break;
                    }
            }
        for (std::size_t k = 0; k < new_list.size(); ++k) {
            if (paired[k] < 0) continue;
            const json& cw = old_list[static_cast<std::size_t>(paired[k])];
            const json& cn = new_list[k];
            if (cw == cn) continue;
            Component& c = *from_file[static_cast<std::size_t>(paired[k])];
            const Component& fresh_c = *built.components_[k];
            const ReadContext cc = component_place(i, k);
            // Going from speed 2, loop true to just speed 3 reads speed as 3 and loop from
            // first_value. The read goes through cc, so a changed reference finds the target
            // objects.
            auto update = [&](const std::string& key) {
                if (key == "type" || key == "comment" || same_member(cw, cn, key)) return;
                if (key == "enabled") {
                    c.set_enabled(fresh_c.enabled_);
                    return;
                }
                const FieldInfo* field = c.class_info().field(key);
                if (!field) return;
                const json* value = member(cn, key.c_str());
                field->read(c, value ? *value : first_value(*field, fresh_c), cc.at(key));
            };
            // The old keys cover what changed or went, the loop after it what was added, so no key
            // is handled twice.
            for (const auto& [key, value] : cw.items()) update(key);
            for (const auto& [key, value] : cn.items())
                if (!cw.contains(key)) update(key);
        }
        for (std::size_t m = 0; m < from_file.size(); ++m)
            if (!used[m]) world.destroy_now(*from_file[m]);
        // The list in the new file's order, then what is going and what was added while playing.
        std::vector<std::unique_ptr<Component>> taken = std::move(o.components_);
        // The pointers move between lists while the components stay at their addresses, so
        // from_file remains valid. A moved one leaves null in taken, which the last loop skips.
        o.components_.clear();
        std::vector<Component*> made_here;
        for (std::size_t k = 0; k < new_list.size(); ++k) {
            if (paired[k] >= 0) {
                Component* keep = from_file[static_cast<std::size_t>(paired[k])];
                for (auto& c : taken)
                    if (c.get() == keep) o.components_.push_back(std::move(c));
                continue;
            }
            // The built object that owned this component is dropped later, so object_ must name
            // the running owner.
            std::unique_ptr<Component> c = std::move(staged[i]->components_[k]);
            c->object_ = &o;
            read_all_fields(*c, new_list[k], component_place(i, k));
            made_here.push_back(c.get());
            o.components_.push_back(std::move(c));
        }
        for (auto& c : taken)
            if (c) o.components_.push_back(std::move(c));
        // Runs once components_ is complete, so a made component has its siblings in place when it
        // is activated. In an inactive object it joins steppers_ but is not activated here.
        for (Component* c : made_here) {
            if (!o.in_world_) continue;
            if (c->class_info_->has_step) world.steppers_.push_back(c);
            if (o.active_in_hierarchy_) world.activate_component(*c);
        }
    }

    // New entries: their references now reach the running objects; then they join the world as at a load,
    // created and enabled in file order.
    for (std::size_t i = 0; i < n; ++i) {
        // Separate loops finish each step for all new objects before the next begins, so one
        // activated early finds the later ones already placed.
        if (!fresh[i]) continue;
        const json& list = list_of(*after[i].node, "components");
        for (std::size_t k = 0; k < list.size(); ++k)
            read_all_fields(*target[i]->components_[k], list[k], component_place(i, k));
    }
    // Ownership passes to the world while the raw pointers in target stay valid. What remains in
    // staged are the built twins of running objects.
    for (std::size_t i = 0; i < n; ++i)
        if (fresh[i]) world.objects_.push_back(std::move(staged[i]));
    for (std::size_t i = 0; i < n; ++i)
        if (fresh[i]) world.place(*target[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (!fresh[i]) continue;
        const std::ptrdiff_t p = after[i].parent;
        // For a new Panel holding a new Title under a running Canvas, just Panel is passed on,
        // with Canvas's active() as the second argument. A root gets true.
        if (p >= 0 && fresh[static_cast<std::size_t>(p)]) continue;  // comes with its parent
        Object* parent = target[i]->parent_;
        world.activate_tree(*target[i], parent ? parent->active() : true);
    }
    // Comes after the new objects, since a moved object's parent may be one of them.
    for (Object* o : moved) world.refresh_activation(*o);
    for (auto [o, active] : activations) o->set_active(active);

    // The next reload takes its old document from the text and its running objects from the keys,
    // so the two must describe the same scene and change together.
    world.scene_text_ = text;
    world.scene_made_ = made(after, target);
}

}  // namespace bakery
