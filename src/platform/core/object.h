#pragma once
// A scene object: name, tag, layer, active flag, transform (local position, rotation and scale under an
// optional parent, with ordered children) and components. Objects are made and destroyed by their World.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bakery {

class Component;
class World;
struct ClassInfo;

class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    // Own flag, and whether the object and all its ancestors are active.
    bool active_self() const { return active_self_; }
    bool active() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // Marked to survive scene loads (a root object only; a child is moved to the root first).
    bool kept() const;
    // Destroyed, or waiting for destruction at the end of the frame.
    bool destroying() const { return destroying_; }

    // Transform. Rotation is in degrees about each axis; the world transform composes the parent's
    // position, rotation about z and scale, as a 2D scene does.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Vec3 local_rotation() const { return local_rotation_; }
    void set_local_rotation(Vec3 r) { local_rotation_ = r; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }

    Vec3 position() const;
    void set_position(Vec3 world_position);
    Vec3 rotation() const;
    void set_rotation(Vec3 world_rotation);
    Vec3 lossy_scale() const;

    Vec3 transform_point(Vec3 local_point) const;          // local to world
    Vec3 inverse_transform_point(Vec3 world_point) const;  // world to local

    Object* parent() const { return parent_; }
    // Re-parents under `parent` (nullptr: the root); keep_world keeps the world position.
    void set_parent(Object* parent, bool keep_world = true);
    const std::vector<Object*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t sibling_index() const;
    Object* find_child(std::string_view name) const;  // direct children, exact name, active or not
    // Names from the root joined by "/".
    std::string path() const;

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    template <class T>
    T* get_component_in_children() const;
    Component* get_component(std::string_view class_name) const;

    // Adds a component of a registered class; for an active object it is created and enabled at once.
    template <class T>
    T& add_component();
    Component& add_component(std::string_view class_name);

    // Where the tween library keeps this object's running tween of each property (position, rotation,
    // scale), so a new tween finds the one it replaces without a search. 0: none.
    std::uint32_t tween_slot(std::size_t property) const { return tween_slots_[property]; }
    void set_tween_slot(std::size_t property, std::uint32_t slot) { tween_slots_[property] = slot; }
    // The local position, rotation or scale (0, 1, 2, as above) itself: a running tween keeps where it
    // writes, and writes there every frame. Valid while the object lives.
    Vec3& local_value(std::size_t property) {
        return property == 0 ? local_position_ : property == 1 ? local_rotation_ : local_scale_;
    }

private:
    friend class World;
    friend class SceneBuilder;
    friend class SceneReload;
    void refresh_active_in_hierarchy(bool parent_active);

    // What per-frame code reads (the active flag, the parent, the position and rotation) comes first,
    // within the first 64 bytes with the base's table pointer and lifeline.
    World* world_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set when the world puts it in the scene
    bool kept_ = false;
    bool destroying_ = false;
    bool in_world_ = false;
    Object* parent_ = nullptr;
    Vec3 local_position_{};
    Vec3 local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
    std::uint32_t tween_slots_[3] = {};
    int layer_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace bakery

// Template members are in object_inl.h, included by component.h.
