/*
 * Computes world position, rotation and scale from local values by walking up the parents, and
 * turns world values back into local ones. Nothing is cached: each query rebuilds the chain, so a
 * change to an ancestor shows in the next call. SetParent keeps the two-way links between parent
 * and children in step, and refuses cycles because every upward walk relies on reaching a root.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A 2D affine map in the x-y plane; z is carried by a scale and an offset of its own.
struct Affine {
    // x' = a*x + c*y + tx and y' = b*x + d*y + ty, so (a, b) is where the local x axis lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float zs = 1, tz = 0;

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zs * p.z + tz}; }
    // The result applies `local` first. With a parent at x 10 scaled by 2 and a child at x 3, tx
    // is 2 * 3 + 10 = 16.
    Affine Then(const Affine& local) const {  // this * local
        Affine r;
        r.a = a * local.a + c * local.b;
        r.b = b * local.a + d * local.b;
        r.c = a * local.c + c * local.d;
        r.d = b * local.c + d * local.d;
        r.tx = a * local.tx + c * local.ty + tx;
        r.ty = b * local.tx + d * local.ty + ty;
        r.zs = zs * local.zs;
        r.tz = zs * local.tz + tz;
        return r;
    }
    Vec3 ApplyInverse(Vec3 p) const {
        const float det = a * d - b * c;
        const float x = p.x - tx, y = p.y - ty;
        Vec3 r;
        // A zero scale on x or y flattens the plane and leaves no inverse to divide by.
        if (det != 0) {
            r.x = (d * x - c * y) / det;
            r.y = (-b * x + a * y) / det;
        }
        r.z = zs != 0 ? (p.z - tz) / zs : 0;
        return r;
    }
};

// Scales, then rotates, then moves. At 90 degrees with scale (2, 1), the local point (1, 0) lands
// about 2 above `pos`.
Affine LocalMatrix(Vec3 pos, float degrees, Vec3 scale) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.zs = scale.z;
    m.tz = pos.z;
    return m;
}

Affine WorldMatrix(const Transform& t) {
    const Affine local = LocalMatrix(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? WorldMatrix(*t.parent()).Then(local) : local;
}

float SafeDivide(float v, float by) { return by != 0 ? v / by : v; }

}  // namespace

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Engine::NoteParentsChanged();
    owner_->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also stops it becoming its own parent.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("'" + owner_->name() + "' cannot become a child of its own descendant");
        return;
    }
    if (parent && &parent->gameObject().scene() != &owner_->scene()) {
        Log::Error("'" + owner_->name() + "' cannot take a parent from another scene");
        return;
    }
    // Activity and pose are read before Detach, since all of them depend on the old parent.
    const bool wasActive = owner_->activeInHierarchy();
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Engine::NoteParentsChanged();
    owner_->RefreshActiveInHierarchy();

    if (keepWorld) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5; where the parent's scale is
        // 0, the world value is kept as the local one.
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    const bool nowActive = owner_->activeInHierarchy();
    // Compared with the state before Detach, so a move between two active parents propagates
    // nothing.
    if (wasActive != nowActive) owner_->PropagateActive(nowActive);
}

Vec3 Transform::position() const { return WorldMatrix(*this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
    // Uses the parent's matrix alone, because a local position is measured in the parent's space:
    // world x 16 under a parent at 10 scaled by 2 gives 3.
    localPosition_ = parent_ ? WorldMatrix(*parent_).ApplyInverse(world) : world;
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// Multiplies axis by axis and takes no account of rotation between the levels.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return WorldMatrix(*this).Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return WorldMatrix(*this).ApplyInverse(world); }

}  // namespace engine
