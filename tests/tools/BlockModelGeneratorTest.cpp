/*
 * Tests the block model generator. Each test fills a DataSet with block descriptions, runs
 * GenerateBlockModels, and checks which model (.mlf) and surface (.srf) files it adds. Other tests
 * check the piece geometry from BlockShapeOf and BuildBlockFragments, how new kinds take over the
 * files of a shipped kind, and the runtime_error messages for descriptions the build refuses.
 */
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/level/BlockKinds.h"
#include "tools/data_builder/generators/level/BlockModelGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::HasSubstr;
using Tools::DataSet;

std::string Description(const std::string& kind) { return "data\\game_objects\\blocks\\" + kind + ".xml"; }

// Returns an empty string when the build accepts the set. HasSubstr of any non-empty problem then
// fails, which reports a description that should have been refused.
std::string Refusal(const std::vector<std::pair<std::string, std::string>>& kinds)
{
    DataSet set;
    for (const auto& [kind, text] : kinds)
        set.Add(Description(kind), text);
    try {
        Tools::GenerateBlockModels(set);
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

// Padding elements that raise a description's element count. brick_hard below has block, shader
// and 14 notes, which is 16 and accepted; block plus 16 notes is 17 and refused.
std::string Notes(int count)
{
    std::string notes;
    for (int i = 0; i < count; ++i)
        notes += "<note/>";
    return notes;
}

// A kind described in as many elements as the game reads builds.
TEST(BlockModels, EveryKindGetsItsModelCollisionModelPiecesAndShadersAndTheCommonPiecesFollow)
{
    DataSet set;
    // collision_model="1" is what gives keeper_simple a collision model. A fragment_count of 4
    // gives pieces _00 to _03 and 6 gives _00 to _05, which is why _06 and the collision model of
    // brick_hard are expected to be absent.
    set.Add(Description("keeper_simple"), "<block type=\"ball_keeper\" collision_model=\"1\" fragment_count=\"4\"/>");
    set.Add(Description("brick_hard"),
            "<block strength=\"3\" fragment_count=\"6\"><shader frame_count=\"3\"/>" + Notes(14) + "</block>");
    Tools::GenerateBlockModels(set);
    const std::string models = "data\\game_objects\\blocks\\models\\";
    std::vector<std::string> expected = {models + "keeper_simple.mlf", models + "keeper_simple_collision.mlf",
                                         models + "fragments\\keeper_simple_03.mlf", models + "brick_hard.mlf",
                                         models + "fragments\\brick_hard_05.mlf",
                                         models + "fragments\\common\\fragment_9.mlf"};
    for (const std::string& model : expected) {
        EXPECT_TRUE(set.Contains(model)) << model;
        // Dropping the last three characters keeps the dot, so ".mlf" becomes ".srf".
        EXPECT_TRUE(set.Contains(model.substr(0, model.size() - 3) + "srf")) << model;
    }
    EXPECT_FALSE(set.Contains(models + "brick_hard_collision.mlf"));
    EXPECT_FALSE(set.Contains(models + "fragments\\brick_hard_06.mlf"));
    EXPECT_FALSE(set.Contains(models + "fragments\\common\\fragment_10.mlf"));
}

// A piece flies from where it sat: the pieces fill the block's box exactly.
TEST(BlockModels, ThePiecesOfEveryKindFillItsBoxWithoutOverlapping)
{
    for (const char* name : {"brick_simple", "brick_hard", "keeper_super"}) {
        SCOPED_TRACE(name);
        Tools::BlockKind kind;
        kind.name = name;
        const Tools::BlockShape& shape = Tools::BlockShapeOf(kind);
        const std::vector<Tools::ModelFileData> pieces = Tools::BuildBlockFragments(shape);
        // The piece count must match the shape before the pieces are indexed and summed.
        ASSERT_EQ(static_cast<int>(pieces.size()), shape.PieceCount());
        float volume = 0.0f;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Tools::ModelFileBounds& box = pieces[i].bounds[0];
            volume += (box.max[0] - box.min[0]) * (box.max[1] - box.min[1]) * (box.max[2] - box.min[2]);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(box.min[axis], shape.min[axis]);
                EXPECT_LE(box.max[axis], shape.max[axis]);
            }
            for (std::size_t j = 0; j < i; ++j) {
                const Tools::ModelFileBounds& other = pieces[j].bounds[0];
                bool apart = false;
                for (int axis = 0; axis < 3; ++axis)
                    apart = apart || box.min[axis] >= other.max[axis] || other.min[axis] >= box.max[axis];
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
        const float whole =
            (shape.max[0] - shape.min[0]) * (shape.max[1] - shape.min[1]) * (shape.max[2] - shape.min[2]);
        // With no overlap and every piece inside the box, an equal total volume means the pieces
        // fill it.
        EXPECT_FLOAT_EQ(volume, whole);
        EXPECT_FLOAT_EQ(shape.min[2], 0.0f);
    }
}

// Kinds named with as many digits each, so that no name holds another.
std::vector<std::pair<std::string, std::string>> ManyKinds(int count)
{
    std::vector<std::pair<std::string, std::string>> kinds;
    for (int i = 0; i < count; ++i)
        kinds.emplace_back("kind_" + std::to_string(10000 + i), "<block fragment_count=\"4\"/>");
    return kinds;
}

// A modder's kind is built as the shipped kind of its type and cut it was
// copied from: the game makes a ball keeper of type "ball_keeper" and a
// brick of any other type.
TEST(BlockModels, ANewKindTakesTheModelsOfTheShippedKindOfItsTypeAndCut)
{
    // The shipped and the added kind get the same description, so any difference in their files
    // comes from the generator. block_mine has no type and is expected to match brick_simple.
    const struct {
        const char* shipped;
        const char* added;
        std::string description;
    } cases[] = {
        {"brick_simple", "brick_mine", R"(<block type="brick" strength="1" fragment_count="4" shadow="1"/>)"},
        {"brick_hard", "brick_tough", R"(<block type="brick" strength="3" fragment_count="6">)"
                                      R"(<shader frame_count="3" animation_speed="0"/></block>)"},
        {"keeper_simple", "keeper_mine",
         R"(<block type="ball_keeper" ball_type="simple" collision_model="1" fragment_count="4"/>)"},
        {"brick_simple", "block_mine", R"(<block fragment_count="4"/>)"},
    };
    const std::string models = "data\\game_objects\\blocks\\models\\";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        DataSet set;
        set.Add(Description(c.shipped), c.description);
        set.Add(Description(c.added), c.description);
        Tools::GenerateBlockModels(set);
        // The model, its collision model, then one piece more than any kind has.
        std::vector<std::pair<std::string, std::string>> files = {{models, ".mlf"}, {models, "_collision.mlf"}};
        for (int piece = 0; piece < 7; ++piece)
            files.emplace_back(models + "fragments\\", "_" + Tools::TwoDigits(piece) + ".mlf");
        for (const auto& [folder, suffix] : files) {
            const std::string shipped = folder + c.shipped + suffix;
            const std::string added = folder + c.added + suffix;
            // ASSERT_EQ returns from the whole test, so a mismatch here also skips the remaining
            // cases.
            ASSERT_EQ(set.Contains(added), set.Contains(shipped)) << suffix;
            if (set.Contains(shipped)) {
                EXPECT_EQ(set.Get(added), set.Get(shipped)) << suffix;
            }
        }
        // Without this check, a build that gave neither kind any files would pass the comparison
        // above.
        EXPECT_TRUE(set.Contains(models + "fragments\\" + c.added + "_03.mlf"));
    }
}

TEST(BlockModels, TheBuildRefusesADescriptionTheGameWouldMisreadNamingIt)
{
    const struct {
        std::vector<std::pair<std::string, std::string>> kinds;
        std::string problem;
    } cases[] = {
        {{{"brick_simple", "<block explosive=\"true\" fragment_count=\"4\"/>"}},
         "brick_simple.xml: explosive=\"true\": write booleans \"1\" or \"0\""},
        {{{"brick", "<block/>"}, {"brick_simple", "<block fragment_count=\"4\"/>"}},
         "brick_simple.xml: its name holds the name of the kind brick"},
        {{{"brick_hard", "<block strength=\"3\" fragment_count=\"6\"><shader frame_count=\"2\"/></block>"}},
         "brick_hard.xml: a hard brick needs a texture frame for every hit"},
        {{{"brick_simple", "<block fragment_count=\"-1\"/>"}}, "must not be negative"},
        {{{"brick_simple", "<block fragment_count=\"5\"/>"}},
         "brick_simple.xml: fragment_count is 5, its model breaks into 4 pieces"},
        {{{"brick_gold", "<block/>"}}, "brick_gold.xml: fragment_count is 0, its model breaks into 4 pieces"},
        {{{"keeper_gold", "<block type=\"ball_keeper\" fragment_count=\"6\"/>"}},
         "keeper_gold.xml: fragment_count is 6, its model breaks into 4 pieces"},
        {ManyKinds(1025), "data\\game_objects\\blocks\\ holds 1025 block kinds, more than the 1024 the game reads"},
        {{{"brick_simple", "<block fragment_count=\"4\">" + Notes(16) + "</block>"}},
         "brick_simple.xml: more than 16 elements, the most the game reads a kind from"},
    };
    // Only a substring is matched, so a case such as "must not be negative" passes whatever file
    // name comes before it.
    for (const auto& [kinds, problem] : cases) {
        SCOPED_TRACE(problem);
        EXPECT_THAT(Refusal(kinds), HasSubstr(problem));
    }
}

} // namespace
