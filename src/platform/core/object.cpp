/*
 * Keeps a tree of objects that store only local transforms. World values are computed on each read
 * by walking the parent links, so moving a parent shows in its descendants without any update
 * pass. Setters of world values convert into the parent's space first. A change of the active flag
 * or of the parent is passed to the World once the object is in it.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

Vec3 rotate_z(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegreesToRadians;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 scale(Vec3 v, Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

Vec3 unscale(Vec3 v, Vec3 s) {
    // A zero scale has no inverse, so that axis yields 0 rather than an infinity or NaN that would
    // spread through later positions.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    if (in_world_) world_->refresh_activation(*this);
}

bool Object::kept() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's mark counts, so a whole tree is kept or dropped together.
    return o->kept_;
}

void Object::refresh_active_in_hierarchy(bool parent_active) {
    // Works from the top down: the children receive the value just computed, so one inactive or
    // destroying ancestor turns off everything below it.
    active_in_hierarchy_ = active_self_ && parent_active && !destroying_;
    for (Object* c : children_) c->refresh_active_in_hierarchy(active_in_hierarchy_);
}

Vec3 Object::transform_point(Vec3 p) const {
    const Object* o = this;
    while (o) {
        // Scale, then rotate, then move, one level further out each round. With scale 2, rotation
        // 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then about (0, 2, 0),
        // then (5, 2, 0).
        p = rotate_z(scale(p, o->local_scale_), o->local_rotation_.z) + o->local_position_;
        o = o->parent_;
    }
    return p;
}

Vec3 Object::inverse_transform_point(Vec3 world_point) const {
    // Recursion reaches the root first, so the levels are undone from the outside in, each in the
    // reverse order of transform_point(): move, rotate, scale.
    Vec3 p = parent_ ? parent_->inverse_transform_point(world_point) : world_point;
    return unscale(rotate_z(p - local_position_, -local_rotation_.z), local_scale_);
}

Vec3 Object::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

void Object::set_position(Vec3 world_position) {
    local_position_ = parent_ ? parent_->inverse_transform_point(world_position) : world_position;
}

Vec3 Object::rotation() const {
    Vec3 r = local_rotation_;
    for (const Object* o = parent_; o; o = o->parent_) r = r + o->local_rotation_;
    return r;
}

void Object::set_rotation(Vec3 world_rotation) {
    local_rotation_ = parent_ ? world_rotation - parent_->rotation() : world_rotation;
}

Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Object* o = parent_; o; o = o->parent_) s = scale(s, o->local_scale_);
    return s;
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the link changes, since all three are computed through the old parent.
    Vec3 world_pos = position();
    Vec3 world_rot = rotation();
    Vec3 world_scale = lossy_scale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The mark belongs to roots, so an object that gains a parent gives it up and follows its
        // new root.
        kept_ = false;
    }
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        // A world scale of 2 under a parent of scale 4 is stored as 0.5.
        local_scale_ = parent_ ? unscale(world_scale, parent_->lossy_scale()) : world_scale;
    }
    if (in_world_) world_->refresh_activation(*this);
}

std::size_t Object::sibling_index() const {
    // Roots have no sibling list here, so each one reports 0.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

Object* Object::find_child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name && !c->destroying_) return c;
    return nullptr;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* Object::get_component(std::string_view class_name) const {
    for (const auto& c : components_)
        if (!c->destroying() && c->type_name() == class_name) return c.get();
    return nullptr;
}

Component& Object::add_component(std::string_view class_name) {
    const ClassInfo* info = ClassRegistry::global().find(class_name);
    if (!info) throw ContentError("unknown class \"" + std::string(class_name) + "\"");
    return world_->add_component(*this, *info);
}

}  // namespace bakery
