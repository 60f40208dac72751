#pragma once
// A 3D box shape. The game has no 3D physics: the shape is kept for what scenes and behaviours read
// and switch on it (its enabled flag, its size), and takes part in nothing else.

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class BoxShape3D : public Component {
public:
    Vec3 centre{0, 0, 0};
    Vec3 size{1, 1, 1};

    static void describe(ClassBuilder<BoxShape3D>& c) {
        c.field("centre", &BoxShape3D::centre);
        c.field("size", &BoxShape3D::size);
    }
};

}  // namespace bakery
