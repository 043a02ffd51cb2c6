/*
 * Builds, decomposes and blends rotations. Directions pass through an orthonormal basis, and the
 * quaternions returned here are renormalised so rounding does not build up over repeated use.
 */
#include "platform/engine/Math.h"

namespace engine {

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  // normalized() turns a near-zero vector into zero, so a missing direction ends here as the
  // identity.
  if (f.length() < 1e-6f) return {};
  Vec3 r = cross(up, f);
  if (r.length() < 1e-6f) {
    // Looking straight along the up axis: pick any right vector.
    r = cross(Vec3{0, 0, 1}, f);
    // With up along z and forward along z too, the second cross product also vanishes, and x is
    // perpendicular to both.
    if (r.length() < 1e-6f) r = Vec3{1, 0, 0};
  }
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f, converted to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one quaternion component. Picking the branch by trace or
  // largest diagonal keeps that divisor well away from zero. Forward +x with up +y gives trace 1,
  // s = 2.83 and w = y = 0.707: 90 degrees about y.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q.normalized();
}

Vec3 Quat::eulerDegrees() const {
  // Inverse of euler(): y (yaw), x (pitch), z (roll).
  float sinp = 2 * (w * x - y * z);
  // Rounding can push sinp just past 1, where asin gives NaN; pitch then stops at 90 degrees with
  // the sign of sinp.
  float pitch = std::abs(sinp) >= 1 ? std::copysign(kPi / 2, sinp) : std::asin(sinp);
  float yaw = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float roll = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  return {pitch / kDegToRad, yaw / kDegToRad, roll / kDegToRad};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {  // shortest arc
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations, under about 3.6 degrees apart, are blended linearly: sin(theta) would
  // be close to zero as a divisor, and rounding could take d beyond the range of acos.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

}  // namespace engine
