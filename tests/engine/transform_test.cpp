/*
 * Checks that a Transform's world pose, and its count of pose changes, stay right as poses and
 * parents change. The Fresh functions work a pose out from local values alone, and the first suite
 * compares them with what each Transform returns after one named change. The second suite compares
 * the rise in poseChanges() with an expected number per object. Both build the same tree, top over
 * middle over leaf with other as a second root, and read it before the change, because the checks
 * depend on that earlier state. The last test compares SetPositionAndRotation with two separate
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace furrow {
namespace {

// The world pose worked out afresh from the local poses, root first.
Vector3 FreshScale(const Transform& t) {
  // Scales multiply axis by axis up the parent chain, with rotation left out. With top at {2, 2,
  // 2} and middle at {0.1, 1, 3}, middle comes to {0.2, 2, 6}.
  Vector3 s = Vector3::One();
  for (const Transform* p = &t; p; p = p->parent()) {
    Vector3 l = p->localScale();
    s = {s.x * l.x, s.y * l.y, s.z * l.z};
  }
  return s;
}
// The parent's rotation goes on the left, and the product is normalized at each level below the
// root. A root's rotation is returned as it stands. The tests compare with EXPECT_EQ, so leaving
// out a normalizing step here could change the last bits and fail them.
Quaternion FreshRotation(const Transform& t) {
  return t.parent() ? (FreshRotation(*t.parent()) * t.localRotation()).Normalized()
                    : t.localRotation();
}
// The local position is scaled by the parent's whole scale, then turned by the parent's rotation,
// then added to the parent's position. With top scaled by 2, middle's {0.5, 0, 1} becomes {1, 0,
// 2} before it is turned.
Vector3 FreshPosition(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return t.localPosition();
  Vector3 s = FreshScale(*p);
  Vector3 l = t.localPosition();
  // Adding zero changes no value but turns a -0 into +0, so the sum does not come out as -0 even
  // where the parent's position holds one.
  return FreshPosition(*p) +
         (FreshRotation(*p) * Vector3{l.x * s.x, l.y * s.y, l.z * s.z} + Vector3::Zero());
}

// One change to the tree. The name becomes part of the test's name, so it must be unique and made
// of letters and digits, without spaces.
struct PoseChange {
  std::string name;
  std::function<void(Transform& top, Transform& middle, Transform& leaf, Transform& other)> apply;
};

// GoogleTest finds this by argument lookup and prints the name in its messages, as a std::function
// has no readable form.
void PrintTo(const PoseChange& change, std::ostream* out) { *out << change.name; }

class KeptPoseTest : public ::testing::TestWithParam<PoseChange> {};

// Every pose is read (and so kept) before the change and read again after it: what is read
// must be exactly what a fresh walk from the root gives.
TEST_P(KeptPoseTest, ReadsAfterAChangeEqualAFreshWalk) {
  World world;
  Transform& top = world.CreateObject("Top").transform();
  Transform& middle = world.CreateObject("Middle", &top).transform();
  Transform& leaf = world.CreateObject("Leaf", &middle).transform();
  Transform& other = world.CreateObject("Other").transform();
  top.SetLocalPosition({3, 1, -2});
  top.SetLocalRotation(Quaternion::Euler(0, 30, 0));
  top.SetLocalScale({2, 2, 2});
  middle.SetLocalPosition({0.5f, 0, 1});
  middle.SetLocalRotation(Quaternion::Euler(10, 0, 5));
  // An uneven scale between rotated objects makes the order of scaling and turning matter, so a
  // mix-up shows in leaf's position.
  middle.SetLocalScale({0.1f, 1, 3});
  leaf.SetLocalPosition({1, 2, 3});
  leaf.SetLocalRotation(Quaternion::Euler(0, -45, 0));
  other.SetLocalPosition({-7, 0, 4});
  other.SetLocalRotation(Quaternion::Euler(0, 90, 0));

  std::vector<Transform*> all{&top, &middle, &leaf, &other};
  // These reads must come before apply. Without them a pose could be worked out for the first time
  // after the change, and a stale kept value would go unnoticed.
  for (Transform* t : all) {
    (void)t->position();
    (void)t->rotation();
  }
  GetParam().apply(top, middle, leaf, other);
  // The objects a change should not touch are checked too.
  for (Transform* t : all) {
    SCOPED_TRACE(t->gameObject().name());
    EXPECT_EQ(t->position(), FreshPosition(*t));
    EXPECT_EQ(t->rotation(), FreshRotation(*t));
    EXPECT_EQ(t->lossyScale(), FreshScale(*t));
    Vector3 local{0.25f, -1, 2};
    // A point in t's space is treated like a child's local position, so t's own scale counts here.
    // In MiddleScales middle's scale is {8, 1, 2}, and the point becomes {2, -1, 4} before it is
    // turned.
    EXPECT_EQ(t->TransformPoint(local),
              FreshPosition(*t) + (FreshRotation(*t) * Vector3{local.x * FreshScale(*t).x,
                                                               local.y * FreshScale(*t).y,
                                                               local.z * FreshScale(*t).z} +
                                   Vector3::Zero()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPoseTest,
    ::testing::Values(
        PoseChange{"TopMoves",
                   [](Transform& top, Transform&, Transform&, Transform&) {
                     top.SetPosition({9, 9, 9});
                   }},
        PoseChange{"TopTurns",
                   [](Transform& top, Transform&, Transform&, Transform&) {
                     top.SetLocalRotation(Quaternion::Euler(0, 75, 20));
                   }},
        PoseChange{"MiddleScales",
                   [](Transform&, Transform& middle, Transform&, Transform&) {
                     middle.SetLocalScale({4, 0.5f, 1});
                   }},
        PoseChange{"TopScalesToOne", [](Transform& top, Transform&, Transform&,
                                        Transform&) { top.SetLocalScale(Vector3::One()); }},
        PoseChange{"OtherScalesAfterTakingMiddle",
                   [](Transform&, Transform& middle, Transform& leaf, Transform& other) {
                     // Leaf's scale is read between the two changes so that it is kept under the
                     // new parent. The scaling of other must then reach leaf through the link just
                     // made, giving middle {0.3, 0.5, 3}.
                     middle.SetParent(&other, false);
                     (void)leaf.lossyScale();
                     other.SetLocalScale({3, 0.5f, 1});
                   }},
        PoseChange{"TopTurnsAroundAPoint",
                   [](Transform& top, Transform&, Transform&, Transform&) {
                     // Top stands at {3, 1, -2}, off the upright axis through {1, 0, 1}, so this
                     // one call both moves and turns it.
                     top.RotateAround({1, 0, 1}, Vector3::Up(), 33);
                   }},
        PoseChange{"MiddleMovesUnderOtherKeepingItsPose",
                   [](Transform&, Transform& middle, Transform&, Transform& other) {
                     // Keeping the world pose means new local values. The fresh walk starts from
                     // those, so this case checks that the two agree, not that middle stayed where
                     // it was.
                     middle.SetParent(&other, true);
                   }},
        PoseChange{"MiddleMovesUnderOtherKeepingItsLocalPose",
                   [](Transform&, Transform& middle, Transform&, Transform& other) {
                     middle.SetParent(&other, false);
                   }},
        PoseChange{"MiddleBecomesARoot", [](Transform&, Transform& middle, Transform&,
                                            Transform&) { middle.SetParent(nullptr, false); }},
        PoseChange{"OtherMovesAfterTakingMiddle",
                   [](Transform&, Transform& middle, Transform&, Transform& other) {
                     middle.SetParent(&other, false);
                     (void)middle.position();
                     other.SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, -60, 0));
                   }}),
    [](const ::testing::TestParamInfo<PoseChange>& info) { return info.param.name; });

// How many times each of top, middle (under top), leaf (under middle) and other is told its
// world pose changed.
struct CountedChange {
  std::string name;
  std::function<void(Transform& top, Transform& middle, Transform& other)> apply;
  // Expected rises, not totals. A change that told the subtree twice would give 2 where 1 stands.
  int top, middle, leaf, other;
};

void PrintTo(const CountedChange& change, std::ostream* out) { *out << change.name; }

class PoseChangeCountTest : public ::testing::TestWithParam<CountedChange> {};

// A change reaches the subtree once; setting the bits a pose already has reaches nobody.
TEST_P(PoseChangeCountTest, EachChangeReachesTheSubtreeOnce) {
  World world;
  Transform& top = world.CreateObject("Top").transform();
  Transform& middle = world.CreateObject("Middle", &top).transform();
  Transform& leaf = world.CreateObject("Leaf", &middle).transform();
  Transform& other = world.CreateObject("Other").transform();
  top.SetPositionAndRotation({3, 1, -2}, Quaternion::Euler(0, 30, 0));
  middle.SetPositionAndRotation({4, 0, 1}, Quaternion::Euler(10, 0, 5));
  std::vector<Transform*> all{&top, &middle, &leaf, &other};
  std::vector<std::uint32_t> before;
  // The setup above has already raised the counts, so they are noted here and only the difference
  // is compared.
  for (Transform* t : all) before.push_back(t->poseChanges());
  GetParam().apply(top, middle, other);
  // Must keep the order of the vector all, as the loop pairs them by index.
  const std::vector<int> expected{GetParam().top, GetParam().middle, GetParam().leaf,
                                  GetParam().other};
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->gameObject().name());
    EXPECT_EQ(all[i]->poseChanges() - before[i], static_cast<std::uint32_t>(expected[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PoseChangeCountTest,
    ::testing::Values(
        CountedChange{"MiddleMovesAndTurns",
                      [](Transform&, Transform& middle, Transform&) {
                        // Position and rotation both change, yet middle and leaf are each told
                        // once.
                        middle.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
                      },
                      0, 1, 1, 0},
        CountedChange{"TopTurns",
                      [](Transform& top, Transform&, Transform&) {
                        top.SetRotation(Quaternion::Euler(0, 60, 0));
                      },
                      1, 1, 1, 0},
        CountedChange{"TopPutWhereItIs",
                      [](Transform& top, Transform&, Transform&) {
                        // A root's world pose is its local pose, so the same bits are written
                        // back. For a child, the way through its parent could round to different
                        // ones.
                        top.SetPositionAndRotation(top.position(), top.rotation());
                      },
                      0, 0, 0, 0},
        CountedChange{"MiddleGivenItsOwnLocalPose",
                      [](Transform&, Transform& middle, Transform&) {
                        middle.SetLocalPosition(middle.localPosition());
                        middle.SetLocalRotation(middle.localRotation());
                        middle.SetLocalScale(middle.localScale());
                      },
                      0, 0, 0, 0},
        CountedChange{"OtherScales",
                      [](Transform&, Transform&, Transform& other) {
                        // Scale alone counts as a change of pose, even where position and rotation
                        // stay the same.
                        other.SetLocalScale({2, 2, 2});
                      },
                      0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<CountedChange>& info) { return info.param.name; });

// One notification for both: the same local pose, bit for bit, as setting each in turn.
TEST(SetPositionAndRotation, GivesTheLocalPoseOfSettingEachInTurn) {
  World world;
  Transform& parent = world.CreateObject("Parent").transform();
  parent.SetPositionAndRotation({2, 0, -1}, Quaternion::Euler(5, 40, 0));
  // The turned, unevenly scaled parent makes the conversion to local values do real work: the
  // offset {5, 1, 4} from the parent has to be turned back and divided by this scale.
  parent.SetLocalScale({1, 2, 0.5f});
  Transform& both = world.CreateObject("Both", &parent).transform();
  Transform& each = world.CreateObject("Each", &parent).transform();
  const Vector3 p{7, 1, 3};
  const Quaternion q = Quaternion::Euler(20, -70, 10);
  both.SetPositionAndRotation(p, q);
  each.SetPosition(p);
  each.SetRotation(q);
  EXPECT_EQ(both.localPosition(), each.localPosition());
  EXPECT_EQ(both.localRotation(), each.localRotation());
}

}  // namespace
}  // namespace furrow
