#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A rectangle of `size` around the offset, turned with the object about z.
class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    /// A rectangle of `size`.
    explicit BoxCollider2D(const Vector2& size) : size_(size) {}

    const Vector2& size() const { return size_; }
    void setSize(const Vector2& size) { size_ = size; }
    bool OverlapPoint(const Vector2& point) const override;

  private:
    Vector2 size_{1.0f};
};

}  // namespace platform
