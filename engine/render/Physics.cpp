/*
 * Sweeps one sphere across a single step in the x-y plane against registered boxes and models, and
 * reports where it stops and what it touched. Objects fill fixed slots in order through the Add
 * methods and are placed in the broad phase. Move divides everything by the sphere's radius so the
 * search works on a unit sphere, gathers the triangles of nearby objects that are not excluded,
 * and hands them to Sweep. FindContacts tests each triangle for a face, edge, corner or embedding
 * contact, Admit filters the candidates, and Record keeps only the nearest. The first kept contact
 * decides the stop point and the plane, which are returned in world units.
 */
#include "engine/render/Physics.h"

#include "engine/core/MessageManager.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Model.h"
#include "engine/render/VertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Halvard {

namespace {

// Slack for near-zero denominators, for the embedding test, and for treating two contacts as
// equally distant or two normals as the same.
constexpr float kTolerance = 0.0001f;
// Gaps within this of zero become exactly zero in Admit, and a plane hit may lie this far behind
// the ray's start and still count.
constexpr float kSnap = 0.0002f;
// Transformed boxes are found however far above or below the ball's plane
// they stand.
constexpr float kDepthReach = 1000.0f;

// Like Plane::IntersectRay, but the parameter is kept for hits just behind
// the origin too: a sphere resting against a plane meets it at distance 0.
bool RayParameter(const Plane& plane, const Ray& ray, float& t)
{
    const float den = plane.GetNormal().Dot(ray.direction);
    if (std::fabs(den) < kTolerance)
        return false;
    // Solves n·(origin + t·direction) + d = 0 for t. With normal (0,0,1), d = -2, origin z 5 and
    // direction (0,0,-1), t = -(5 - 2) / -1 = 3. A negative t is returned as well, and callers
    // decide how far behind the start they accept.
    t = -(plane.GetNormal().Dot(ray.origin) + plane.GetD()) / den;
    return true;
}

// Bit for bit, so that an object registered again counts as unchanged only
// when every result made from it would be the same.
template <class Value>
bool Same(const Value& a, const Value& b)
{
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

bool SameExtent(const BoundingBox& a, const BoundingBox& b)
{
    // Compares world extents only; SameShape below compares local extents only.
    return Same(a.GetWorldMin(), b.GetWorldMin()) && Same(a.GetWorldMax(), b.GetWorldMax());
}

bool SameShape(const BoundingBox& a, const BoundingBox& b)
{
    return Same(a.GetLocalMin(), b.GetLocalMin()) && Same(a.GetLocalMax(), b.GetLocalMax());
}

// The excluded ids of one move flagged in the bit set, and unflagged when the
// move ends, however it ends.
class ExcludedFlags {
public:
    // Sets bit id % 64 of word id / 64 for each id below kFlaggedIds, so id 70 sets bit 6 of word
    // 1. beyond ends true only when some id lies past the bit set, and only then does IsExcluded
    // search the list.
    ExcludedFlags(u64* bits, bool& beyond, const std::vector<u32>& excluded)
        : bits_(bits), excluded_(excluded)
    {
        beyond = false;
        for (u32 id : excluded) {
            if (id < Physics::kFlaggedIds)
                bits_[id / 64] |= u64{1} << (id % 64);
            else
                beyond = true;
        }
    }
    // Clears exactly the bits the constructor set. The list is held by reference, so it must
    // outlive the guard, as Move's parameter does.
    ~ExcludedFlags()
    {
        for (u32 id : excluded_) {
            if (id < Physics::kFlaggedIds)
                bits_[id / 64] &= ~(u64{1} << (id % 64));
        }
    }
    ExcludedFlags(const ExcludedFlags&) = delete;
    ExcludedFlags& operator=(const ExcludedFlags&) = delete;

private:
    u64* bits_;
    const std::vector<u32>& excluded_;
};

} // namespace

// Every buffer is sized for its maximum here and never grows. The exclusion words start zeroed, so
// during a move only that move's own ids are set.
Physics::Physics(MessageManager* messages)
    : messages_(messages), contacts_(new PhysicsContact[kMaxContacts]),
      objects_(new PhysicsObject[kMaxObjects]), broadPhase_(kMaxObjects),
      excludedBits_(new u64[kFlaggedIds / 64]()), corners_(new Vector3[kMaxTriangles * 3]),
      planes_(new Plane[kMaxTriangles]), owners_(new u32[kMaxTriangles])
{
    std::fill(corners_.get(), corners_.get() + kMaxTriangles * 3, Vector3(0.0f));
}

PhysicsObject& Physics::NextObject()
{
    // Slots are handed out in order from objectCount_. After ClearObjects the same slots come back
    // with their old contents, which the Add methods compare against.
    if (objectCount_ >= kMaxObjects)
        messages_->LogFatal("Physics: objects buffer overflow");
    return objects_[objectCount_++];
}

// NextObject has already advanced objectCount_, so the slot just filled is objectCount_ - 1.
void Physics::Registered(const PhysicsObject& object) { broadPhase_.Place(objectCount_ - 1, object.worldBox); }

u32 Physics::AddModelObject(Model* model, const Matrix4& transform, u32 id)
{
    PhysicsObject& object = NextObject();
    // A slot that already holds this id, model, transform and local box is left as it is, and
    // Registered is not called again. The return value is the slot number plus one, which is the
    // count after this object.
    if (object.id == id && object.model == model && Same(object.transform, transform) &&
        SameShape(object.box, model->boundingBox))
        return objectCount_;
    object.id = id;
    object.box = model->boundingBox;
    object.model = model;
    object.transformed = true;
    object.transform = transform;
    // The broad phase uses the transformed copy, while box keeps the model's extent for the next
    // comparison.
    object.worldBox = object.box;
    object.worldBox.SetTransform(transform);
    Registered(object);
    return objectCount_;
}

u32 Physics::AddTransformedObject(const BoundingBox& box, const Matrix4& transform, u32 id)
{
    PhysicsObject& object = NextObject();
    if (object.id == id && object.model == nullptr && object.transformed && Same(object.transform, transform) &&
        SameShape(object.box, box) && SameExtent(object.box, box))
        return objectCount_;
    object.id = id;
    object.box = box;
    object.model = nullptr;
    object.transformed = true;
    object.transform = transform;
    object.worldBox = box;
    object.worldBox.SetTransform(transform);
    // Stretching the world box by kDepthReach along z lets any move's swept box meet this object
    // whatever the sphere's height. For example, a box spanning z 0 to 2 is found from z -1000 to
    // 1002.
    object.worldBox.SetMinMax(object.worldBox.GetWorldMin() - Vector3(0.0f, 0.0f, kDepthReach),
                              object.worldBox.GetWorldMax() + Vector3(0.0f, 0.0f, kDepthReach));
    Registered(object);
    return objectCount_;
}

// A static box is read only through its world extent.
void Physics::AddStaticObject(const BoundingBox& box, u32 id)
{
    PhysicsObject& object = NextObject();
    // Only the world extent is compared, since a static object is never transformed.
    if (object.id == id && object.model == nullptr && !object.transformed && SameExtent(object.worldBox, box))
        return;
    object.id = id;
    object.box = box;
    object.model = nullptr;
    object.transformed = false;
    object.worldBox = box;
    Registered(object);
}

bool Physics::IsListed(u32 id, const std::vector<u32>& excluded)
{
    // Linear search, reached only for ids at or above kFlaggedIds.
    return std::find(excluded.begin(), excluded.end(), id) != excluded.end();
}

// In table order.
void Physics::AddNearTriangles(const BoundingBox& swept, const std::vector<u32>& excluded)
{
    // The broad phase offers slots among the first objectCount_, and excluded ids are skipped
    // before any triangle is built. Triangle order matters, because Record keeps the first of
    // several equally near contacts.
    broadPhase_.ForEachNear(swept, objectCount_, [&](u32 slot) {
        if (!IsExcluded(objects_[slot].id, excluded))
            AddObjectTriangles(objects_[slot]);
    });
}

bool Physics::Move(float radius, const Vector3& position, const Vector2& displacement,
                   const std::vector<u32>& excluded, Vector2& newPosition, Plane& plane, u32& objectId)
{
    collided_ = false;
    // The negated comparison sends a NaN radius down this path as well.
    if (!(radius > 0.0f)) {
        newPosition = Vector2(position.x, position.y);
        return false;
    }
    radius_ = radius;
    const Vector3 scale(radius);
    // Dividing by the radius turns the sphere into a unit sphere. A radius of 2 at (10, 0, 5)
    // moving (4, 0) gives origin (5, 0, 2.5) and direction (2, 0, 0). Triangles are divided by the
    // same radius as they are added.
    const Ray ray(position / scale, Vector3(displacement.x / radius, displacement.y / radius, 0.0f));
    MotionState state;

    const Vector3 d(displacement.x, displacement.y, 0.0f);
    // These are cubes of half-size radius around the start and the end. In the example above they
    // span (8, -2, 3) to (16, 2, 7) before the 1.1 scaling. The z range is the sphere's own, which
    // is why transformed boxes are stretched in depth.
    const Vector3 corners[4] = {position + scale, position - scale, position + scale + d, position - scale + d};
    const BoundingBox swept = BoundingBox(4, corners).GetScaled(1.1f);

    // Triangles are rebuilt on every move, and radius_ must already be set because each added
    // corner is divided by it.
    triangleCount_ = 0;
    // The bits must be set before AddNearTriangles reads them through IsExcluded.
    const ExcludedFlags flags(excludedBits_.get(), excludedBeyondBits_, excluded);
    AddNearTriangles(swept, excluded);

    Sweep(ray, state);
    // Converts back to world units; the z of the result is dropped.
    const Vector3 moved = state.position * scale;
    newPosition = Vector2(moved.x, moved.y);
    if (collided_) {
        plane = contactPlane_;
        objectId = hitObjectId_;
    }
    return collided_;
}

void Physics::AddObjectTriangles(const PhysicsObject& object)
{
    // Models supply their own triangles, and every other object is treated as a box of twelve.
    if (object.model != nullptr)
        AddModelTriangles(object);
    else
        AddBoxTriangles(object);
}

u32 Physics::CountTriangles(const Model& model)
{
    const u32 indexCount = model.GetIndexBuffer().GetIndexCount();
    if ((model.GetFlags() & Model::kTriangleList) != 0)
        return indexCount / 3;
    // A list of 9 indices gives 3 triangles and a strip of 8 gives 6; fewer than 3 indices give
    // none.
    return indexCount < 3 ? 0 : indexCount - 2;
}

// Strips keep one winding for every triangle, as the model files are made.
void Physics::AddModelTriangles(const PhysicsObject& object)
{
    const IndexBuffer& indices = object.model->GetIndexBuffer();
    const VertexBuffer& vertices = object.model->GetVertexBuffer();
    const bool list = (object.model->GetFlags() & Model::kTriangleList) != 0;
    const u32 count = CountTriangles(*object.model);
    const u32 stride = vertices.GetStride();
    const auto corner = [&](u32 position) {
        float p[3];
        // Reads the first three floats of the vertex the index names, at stride bytes per vertex,
        // so positions must lead each vertex.
        std::memcpy(p, vertices.GetData() + static_cast<std::size_t>(indices.ReadIndex(position)) * stride,
                    sizeof p);
        const Vector3 point(p[0], p[1], p[2]);
        return object.transformed ? object.transform.TransformPoint(point) : point;
    };
    for (u32 i = 0; i < count; ++i) {
        // In a list each triangle has three indices of its own. In a strip, triangle i starts at
        // index i and shares two indices with its neighbour.
        const u32 first = list ? 3 * i : i;
        AddTriangle(corner(first), corner(first + 1), corner(first + 2), object.id);
    }
}

void Physics::AddBoxTriangles(const PhysicsObject& object)
{
    // Uses box rather than worldBox, so a transformed object gets its untransformed box turned by
    // the transform, and the depth stretch plays no part here.
    const Vector3& a = object.box.GetWorldMin();
    const Vector3& b = object.box.GetWorldMax();
    Vector3 c[8] = {
        Vector3(b.x, b.y, b.z), Vector3(b.x, b.y, a.z), Vector3(a.x, b.y, a.z), Vector3(a.x, b.y, b.z),
        Vector3(a.x, a.y, a.z), Vector3(b.x, a.y, a.z), Vector3(b.x, a.y, b.z), Vector3(a.x, a.y, b.z),
    };
    // Each corner is brought to unit-sphere space once for its six triangles.
    for (Vector3& corner : c)
        corner = (object.transformed ? object.transform.TransformPoint(corner) : corner) / radius_;
    // The order of each triple makes every face look outwards.
    static constexpr int kFaces[kBoxTriangles][3] = {
        {0, 1, 2}, {2, 3, 0}, {4, 5, 6}, {6, 7, 4}, {3, 2, 4}, {4, 7, 3},
        {5, 1, 0}, {0, 6, 5}, {6, 0, 3}, {7, 6, 3}, {2, 1, 5}, {2, 5, 4},
    };
    for (const auto& face : kFaces)
        AddUnitTriangle(c[face[0]], c[face[1]], c[face[2]], object.id);
}

void Physics::AddTriangle(const Vector3& c1, const Vector3& c2, const Vector3& c3, u32 id)
{
    // Scales the corners into unit-sphere space before storing them.
    AddUnitTriangle(c1 / radius_, c2 / radius_, c3 / radius_, id);
}

void Physics::AddUnitTriangle(const Vector3& c1, const Vector3& c2, const Vector3& c3, u32 id)
{
    // Storage is fixed at kMaxTriangles, and an overflow is reported as fatal through the message
    // manager.
    if (triangleCount_ >= kMaxTriangles)
        messages_->LogFatal("Physics: triangles buffer overflow");
    Vector3* stored = &corners_[triangleCount_ * 3];
    stored[0] = c1;
    stored[1] = c2;
    stored[2] = c3;
    // The plane is computed from the stored unit-space corners, and the owner id is kept alongside
    // so a hit can be traced back to its object.
    planes_[triangleCount_].SetFromTriangle(stored);
    owners_[triangleCount_] = id;
    ++triangleCount_;
}

void Physics::SelectTriangle(u32 index)
{
    // Sets the triangle that IsPointInCurrentTriangle, ClosestPointOnPerimeter and the Find
    // methods read through current_ and currentPlane_.
    current_ = &corners_[index * 3];
    currentPlane_ = &planes_[index];
}

void Physics::Sweep(const Ray& ray, MotionState& state)
{
    state.SetPosition(ray.origin);
    const Vector3 velocity = state.SetVelocity(ray.direction).velocity;
    FindContacts(state);
    // Any recorded contact counts as a collision, including an embedding already present at the
    // start.
    collided_ = contactCount_ > 0;
    if (!collided_) {
        // With no contact, the sphere covers the whole step.
        state.position += state.velocity;
        return;
    }
    const PhysicsContact& first = contacts_[0];
    if (first.kind == PhysicsContact::kEmbedded) {
        // For an embedding, distance is minus the depth and the plane's normal runs from the
        // touched point toward the centre, so this pushes the sphere out by that depth. A depth of
        // 0.3 moves it 0.3 along the normal. D is multiplied by radius_ to bring the plane back to
        // world units; a uniform scale leaves the normal unchanged.
        state.position -= first.plane.GetNormal() * first.distance;
        contactPlane_.Set(first.plane.GetA(), first.plane.GetB(), first.plane.GetC(), first.plane.GetD() * radius_);
    } else {
        // Otherwise the sphere stops where it first touches, distance along the unit direction.
        // The reported plane is the touched triangle's own, scaled back to world units, even for
        // edge and corner contacts.
        state.position += velocity.GetNormalized() * first.distance;
        const Vector3* c = &corners_[first.triangle * 3];
        contactPlane_.SetFromPoints(c[0] * radius_, c[1] * radius_, c[2] * radius_);
    }
    hitTriangle_ = first.triangle;
    hitObjectId_ = owners_[hitTriangle_];
    state.velocity = velocity;
}

void Physics::FindContacts(const MotionState& state)
{
    // Each triangle is made current in turn, and the search stops early once Record reports the
    // buffer full.
    contactCount_ = 0;
    const Vector3& p = state.position;
    const Vector3& v = state.velocity;
    const Vector3 u = v.GetNormalized();
    for (u32 i = 0; i < triangleCount_; ++i) {
        SelectTriangle(i);
        PhysicsContact candidate;
        candidate.triangle = i;
        if (!FindContact(p, v, u, candidate))
            continue;
        if (Record(candidate))
            return;
    }
}

bool Physics::FindContact(const Vector3& p, const Vector3& v, const Vector3& u, PhysicsContact& candidate) const
{
    // Only front faces count.
    const float height = currentPlane_->GetDistance(p);
    if (height <= 0.0f)
        return false;
    Vector3 q;
    // Embedding is checked first and takes no travel. Its distance, the gap to the nearest point
    // minus 1, is negative, so it outranks every contact ahead.
    if (IsSphereEmbedded(p, 1.0f, q)) {
        candidate.kind = PhysicsContact::kEmbedded;
        candidate.point = q;
        candidate.distance = (q - p).Length() - 1.0f;
        candidate.plane.SetNormalAndPoint(p - q, q);
        return true;
    }
    const Vector3& normal = currentPlane_->GetNormal();
    // s is the sphere's point nearest the plane, and the first place it meets the plane along u is
    // where the face is reached.
    const Vector3 s = p - normal;
    float t = 0.0f;
    Vector3 h;
    // A hit slightly behind s, by up to kSnap, still counts as a touch at the start.
    if (RayParameter(*currentPlane_, Ray(s, u), t) && t > -kSnap) {
        h = s + u * t;
    } else if (height < 1.0f) {
        // The sphere already reaches through the plane: it touches the face
        // now, or may still meet the triangle's edges and corners.
        h = p - normal * height;
        t = 0.0f;
    } else {
        return false;
    }
    // If h lies inside the triangle, the face itself is hit; if it lies outside, h decides which
    // edge or corner to test.
    if (IsPointInCurrentTriangle(h)) {
        candidate.kind = PhysicsContact::kFace;
        candidate.point = h;
        candidate.distance = t;
        candidate.plane = *currentPlane_;
    } else if (!FindPerimeterContact(p, v, u, h, candidate)) {
        return false;
    }
    // Every candidate that is not embedded passes through Admit before it is returned.
    return Admit(candidate, v, u);
}

bool Physics::FindPerimeterContact(const Vector3& p, const Vector3& v, const Vector3& u, const Vector3& h,
                                   PhysicsContact& candidate) const
{
    Vector3 a, b;
    bool onEdge = false;
    // c is the nearest point of the triangle's outline to h. When onEdge is true, a and b are the
    // ends of the edge it lies on.
    const Vector3 c = ClosestPointOnPerimeter(h, a, b, onEdge);
    if (onEdge)
        return FindEdgeContact(p, u, a, b, c, candidate);

    float t = 0.0f;
    // Casting back from the corner against the unit sphere gives how far the sphere travels along
    // u before its surface reaches the corner. w is the point on the sphere where that happens.
    if (!IntersectRaySphere(Ray(c, -u), p, t))
        return false;
    const Vector3 w = c - u * t;
    candidate.plane.SetNormalAndPoint(p - w, c);
    const Plane& plane = candidate.plane;
    // Refused when the sphere moves away from the corner, when the corner's contact normal opposes
    // the face's normal, or when a or b lies in front of that plane.
    if (v.Dot(p - c) > 0.0f || plane.GetNormal().Dot(currentPlane_->GetNormal()) < 0.0f ||
        plane.GetDistance(a) > 0.0f || plane.GetDistance(b) > 0.0f)
        return false;
    candidate.kind = PhysicsContact::kVertex;
    candidate.point = c;
    candidate.distance = t;
    return true;
}

bool Physics::FindEdgeContact(const Vector3& p, const Vector3& u, const Vector3& a, const Vector3& b,
                              const Vector3& c, PhysicsContact& candidate) const
{
    const Vector3 edge = b - a;
    Plane e1;
    // e1 holds the edge and the direction of motion, and only a centre within the unit radius of
    // it can sweep into the edge.
    e1.SetNormalAndPoint(u.Cross(edge.GetNormalized()), b);
    const Vector3 projected = e1.ProjectPoint(p);
    if ((projected - p).Length() > 1.0f - kTolerance)
        return false;
    // q is the foot of the projected centre on the edge's line, and hit is the sphere's point
    // facing it.
    const Vector3 q = ClosestPointOnLine(a, b, projected);
    float t = 0.0f;
    const Vector3 towards = (projected - q).GetNormalized();
    if (!IntersectRaySphere(Ray(q, towards), p, t))
        return false;
    const Vector3 hit = q + towards * t;

    Plane e2;
    // e2 contains the edge and is crossed by u. Where the ray from hit meets e2 must lie between a
    // and b; otherwise the sphere passes beyond the edge's end.
    e2.SetNormalAndPoint(edge.Cross(u).Cross(edge).GetNormalized(), a);
    // The parameter stays the sphere's when the ray runs parallel to the plane.
    e2.IntersectRay(Ray(hit, u), t);
    if (!IsPointOnSegment(a, b, hit + u * t))
        return false;

    candidate.plane.SetNormalAndPoint(p - hit, c);
    const Vector3 centroid = (current_[0] + current_[1] + current_[2]) / 3.0f;
    // Refused when the triangle's centroid lies in front of the edge contact plane, or when that
    // plane's normal opposes the face's normal.
    if (candidate.plane.GetDistance(centroid) > 0.0f ||
        candidate.plane.GetNormal().Dot(currentPlane_->GetNormal()) < 0.0f)
        return false;
    float travel = 0.0f;
    // Travel is measured from hit to the contact plane along u, and more than kSnap behind the
    // start is refused.
    if (!RayParameter(candidate.plane, Ray(hit, u), travel) || travel <= -kSnap)
        return false;
    candidate.kind = PhysicsContact::kEdge;
    candidate.point = c;
    candidate.distance = travel;
    return true;
}

bool Physics::Admit(PhysicsContact& candidate, const Vector3& v, const Vector3& u) const
{
    if (candidate.kind == PhysicsContact::kEmbedded)
        return true;
    // Near-zero gaps are snapped to zero so that resting contacts compare as equal in Record.
    if (std::fabs(candidate.distance) < kSnap)
        candidate.distance = 0.0f;
    // A contact farther away than this step's length is out of reach. In unit space a displacement
    // of 1 with radius 2 has length 0.5, so a contact at 0.6 is dropped.
    if (candidate.distance > v.Length())
        return false;
    // Only surfaces the sphere moves into count; a normal at right angles to u, or along it, is
    // dropped.
    return candidate.plane.GetNormal().Dot(u) < 0.0f;
}

bool Physics::Record(const PhysicsContact& candidate)
{
    // Keeps the set of contacts at the nearest distance found so far. A candidate within
    // kTolerance of that distance joins unless its normal nearly matches one already kept; a
    // nearer candidate replaces the set, and a farther one is dropped. With contacts at 0.5, a
    // candidate at 0.3 leaves only itself, while one at 0.50005 with a new normal is added.
    if (contactCount_ > 0) {
        const float d0 = contacts_[0].distance;
        if (std::fabs(candidate.distance - d0) <= kTolerance) {
            for (u32 i = 0; i < contactCount_; ++i) {
                if (contacts_[i].plane.GetNormal().Dot(candidate.plane.GetNormal()) > 1.0f - kTolerance)
                    return false;
            }
        } else if (candidate.distance < d0) {
            contactCount_ = 0;
        } else {
            return false;
        }
    }
    contacts_[contactCount_++] = candidate;
    // Reaching kMaxContacts ends FindContacts.
    return contactCount_ >= kMaxContacts;
}

bool Physics::IsSphereEmbedded(const Vector3& centre, float radius, Vector3& point) const
{
    // Touching at exactly the radius is not embedded; the margin is kTolerance.
    const float d = currentPlane_->GetDistance(centre);
    if (d > radius - kTolerance)
        return false;
    point = centre - currentPlane_->GetNormal() * d;
    // A projection of the centre that falls inside the triangle decides at once. Otherwise the
    // outline point nearest that projection is measured from the centre, and point leaves holding
    // the touched point.
    if (IsPointInCurrentTriangle(point))
        return true;
    Vector3 start, end;
    bool onEdge = false;
    point = ClosestPointOnPerimeter(point, start, end, onEdge);
    return (point - centre).Length() <= radius - kTolerance;
}

bool Physics::IsPointInCurrentTriangle(const Vector3& point) const
{
    return IsPointInTriangle(*currentPlane_, current_[0], current_[1], current_[2], point);
}

bool Physics::IntersectRaySphere(const Ray& ray, const Vector3& centre, float& t)
{
    // The sphere has radius 1, and ray.direction is taken as unit length. d is 1 minus the squared
    // distance from the centre to the line, so a negative d means a miss. t is the nearer
    // crossing: an origin 3 from the centre, aimed straight at it, gives w = 3, d = 1 and t = 2.
    const Vector3 q = centre - ray.origin;
    const float c = q.Length();
    const float w = q.Dot(ray.direction);
    const float d = 1.0f - (c * c - w * w);
    if (d < 0.0f) {
        t = 0.0f;
        return false;
    }
    t = w - std::sqrt(d);
    return true;
}

Vector3 Physics::ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point, bool& onEdge)
{
    // Projects onto the segment's direction. Beyond either end, that end itself is returned and
    // onEdge stays false.
    const Vector3 v = (b - a).GetNormalized();
    const float t = v.Dot(point - a);
    onEdge = false;
    if (t < 0.0f)
        return a;
    if (t > (b - a).Length())
        return b;
    onEdge = true;
    return a + v * t;
}

