// The copy through a component's table: every field it lists, the colour's four channels
// included, and nothing else; the members a copy names keep what the target holds. And the
// checks the build makes of the inspector's places and widget identifiers, on broken tables.
#include "core/ComponentFields.h"

#include <gtest/gtest.h>

#include <tuple>

// A component of three shown fields at the given places, and one whose one widget has the
// given number and name as its identifier: tables that the tests may break at will.
template <int A, int B, int C>
struct Gauge {
    float low = 0.0f;
    float high = 0.0f;
    float step = 0.0f;
};

template <int A, int B, int C>
struct Engine::ComponentFields<Gauge<A, B, C>> {
    static constexpr auto fields = std::make_tuple(Member(&Gauge<A, B, C>::low).Inspector(Shown(A, InspectorWidget::Drag, "L", -1)),
                                                   Member(&Gauge<A, B, C>::high).Inspector(Shown(B, InspectorWidget::Drag, "H", -1)),
                                                   Member(&Gauge<A, B, C>::step).Inspector(Shown(C, InspectorWidget::Drag, "S", -1)));
};

inline constexpr char NoName[] = "";

template <int Number, const char* Name>
struct Dial {
    float turn = 0.0f;
};

template <int Number, const char* Name>
struct Engine::ComponentFields<Dial<Number, Name>> {
    static constexpr auto fields = std::make_tuple(Member(&Dial<Number, Name>::turn).Inspector(
        Name[0] == '\0' ? Shown(0, InspectorWidget::Drag, "T", Number) : Shown(0, InspectorWidget::Drag, "T", Name)));
};

inline constexpr char BodyTypePopup[] = "rbBodyType";
inline constexpr char OwnPopup[] = "dialTurn";

namespace {

using Engine::CopyFields;
using Engine::Range;
using Engine::RigidBody;
using Engine::Sprite;

TEST(ComponentFields, CopyFieldsTakesEveryFieldOfTheTableAndNothingOutsideIt)
{
    Sprite source;
    source.owner = 4;
    source.MeshIndex = 2;
    source.Color[0] = 0.1f;
    source.Color[3] = 0.4f;
    source.Texture = "Crate.png";
    Sprite copy;
    copy.owner = 9;
    CopyFields(source, copy);
    EXPECT_EQ(copy.MeshIndex, 2);
    EXPECT_FLOAT_EQ(copy.Color[0], 0.1f);
    EXPECT_FLOAT_EQ(copy.Color[1], 1.0f);
    EXPECT_FLOAT_EQ(copy.Color[3], 0.4f);
    EXPECT_EQ(copy.Texture, "Crate.png");
    EXPECT_EQ(copy.owner, 9u);  // the owner is the copy's own

    Range enemy;
    enemy.range = 300.0f;
    enemy.speed = 700.0f;
    enemy.fireInterval = 50;
    Range made;
    CopyFields(enemy, made);
    EXPECT_FLOAT_EQ(made.range, 300.0f);
    EXPECT_FLOAT_EQ(made.speed, 700.0f);
    EXPECT_EQ(made.fireInterval, 2000);  // not a field of the table
}

TEST(ComponentFields, MembersACopyKeepsStayAsTheTargetHoldsThem)
{
    RigidBody source;
    source.BodyType = 1;
    source.ColliderType = 1;
    source.left = -3.0f;
    source.top = 4.0f;
    source.right = 3.0f;
    source.bottom = -4.0f;
    source.Weight = 0.5f;
    source.Ghost = true;
    RigidBody copy;
    copy.Weight = 0.25f;
    CopyFields<&RigidBody::BodyType, &RigidBody::Weight>(source, copy);
    EXPECT_EQ(copy.BodyType, 0);
    EXPECT_FLOAT_EQ(copy.Weight, 0.25f);
    EXPECT_EQ(copy.ColliderType, 1);
    EXPECT_FLOAT_EQ(copy.left, -3.0f);
    EXPECT_FLOAT_EQ(copy.top, 4.0f);
    EXPECT_FLOAT_EQ(copy.right, 3.0f);
    EXPECT_FLOAT_EQ(copy.bottom, -4.0f);
    EXPECT_TRUE(copy.Ghost);
}

}  // namespace

// A panel draws its rows by place and stops at the first place no field takes: the build
// refuses a table whose places are not 0, 1, 2, ... each once (fields not shown, at -1, aside).
TEST(ComponentFields, InspectorPlacesMustRunFromZeroWithoutAGapOrARepeat)
{
    using Engine::InspectorPlacesFollowOn;
    struct Case {
        const char* places;
        bool accepted;
        bool expected;
    };
    const Case cases[] = {
        {"0 1 2", InspectorPlacesFollowOn<Gauge<0, 1, 2>>(), true},
        {"2 0 1", InspectorPlacesFollowOn<Gauge<2, 0, 1>>(), true},
        {"0 -1 1", InspectorPlacesFollowOn<Gauge<0, -1, 1>>(), true},
        {"0 2 3 (a gap)", InspectorPlacesFollowOn<Gauge<0, 2, 3>>(), false},
        {"1 2 3 (no place 0)", InspectorPlacesFollowOn<Gauge<1, 2, 3>>(), false},
        {"0 1 1 (a repeat)", InspectorPlacesFollowOn<Gauge<0, 1, 1>>(), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.accepted, test.expected) << test.places;
}

// Two widgets with one identifier share their state: the build refuses a number or a name that
// another panel's widget has.
TEST(ComponentFields, InspectorWidgetIdentifiersMustDifferAcrossThePanels)
{
    using Engine::ComponentList;
    using Engine::InspectorIdsDistinct;
    using Engine::RigidBody;
    using Engine::Transform;
    struct Case {
        const char* identifier;
        bool accepted;
        bool expected;
    };
    const Case cases[] = {
        {"12", InspectorIdsDistinct(ComponentList<Transform, RigidBody, Dial<12, NoName>>()), true},
        {"dialTurn", InspectorIdsDistinct(ComponentList<Transform, RigidBody, Dial<-1, OwnPopup>>()), true},
        {"5 (Transform's Z)", InspectorIdsDistinct(ComponentList<Transform, RigidBody, Dial<5, NoName>>()), false},
        {"rbBodyType (a RigidBody popup)", InspectorIdsDistinct(ComponentList<Transform, RigidBody, Dial<-1, BodyTypePopup>>()), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.accepted, test.expected) << test.identifier;
}
