/*
 * Moves rigidbodies, reports trigger overlaps and answers ray queries. A step refreshes the cached
 * component lists, integrates the bodies, then compares the overlapping pairs, 3D before 2D, with
 * those remembered from the previous step, and tells both objects of each pair whether it began,
 * continued or ended. Nothing here pushes overlapping bodies apart. Ray queries use the same lists
 * and refresh them in the same way, so they need no step beforehand.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/engine/Engine.h"

namespace engine {

void Rigidbody::describe(Fields& f) {
  FIELD(mass);
  FIELD(drag);
  FIELD(useGravity);
  FIELD(isKinematic);
}

// Force and Acceleration add up until the next step, which divides by mass and clears the sum; the
// other two modes change velocity at once. Acceleration is multiplied by mass to cancel that
// division: 3 on a mass of 2 stores 6 and comes out as 3. A mass of zero or less counts as 1, as
// it does in step().
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  float m = mass > 0 ? mass : 1;
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Acceleration:
      force_ += f * m;
      break;
    case ForceMode::Impulse:
      velocity += f / m;
      break;
    case ForceMode::VelocityChange:
      velocity += f;
      break;
  }
}

void Collider::describe(Fields& f) {
  FIELD(shape);
  FIELD(center);
  FIELD(size);
  FIELD(radius);
  FIELD(isTrigger);
}

void Collider2D::describe(Fields& f) {
  FIELD(shape);
  FIELD(offset);
  FIELD(size);
  FIELD(radius);
  FIELD(isTrigger);
}

void Physics::collect() {
  bodies_.clear();
  colliders_.clear();
  colliders2d_.clear();
  // By exact type (the classes are final): a cast of each of a scene's thousands of
  // components would touch them all.
  for (Behaviour* b : engine_.componentsOfExactType(typeid(Rigidbody)))
    bodies_.push_back(static_cast<Rigidbody*>(b));
  for (Behaviour* b : engine_.componentsOfExactType(typeid(Collider)))
    colliders_.push_back(static_cast<Collider*>(b));
  for (Behaviour* b : engine_.componentsOfExactType(typeid(Collider2D)))
    colliders2d_.push_back(static_cast<Collider2D*>(b));
  listsDirty_ = false;
}

namespace {

struct Box3 {
  Vec3 min, max;
};

// Multiplies the scales up the parent chain, ignoring rotation. The absolute value keeps a
// mirrored object's extents positive; a scale of -2 would otherwise put a box's min above its max.
Vec3 worldScale(const GameObject& o) {
  Vec3 s = o.transform().localScale();
  for (GameObject* p = o.parent(); p; p = p->parent()) s = scale(s, p->transform().localScale());
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Colliders are treated as axis-aligned in world space: enough for triggers.
bool overlap(const Collider& a, const Collider& b) {
  auto centre = [](const Collider& c) { return c.transform().transformPoint(c.center); };
  auto box = [&](const Collider& c) {
    Vec3 half = scale(c.size, worldScale(c.gameObject())) * 0.5f;
    Vec3 p = centre(c);
    return Box3{p - half, p + half};
  };
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 1 at scale (1,
  // 3, 2) becomes 3.
  auto radius = [](const Collider& c) {
    Vec3 s = worldScale(c.gameObject());
    return c.radius * std::max({s.x, s.y, s.z});
  };
  // Any shape name other than "sphere" is handled as a box.
  bool sa = a.shape == "sphere", sb = b.shape == "sphere";
  if (sa && sb) {
    float r = radius(a) + radius(b);
    Vec3 d = centre(a) - centre(b);
    return dot(d, d) <= r * r;
  }
  if (!sa && !sb) {
    Box3 x = box(a), y = box(b);
    return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y &&
           x.min.z <= y.max.z && x.max.z >= y.min.z;
  }
  const Collider& s = sa ? a : b;
  const Collider& bx = sa ? b : a;
  Box3 q = box(bx);
  Vec3 c = centre(s);
  // The point of the box nearest the sphere's centre. A centre inside the box is its own nearest
  // point, so the distance is 0 and they overlap.
  Vec3 n{std::clamp(c.x, q.min.x, q.max.x), std::clamp(c.y, q.min.y, q.max.y),
         std::clamp(c.z, q.min.z, q.max.z)};
  Vec3 d = c - n;
  float r = radius(s);
  return dot(d, d) <= r * r;
}

// Offset, size and radius are used as given, without the object's scale. Touching edges count as
// overlap.
bool overlap(const Collider2D& a, const Collider2D& b) {
  auto centre = [](const Collider2D& c) {
    Vec3 p = c.transform().position();
    return Vec2{p.x + c.offset.x, p.y + c.offset.y};
  };
  bool ca = a.shape == "circle", cb = b.shape == "circle";
  Vec2 pa = centre(a), pb = centre(b);
  if (ca && cb) {
    float r = a.radius + b.radius;
    Vec2 d = pa - pb;
    return d.x * d.x + d.y * d.y <= r * r;
  }
  if (!ca && !cb) {
    // Doubling the centre distance avoids halving both sizes: widths 4 and 2 touch at distance 3,
    // since 6 <= 6.
    return std::abs(pa.x - pb.x) * 2 <= a.size.x + b.size.x &&
           std::abs(pa.y - pb.y) * 2 <= a.size.y + b.size.y;
  }
  const Collider2D& circle = ca ? a : b;
  const Collider2D& box = ca ? b : a;
  Vec2 pc = ca ? pa : pb, pbx = ca ? pb : pa;
  Vec2 n{std::clamp(pc.x, pbx.x - box.size.x / 2, pbx.x + box.size.x / 2),
         std::clamp(pc.y, pbx.y - box.size.y / 2, pbx.y + box.size.y / 2)};
  Vec2 d = pc - n;
  return d.x * d.x + d.y * d.y <= circle.radius * circle.radius;
}

template <class C>
void tell(Engine& e, C& self, C& other, int kind) {
  // By index: a handler may add components (the new ones wait for the next contact).
  const auto& comps = self.gameObject().components();
  // The count is fixed up front, but each pointer is read from the vector in its own turn because
  // adding a component can move the storage.
  const size_t n = comps.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = comps[i].get();
    // Tested for each component, since an earlier handler may have disabled this one or destroyed
    // the other collider.
    if (!b->isActiveAndEnabled() || !other.alive()) continue;
    e.guarded(b, "trigger", [&] {
      if constexpr (std::is_same_v<C, Collider2D>) {
        if (kind == 0) b->OnTriggerEnter2D(other);
        if (kind == 1) b->OnTriggerStay2D(other);
        if (kind == 2) b->OnTriggerExit2D(other);
      } else {
        if (kind == 0) b->OnTriggerEnter(other);
        if (kind == 1) b->OnTriggerStay(other);
        if (kind == 2) b->OnTriggerExit(other);
      }
    });
  }
}

}  // namespace

// Works in three passes: find the pairs overlapping now, add exits for remembered pairs that were
// not found again, then deliver the events. Handlers run only in the last pass, so they cannot
// disturb the search.
template <class C>
void Physics::contacts(const std::vector<C*>& list, Contacts<C>& st) {
  using Contact = typename Contacts<C>::Contact;
  st.live.clear();
  for (C* c : list)
    if (c->isActiveAndEnabled()) st.live.push_back(c);
  st.now.clear();
  st.events.clear();
  // Contacts come in the same order step after step, so the search starts where the last one
  // ended: linear in the number of contacts instead of quadratic.
  for (Contact& t : st.touching) t.matched = false;
  size_t cursor = 0;
  auto known = [&](const Contact& k) {
    const size_t n = st.touching.size();
    for (size_t step = 0; step < n; ++step) {
      // The cursor may equal n after a match on the last entry; the modulo wraps it to 0. With no
      // remembered pairs the loop body is not entered, so n is never a zero divisor.
      size_t i = (cursor + step) % n;
      if (st.touching[i].same(k)) {
        st.touching[i].matched = true;
        cursor = i + 1;
        return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < st.live.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a collider with itself.
    for (size_t j = i + 1; j < st.live.size(); ++j) {
      C* a = st.live[i];
      C* b = st.live[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!overlap(*a, *b)) continue;
      // The life tokens let later passes find out whether a collider still exists without touching
      // its pointer.
      Contact k{a, b, a->lifeToken(), b->lifeToken()};
      k.kind = known(k) ? 1 : 0;
      st.now.push_back(k);
      st.events.push_back(k);
    }
  }
  // Contacts that ended while both stayed in play. A destroyed or switched-off partner just
  // drops out.
  for (Contact& t : st.touching) {
    // The tokens must be tested before the next line follows the pointers.
    if (t.matched || !*t.la || !*t.lb) continue;
    if (!t.a->isActiveAndEnabled() || !t.b->isActiveAndEnabled()) continue;
    t.kind = 2;
    st.events.push_back(t);
  }
  // Done before any handler runs, so this step's pairs are already the remembered ones whatever
  // the handlers do.
  st.touching.swap(st.now);
  for (Contact& ev : st.events) {
    if (!*ev.la || !*ev.lb) continue;
    tell(engine_, *ev.a, *ev.b, ev.kind);
    // The first round of handlers may have destroyed either collider, so both are tested again.
    if (!*ev.la || !*ev.lb) continue;
    tell(engine_, *ev.b, *ev.a, ev.kind);
  }
  // Let go of the tokens of contacts that are over.
  st.events.clear();
  st.now.clear();
}

void Physics::step(float dt) {
  engine_.allComponents();  // brings the lists up to date after objects came or went
  if (listsDirty_) collect();
  for (Rigidbody* r : bodies_) {
    if (!r->isActiveAndEnabled() || r->isKinematic) {
      // Forces gathered while a body is off or kinematic are dropped, so they do not all act at
      // once when it starts moving again.
      r->force_ = {};
      continue;
    }
    float m = r->mass > 0 ? r->mass : 1;
    Vec3 acc = r->force_ / m;
    if (r->useGravity) acc += Vec3{0, -9.81f, 0};
    r->velocity += acc * dt;
    // Drag 2 with dt 0.02 keeps 0.96 of the velocity. Without the floor at zero, drag 60 would
    // give a factor of -0.2 and reverse the motion.
    r->velocity = r->velocity * std::max(0.0f, 1 - r->drag * dt);
    r->transform().setPosition(r->transform().position() + r->velocity * dt);
    r->force_ = {};
  }
  // An empty collider list is still processed while pairs are remembered, so that they get
  // forgotten.
  if (!colliders_.empty() || !contacts3d_.touching.empty()) contacts(colliders_, contacts3d_);
  if (!colliders2d_.empty() || !contacts2d_.touching.empty()) contacts(colliders2d_, contacts2d_);
}

// Finds the nearest active collider, triggers included. On a miss, hit.distance is still set to
// maxDistance, while the collider and point keep their earlier values.
bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  engine_.allComponents();
  if (listsDirty_) collect();
  Vec3 d = direction.normalized();
  bool found = false;
  hit.distance = maxDistance;
  for (Collider* c : colliders_) {
    if (!c->isActiveAndEnabled()) continue;
    Vec3 centre = c->transform().transformPoint(c->center);
    Vec3 s = worldScale(c->gameObject());
    float t = -1;
    if (c->shape == "sphere") {
      float r = c->radius * std::max({s.x, s.y, s.z});
      Vec3 oc = origin - centre;
      float b = dot(oc, d);
      float cc = dot(oc, oc) - r * r;
      float disc = b * b - cc;
      if (disc >= 0) {
        float q = std::sqrt(disc);
        // Takes the nearer crossing, or the far one when the nearer lies behind the origin. From
        // the centre of a sphere of radius 2 the roots are -2 and 2, so t is 2; a ray starting
        // inside a box reports 0 instead.
        t = -b - q >= 0 ? -b - q : -b + q;
      }
    } else {
      Vec3 half = scale(c->size, s) * 0.5f;
      Vec3 mn = centre - half, mx = centre + half;
      // t0 to t1 is the stretch of ray inside the slabs checked so far. Along +x from 0, a box
      // spanning 2 to 4 narrows it to 2..4 and the hit is at 2; an empty stretch is a miss.
      float t0 = 0, t1 = maxDistance;
      bool ok = true;
      for (int axis = 0; axis < 3 && ok; ++axis) {
        float o = axis == 0 ? origin.x : axis == 1 ? origin.y : origin.z;
        float v = axis == 0 ? d.x : axis == 1 ? d.y : d.z;
        float lo = axis == 0 ? mn.x : axis == 1 ? mn.y : mn.z;
        float hi = axis == 0 ? mx.x : axis == 1 ? mx.y : mx.z;
        // A ray parallel to this slab never crosses its planes, so it only has to start between
        // them.
        if (std::abs(v) < 1e-9f) {
          ok = o >= lo && o <= hi;
        } else {
          float a = (lo - o) / v, b = (hi - o) / v;
          if (a > b) std::swap(a, b);
          t0 = std::max(t0, a);
          t1 = std::min(t1, b);
          ok = t0 <= t1;
        }
      }
      if (ok) t = t0;
    }
    // hit.distance shrinks with each hit, so only closer or equal ones replace it; on a tie the
    // later collider wins.
    if (t >= 0 && t <= hit.distance) {
      hit.distance = t;
      hit.collider = c;
      hit.point = origin + d * t;
      found = true;
    }
  }
  return found;
}

}  // namespace engine