Vector3 Physics::ClosestPointOnLine(const Vector3& a, const Vector3& b, const Vector3& point)
{
    // The result is not clamped and may lie past a or b.
    const Vector3 v = (b - a).GetNormalized();
    return a + v * v.Dot(point - a);
}

Vector3 Physics::ClosestPointOnPerimeter(const Vector3& point, Vector3& start, Vector3& end, bool& onEdge) const
{
    // Tests the three edges in order, and on a tie the earlier edge stays.
    Vector3 best(0.0f);
    float bestDistance = 0.0f;
    int bestEdge = -1;
    for (int i = 0; i < 3; ++i) {
        bool flag = false;
        const Vector3 candidate = ClosestPointOnSegment(current_[i], current_[(i + 1) % 3], point, flag);
        const float distance = (candidate - point).Length();
        if (bestEdge < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
            bestEdge = i;
            onEdge = flag;
        }
    }
    const int startIndex = bestEdge;
    const int endIndex = (bestEdge + 1) % 3;
    // On an edge, start and end are that edge's corners. Otherwise they are current_[bestEdge] and
    // the corner that follows bestEdge + 1.
    if (onEdge) {
        start = current_[startIndex];
        end = current_[endIndex];
    } else {
        // The corners around the one that closes the kept edge.
        start = current_[startIndex];
        end = current_[(endIndex + 1) % 3];
    }
    return best;
}

// For x on the line through a and b, the two vectors point in opposite directions only between
// them: with a at 0 and b at 2, x at 1 gives -1 and x at 3 gives 3.
bool Physics::IsPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& x) { return (a - x).Dot(b - x) <= 0.0f; }

} // namespace Halvard
